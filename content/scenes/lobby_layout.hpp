#pragma once

#include "engine/ui/color.hpp"

namespace engine {
class Node;
}
class RaceObject;

namespace content {

/// The lobby "RaceView" under `viewRoot`, hidden: the grand prix panel at the left (logo, four
/// rounds, the event's trophies), the car switch either side of the player's car and the start
/// button at the bottom right; and the lobby's camera rig "LobbyCameraRig" in the scene.
/// Buttons a script may press, below "RaceView": "StartButton", "NextCarButton",
/// "PrevCarButton".
void BuildLobby(engine::Node& viewRoot);

/// A grand prix display (logo "Logo", a "TitleLabel" and rounds "Round_1".."Round_4", each with
/// "Finish", "Current" and "NotOpen" states) under `parent`, rounds stacked downwards.
RaceObject& BuildRaceObject(engine::Node& parent, const char* name, const char* title,
                            engine::ui::Color titleColor = engine::ui::kWhite);

}  // namespace content
