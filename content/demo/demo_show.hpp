#pragma once

#include <memory>
#include <string>
#include <vector>

#include "content/stages/demo_race.hpp"
#include "game/game_enums.hpp"

namespace engine {
class Runtime;
}

namespace content {

/// A stage's round ("Stage/<stage>", Step_<round>) with eight computer-driven cars on its grid,
/// lit the way the lobby lights a race in `zone` (the zone's sun on, or none in the garage;
/// headlights at night; the zone's tyre smoke), seen by the race's follow camera from behind
/// the last car, and started. Needs the renderer, physics and a key-value store installed;
/// registers the stage and car prefabs. Null (and logged) when the stage or its cars cannot be
/// made.
std::unique_ptr<DemoRace> ShowDemoRace(engine::Runtime& runtime, LightTimeZone zone,
                                       const std::string& stage = "TestStage", int round = 1);

/// The garage ("Stage/Garage") under its GARAGE lighting with a car turning on the turntable,
/// seen from its camera point, as the shop shows it. False (and logged) when it cannot be made.
bool ShowGarage(engine::Runtime& runtime);

/// The stages a demo can show: the four events', the test stage and the garage.
[[nodiscard]] std::vector<std::string> DemoStageNames();

/// The stage a zone is raced on when none is named: the first event's desert, the second's
/// grassland, or the garage.
[[nodiscard]] std::string DefaultStageFor(LightTimeZone zone);

}  // namespace content
