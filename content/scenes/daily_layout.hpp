#pragma once

namespace engine {
class Node;
class Runtime;
}  // namespace engine

namespace content {

/// Registers the roulette's slot prefab ("Daily/RouletteSlot").
void RegisterDailyLayout(engine::Runtime& runtime);

/// Builds the daily screens under "PopupRoot", hidden. Buttons a script may press, by path
/// below the popup's node:
///   "DailyMissionPopup": "Window/CloseButton", "Window/RefreshButton",
///     "Window/Mission_{1..3}/ReceivePossibleButton", "Window/AllClear/ReceivePossible/SpinButton",
///     "Window/Roulette/StopButton", "Window/Roulette/CloseButton";
///   "DailyRewardPopup": "Window/Day_{1..7}/GetButton" (shown for today only).
void BuildDailyPopups(engine::Node& popupRoot);

/// The attendance reward popup (in daily_reward_layout.cpp).
void BuildDailyRewardPopup(engine::Node& popupRoot);

}  // namespace content
