#pragma once

#include <functional>
#include <string>

namespace engine {

/// Makes every save file SQLite writes outlive the page: the page keeps the save folder in the
/// browser's IndexedDB (loaded before the game starts, see web/saves.js), and from now on each
/// time SQLite syncs a file (every commit of a save transaction) the page is asked to write
/// the folder through to IndexedDB once the current frame is done. Call before the save file is
/// opened; once per page.
void KeepSavesInBrowser();

/// Why the browser's storage could not be read before the game started (it refused the page or
/// failed), in words for the player; empty when the saves were loaded.
[[nodiscard]] std::string BrowserSavesLoadProblem();

/// `failed` is called with the reason whenever the page could not write the saves through to
/// the browser's storage (the progress since then lives only as long as the page).
void OnBrowserSavesWriteFailure(std::function<void(const std::string&)> failed);

}  // namespace engine
