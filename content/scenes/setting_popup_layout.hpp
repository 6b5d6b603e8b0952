#pragma once

namespace engine {
class Node;
}

namespace content {

/// "SettingPopup" under `popupRoot`, hidden: a window of rows, each a name on the left and its
/// control on the right (the sound switch, music and effects volume, fullscreen, frame rate,
/// vsync, the frame-rate display), and below it the developer buttons on a dark card that only
/// --debug-menu shows. Buttons a script may press, below the popup's node:
///   "Window/CloseButton", "Window/SoundOn", "Window/SoundOff",
///   "Window/Rows/<Music|Effects>/<Down|Up>Button",
///   "Window/Rows/<Fullscreen|FrameCap|Vsync|ShowFps>/Button",
///   "Window/Developer/<NextRace|Money|ResetData|ChangeTimeZone|IncreaseAttendanceDay|
///   CheatUpgrade|AutoLandingBoost>Button".
/// The window fits every screen from 600 x 700 to 21:9, developer card included.
void BuildSettingPopup(engine::Node& popupRoot);

}  // namespace content
