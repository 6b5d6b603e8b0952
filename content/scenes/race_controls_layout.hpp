#pragma once

#include <string>

#include "race/controls/race_control_host.hpp"

namespace engine {
class Node;
}
namespace engine::ui {
class Label;
}
class BoostControl;
class CornerGuide;
class LandingBoost;
class LandingControl;
class NitroBoostUI;
class RaceProgress;
class SpeedGauge;
class TouchInputManager;

namespace content {

/// The race's single-touch controls and gauges as the race layout wires them into its view.
/// Every pointer lives as long as the node the controls were built under.
struct RaceControls {
    TouchInputManager* touchInputManager = nullptr;
    CornerGuide* cornerGuide = nullptr;        ///< node "CornerGuide", hidden
    BoostControl* boostControl = nullptr;      ///< node "BoostControl", hidden
    NitroBoostUI* nitroBoostUI = nullptr;      ///< node "NitroBoostUI"
    LandingControl* landingControl = nullptr;  ///< node "LandingControl", its gauge hidden
    LandingBoost* landingBoost = nullptr;      ///< node "LandingBoost", hidden
    SpeedGauge* speedGauge = nullptr;          ///< node "SpeedGauge"
    engine::ui::Label* speedLabel = nullptr;   ///< the digital speed inside the speed gauge
    RaceProgress* raceProgress = nullptr;      ///< node "RaceProgress", the lap's progress bar
};

/// Builds the controls under `parent` (the race view's node) on the 1280 x 720 design, each
/// anchored to its side of the screen so they stay readable from 4:3 to 21:9: the steering
/// dial above the middle, the boost gauge low in the middle, the landing gauge on the right,
/// the nitro gauge at the bottom left, the speedometer at the bottom right and the progress
/// bar at the top. The controls call `host` (the race view).
RaceControls BuildRaceControls(engine::Node& parent, RaceHostRef host);

/// A progress bar `width` units wide with its marker (for the retire panel as well).
RaceProgress& BuildProgressBar(engine::Node& parent, std::string name, float width);

/// The popup "TutorialPopup" under `popupRoot` (hidden): a dimmed screen with one page per
/// tutorial ("CORNER", "BOOST", "LANDING") showing the control and what to do, and "TAP TO
/// PLAY" once it may close; a tap anywhere closes it then.
void BuildTutorialPopup(engine::Node& popupRoot);

}  // namespace content
