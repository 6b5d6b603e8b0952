#pragma once

// A headless race of eight computer-driven cars on a stage, shared by the race tests and
// the race benchmark. The stage's trigger volumes get small stand-ins for the race's trigger
// components that do what those do to AI cars: count laps, set the slow zone's limit, boost,
// and arm the landing boost and the stabilizer at the jump.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "content/stages/demo_race.hpp"
#include "engine/core/runtime.hpp"

namespace race_test {

/// What the harness saw of one car.
struct CarRecord {
    int laps = 0;                 ///< lap-line crossings after the start crossing
    float lapSeconds = 0.0f;      ///< time of the first full lap
    float worstOffRoute = 0.0f;   ///< largest sideways distance from the route, metres
    float stalledSeconds = 0.0f;  ///< longest time below 2 m/s after the start
    bool flipped = false;         ///< ever more than 80 degrees from upright
    float topSpeedKmh = 0.0f;
    int landingBoosts = 0;
    float slowZoneTopKmh = 0.0f;  ///< fastest inside the slow zone (outside nitro)
    int jumps = 0;
    float highestFlight = 0.0f;  ///< metres above the road under the car
};

class RaceHarness {
  public:
    /// `cars` cars (eight by default) alternating rally and buggy bodies down the grid, all at
    /// `level` for speed, torque and boost, on `stage`'s round `round`.
    explicit RaceHarness(int level, std::uint32_t seed = 7, int cars = 8,
                         const std::string& stage = "TestStage", int round = 1);
    ~RaceHarness();

    /// Clears this race away (its cars and stage destroyed, the race status reset, as a new
    /// lobby does) and puts `level` cars on `stage`'s round `round` in the same runtime, as the
    /// game goes from one race to the next.
    void NextRace(int level, const std::string& stage, int round = 1);

    /// Stands two seconds on the grid, then starts the race.
    void Start();
    /// Runs fixed frames until every car has done a lap or `limitSeconds` have passed.
    void RunLap(float limitSeconds, double frameSeconds = 0.02);
    /// Steps `seconds` of frames of `frameSeconds` each.
    void Run(float seconds, double frameSeconds = 0.02);

    /// A hash of every car's position, rotation and velocity (bit-exact).
    [[nodiscard]] std::uint64_t StateHash() const;
    [[nodiscard]] const std::vector<CarRecord>& records() const { return records_; }
    [[nodiscard]] content::DemoRace& race() { return *race_; }
    [[nodiscard]] engine::Runtime& runtime() { return *runtime_; }
    [[nodiscard]] float raceSeconds() const { return raceSeconds_; }
    [[nodiscard]] float slowZoneLimitKmh() const { return slowZoneLimit_; }

    /// Records what each car does at every frame (off for timing the simulation alone).
    bool watch = true;

  private:
    void Place(int level, const std::string& stage, int round);
    void Observe(float dt);

    std::unique_ptr<engine::Runtime> runtime_;
    std::unique_ptr<content::DemoRace> race_;
    std::vector<CarRecord> records_;
    std::vector<float> stalledFor_;
    std::vector<bool> inZone_;
    int carCount_ = 0;
    float raceSeconds_ = 0.0f;
    float slowZoneLimit_ = 0.0f;
    bool started_ = false;
};

}  // namespace race_test
