// The page around the game: its options from the address, full screen and landscape on the first
// tap, sound resumed on the first touch (browsers start it suspended), the phone's back gesture
// as the game's back key, messages to the player, and the offline cache.
'use strict';

(function () {
  var canvas = document.getElementById('canvas');
  var notice = document.getElementById('notice');
  var loading = document.getElementById('loading');

  function tell(text) {
    notice.textContent = text;  // text, never markup
    notice.hidden = false;
  }

  // "?clock=2026-12-23 05:59&ads=no-fill&fps" becomes "--clock 2026-12-23 05:59 --ads no-fill
  // --fps": the game's own options, checked by the game.
  function gameArguments() {
    var list = [];
    new URLSearchParams(location.search).forEach(function (value, key) {
      list.push('--' + key);
      if (value !== '')
        list.push(value);
    });
    return list;
  }

  // Every audio context the game makes, so the first touch can resume them.
  var contexts = [];
  ['AudioContext', 'webkitAudioContext'].forEach(function (name) {
    var Original = window[name];
    if (!Original)
      return;
    window[name] = function (options) {
      var context = new Original(options);
      contexts.push(context);
      return context;
    };
    window[name].prototype = Original.prototype;
  });

  function firstTouch() {
    contexts.forEach(function (context) {
      if (context.state === 'suspended')
        context.resume();
    });
    var root = document.documentElement;
    if (!document.fullscreenElement && root.requestFullscreen && matchMedia('(pointer: coarse)').matches) {
      root.requestFullscreen({ navigationUI: 'hide' }).then(function () {
        if (screen.orientation && screen.orientation.lock)
          return screen.orientation.lock('landscape');
      }).catch(function () {});  // a browser may refuse either: the game plays on as it is
    }
  }
  ['touchend', 'mouseup', 'keydown'].forEach(function (type) {
    window.addEventListener(type, firstTouch, { capture: true });
  });

  // The back gesture (or button) goes back in the page's history: one entry of our own is kept
  // on top, and going back from it is the game's back key.
  function pressBack() {
    ['keydown', 'keyup'].forEach(function (type) {
      window.dispatchEvent(new KeyboardEvent(type, { key: 'Escape', code: 'Escape', keyCode: 27, which: 27 }));
    });
  }
  history.pushState({ apex: true }, '');
  window.addEventListener('popstate', function () {
    history.pushState({ apex: true }, '');
    pressBack();
  });

  document.addEventListener('gesturestart', function (event) { event.preventDefault(); });
  document.addEventListener('dblclick', function (event) { event.preventDefault(); });

  window.Module = {
    canvas: canvas,
    arguments: gameArguments(),
    print: function (text) { console.log(text); },
    printErr: function (text) { console.warn(text); },
    apexShowError: function (text) {
      loading.style.display = 'none';
      tell(text);
    },
    onRuntimeInitialized: function () {
      loading.style.display = 'none';
    },
    onAbort: function (what) {
      tell('The game stopped: ' + what + '. Reload the page to play on; your saved progress is kept.');
    },
  };

  if ('serviceWorker' in navigator) {
    window.addEventListener('load', function () {
      navigator.serviceWorker.register('sw.js').catch(function (error) {
        console.warn('no offline cache: ' + error);
      });
    });
  }
})();
