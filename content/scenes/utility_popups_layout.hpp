#pragma once

namespace engine {
class Node;
}

namespace content {

/// The small popups several screens share, under `popupRoot`, hidden. Buttons a script may
/// press, below the popup's node:
///   "PausePopup":     "Window/ResumeButton", "Window/RestartButton", "Window/MainButton",
///                     "Window/SoundOn", "Window/SoundOff" (each switch turns the sound over);
///   "QuitPopup":      "Window/QuitButton", "Window/CloseButton";
///   "SettingPopup":   "Window/CloseButton", "Window/SoundOn", "Window/SoundOff",
///                     "Window/Developer/<NextRace|Money|ResetData|ChangeTimeZone|
///                     IncreaseAttendanceDay|CheatUpgrade|AutoLandingBoost>Button";
///   "AppReviewPopup": "Window/RateButton", "Window/LaterButton", "Window/NoButton";
///   "DummyAdsPopup":  "Window/Watching/CancelButton", "Window/WatchEnd/RewardButton".
void BuildUtilityPopups(engine::Node& popupRoot);

}  // namespace content
