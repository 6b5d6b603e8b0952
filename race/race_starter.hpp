#pragma once

// How a race begins: the grand prix's stage is in the scene, the eight cars stand on the current
// round's grid, and the start button hands them to the race view. The lobby calls these; tests,
// benchmarks and the demo stage call them with an empty grid and get the whole start at once.

#include <memory>
#include <vector>

#include "engine/core/object.hpp"

namespace engine {
class Node;
}
class CustomCarAIControl;
class IngameView;
struct CarData;
struct RaceInfo;

/// The cars of one race in start order.
struct RaceGrid {
    std::vector<engine::Ref<CustomCarAIControl>> aiCars;  ///< start positions 1 to 7
    engine::Ref<engine::Node> userCar;                    ///< the player's car, the last position
};

/// Makes "Stage/<stageAssetName>" of `raceInfo`'s grand prix at the origin and activates the
/// node of its current round ("Step_<round + 1>"). Null when the stage is not registered.
engine::Node* LoadRaceStage(const RaceInfo& raceInfo);

/// Puts a new "Cars/<carId>" on start position `positionIndex` (0-based) of the current round:
/// the round's waypoint circuit on its tracker, `isUserCar` on its driver, kinematic until the
/// countdown ends, painted with the car's decal, lights on exactly when `headLightOn`. The
/// player's car also gets the full avoidance and wander values. Null when the start position or
/// the car model does not exist. The lobby adds its own camera and pop tween to the player's car.
engine::Node* PlaceCarOnGrid(engine::Node& stage, const RaceInfo& raceInfo, int positionIndex,
                             const std::shared_ptr<CarData>& carData, bool isUserCar,
                             bool headLightOn);

/// The start button. Places what `grid` lacks first (the opponents of `raceInfo` on positions
/// 1 to 7, the selected car of the profile on the last), then: computes the expected place,
/// gives the opponents the player's upgrade levels, applies every car's stats, logs the start
/// events, makes "IngameView" current and shows it with the eight cars (the countdown begins).
/// Reads and writes the game manager's state. Returns the race view, or null when the scene
/// has no "IngameView" (the cars then stand on the grid).
IngameView* StartRace(engine::Node& stage, RaceGrid& grid);
