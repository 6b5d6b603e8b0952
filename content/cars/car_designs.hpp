#pragma once

#include <string_view>

#include "content/cars/car_parts.hpp"

namespace content {

/// The look of the car called `name` (a name of the static car table); null body for a name
/// the table does not have.
[[nodiscard]] CarShape ShapeFor(std::string_view name);

/// One builder per car of the static table.
namespace designs {
CarShape Hatchback();
CarShape Bee();
CarShape RetroRally();
CarShape SixEyes();
CarShape Frog();
CarShape Eldorado();
CarShape PoliceCar();
CarShape Delorean();
CarShape Buggy();
CarShape Cybertruck();
CarShape TrophyTruck();
CarShape ClassicBuggy();
CarShape BuggyWing();
CarShape Nemo();
CarShape BuggyTruck();
CarShape Wrangler();
CarShape Monster();
CarShape NuxCar();
CarShape BigMonster();
CarShape Trailer();
}  // namespace designs

}  // namespace content
