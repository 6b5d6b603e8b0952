#pragma once

#include <vector>

#include "engine/core/runtime.hpp"
#include "game/game_enums.hpp"

namespace engine::bench {

/// A race scene as the renderer sees it: a ring road of 150 m radius with walls, ground and
/// trees, eight cars of body, cabin, four wheels and lamps driving round it with tyre smoke and
/// skid marks, a follow camera behind the first car, and the zone's lighting set applied.
/// Cars turn headlights on in the night zones.
class RaceScene {
  public:
    RaceScene(Runtime& runtime, LightTimeZone zone);
};

}  // namespace engine::bench
