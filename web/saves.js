// Runs inside the game's module before it starts: the save folder lives in the browser's
// IndexedDB. It is read into the page's file system before the game opens its save file, and
// written back each time the game commits a save (engine/platform/browser_saves.cpp asks for it
// through Module.apexPersistSaves) and when the page is hidden or closed.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  var folder = '/saves';
  FS.mkdir(folder);
  FS.mount(IDBFS, {}, folder);
  FS.chmod(folder, 448);  // 0700: the player's own, as the game wants its save folder
  addRunDependency('apex-saves');
  FS.syncfs(true, function (error) {
    if (error) {
      // The game still starts and saves in the page's memory; it tells the player, as it tells
      // of a save file it cannot write on the desktop, that nothing will be kept.
      Module.apexSavesLoadProblem = 'this browser does not let the game use its storage (' + error +
        '), so your progress lasts only until the page is closed';
    }
    removeRunDependency('apex-saves');
  });

  var writing = false;
  var again = false;
  function persist() {
    if (writing) {
      again = true;
      return;
    }
    writing = true;
    FS.syncfs(false, function (error) {
      writing = false;
      if (error && Module.calledRun) {
        Module.ccall('apex_web_saves_write_failed', null, ['string'],
                     ['this browser did not take the last save (' + error + ')']);
      }
      if (again) {
        again = false;
        persist();
      }
    });
  }
  var queued = false;
  // After the frame that committed: the save transaction is complete by then.
  Module.apexPersistSaves = function () {
    if (queued)
      return;
    queued = true;
    setTimeout(function () {
      queued = false;
      persist();
    }, 0);
  };
  document.addEventListener('visibilitychange', function () {
    if (document.hidden)
      persist();
  });
  window.addEventListener('pagehide', persist);
});
