#pragma once

#include <functional>

#include "engine/math/math.hpp"

namespace engine {
class Node;
}
struct SoundSwitch;

namespace content {

/// The small popups several screens share, under `popupRoot`, hidden. Buttons a script may
/// press, below the popup's node:
///   "PausePopup":     "Window/ResumeButton", "Window/RestartButton", "Window/MainButton",
///                     "Window/SoundOn", "Window/SoundOff" (each switch turns the sound over);
///   "QuitPopup":      "Window/QuitButton", "Window/CloseButton";
///   "SettingPopup":   see setting_popup_layout.hpp;
///   "AppReviewPopup": "Window/RateButton", "Window/LaterButton", "Window/NoButton";
///   "DummyAdsPopup":  "Window/Watching/CancelButton", "Window/WatchEnd/RewardButton".
void BuildUtilityPopups(engine::Node& popupRoot);

/// A sound switch's two halves, "SoundOn" and "SoundOff", one over the other at `position` of
/// `window` (UI units): pressing the shown one runs `turnOff` or `turnOn`.
void AddSoundSwitch(engine::Node& window, SoundSwitch& soundSwitch, std::function<void()> turnOff,
                    std::function<void()> turnOn, engine::Vector2 position,
                    engine::Vector2 size = {220.0f, 76.0f});

}  // namespace content
