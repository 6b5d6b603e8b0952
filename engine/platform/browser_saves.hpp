#pragma once

namespace engine {

/// Makes every save file SQLite writes outlive the page: the page keeps the save folder in the
/// browser's IndexedDB (loaded before the game starts, see web/saves.js), and from now on each
/// time SQLite syncs a file (every commit of a save transaction) the page is asked to write
/// the folder through to IndexedDB once the current frame is done. Call before the save file is
/// opened; once per page.
void KeepSavesInBrowser();

}  // namespace engine
