#pragma once

#include <memory>

#include "content/stages/demo_race.hpp"
#include "game/game_enums.hpp"

namespace engine {
class Runtime;
}

namespace content {

/// The test stage with eight computer-driven cars on its grid, lit the way the lobby lights a
/// race in `zone` (the zone's sun on, or none in the garage; headlights at night; the zone's
/// tyre smoke), seen by the race's follow camera from behind the last car, and started. Needs
/// the renderer, physics and a key-value store installed; registers the stage and car prefabs.
/// Null (and logged) when the stage or its cars cannot be made.
std::unique_ptr<DemoRace> ShowDemoRace(engine::Runtime& runtime, LightTimeZone zone);

}  // namespace content
