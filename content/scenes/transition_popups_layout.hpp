#pragma once

namespace engine {
class Node;
}

namespace content {

/// The popups between grand prix under `popupRoot`, hidden. Buttons a script may press, below
/// the popup's node: "WinnerPopup": "Window/RewardButton"; "NextRacePopup": "Window/OkButton";
/// "AwardsPopup": "Window/CloseButton".
void BuildTransitionPopups(engine::Node& popupRoot);

}  // namespace content
