/*
 * Builds a race of computer-driven cars, steps it frame by frame and keeps a record for each car.
 * The constructor sets up one runtime and a callback that fits the stage's triggers with
 * components; Place then builds the race and resets the per-car lists, which share the index of
 * race_->cars(). Lap times and jump counts reach records_ from the triggers during a frame, the
 * other figures from Observe after it. Start must come before RunLap, because the race clock moves
 * only once started_ is set.
 */
#include "tests/content/race_harness.hpp"

#include <cmath>
#include <functional>

#include "content/cars/car_builder.hpp"
#include "content/stages/stages.hpp"
#include "engine/core/node.hpp"
#include "engine/core/time.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/store/database.hpp"
#include "engine/store/key_value_store.hpp"
#include "engine/waypoint/waypoint_progress_tracker.hpp"
#include "game/car_data.hpp"
#include "game/game_manager.hpp"
#include "game/static_game_data.hpp"
#include "race/state_hash.hpp"
#include "tests/support/memory_save.hpp"
#include "vehicle/custom_car_ai_control.hpp"
#include "vehicle/custom_car_controller.hpp"

namespace race_test {
namespace {

using content::TrackTrigger;
using engine::Vector3;

CustomCarAIControl* Driver(engine::Collider& collider) {
    return collider.node().GetComponent<CustomCarAIControl>();
}

/// Counts lap-line crossings into the driver's ranking data and reports the first full lap.
class LapLine final : public engine::Component {
  public:
    std::function<void(CustomCarAIControl&, float milliseconds)> lapDone;
    void OnTriggerEnter(engine::Collider& other) override {
        CustomCarAIControl* driver = Driver(other);
        if (!driver)
            return;
        const float now = engine::Time::time() * 1000.0f;
        // The first crossing only starts the clock, so the second ends the first full lap. With a
        // count starting at 0, crossings at 2.5 s and 40.5 s report 40500 - 2500 = 38000 ms.
        // labStartTime is overwritten after the callback because the subtraction needs the
        // previous crossing.
        if (++driver->rankingData.labCount == 2 && lapDone)
            lapDone(*driver, now - driver->rankingData.labStartTime);
        driver->rankingData.labStartTime = now;
    }
};

class SlowZone final : public engine::Component {
  public:
    float areaSpeed = 0.0f;
    void OnTriggerEnter(engine::Collider& other) override { Set(other, areaSpeed); }
    // A limit of 0 stands for no limit; Observe relies on this to tell whether a car is in the
    // zone.
    void OnTriggerExit(engine::Collider& other) override { Set(other, 0.0f); }

  private:
    static void Set(engine::Collider& other, float speed) {
        if (auto* controller = other.node().GetComponent<CustomCarController>())
            controller->SetAreaSpeedLimit(speed);
    }
};

class BoostPad final : public engine::Component {
  public:
    float force = 0.0f;
    float readyTime = 0.0f;
    void OnTriggerEnter(engine::Collider& other) override {
        CustomCarAIControl* driver = Driver(other);
        if (!driver)
            return;
        // Observe leaves manual boosts out of the slow zone's top speed, so clearing the flag
        // keeps a car pushed by a pad in that measurement.
        driver->manualBoosting = false;
        driver->remainBoostingTime = driver->currentBoostingTimeBase = readyTime;
        driver->boostForceAmountFromBoostControl = force * driver->aiBoostMultifly;
    }
};

class JumpKicker final : public engine::Component {
  public:
    std::function<void(CustomCarAIControl&)> jumped;
    void OnTriggerEnter(engine::Collider& other) override {
        CustomCarAIControl* driver = Driver(other);
        if (!driver)
            return;
        driver->ReadyToLandingBoostAI();
        driver->StabilizerOn();
        if (jumped)
            jumped(*driver);
    }
};

// Even places draw from the rally cars and odd ones from the buggies, and index / 2 steps through
// each pool: places 0, 1, 2, 3 get rally 0, buggy 0, rally 1, buggy 1. The modulo wraps when a
// pool runs out, so each class needs at least one car. Levels are set on the clone, not on the
// listed car.
std::shared_ptr<CarData> Entrant(std::size_t index, int level) {
    // Alternate the two body classes down the grid.
    const auto& cars = StaticGameData::carDataList();
    std::vector<std::shared_ptr<CarData>> rally, buggy;
    for (const auto& car : cars)
        (car->carType == CarType::RALLY ? rally : buggy).push_back(car);
    const auto& pool = index % 2 == 0 ? rally : buggy;
    auto car = CarData::Clone(*pool[(index / 2) % pool.size()]);
    car->speedLevel = car->torqueLevel = car->boostLevel = level;
    return car;
}

}  // namespace

RaceHarness::RaceHarness(int level, std::uint32_t seed, int carCount, const std::string& stage,
                         int round)
    : runtime_(std::make_unique<engine::Runtime>(seed)), carCount_(carCount) {
    engine::Runtime& runtime = *runtime_;
    engine::InstallPhysics(runtime);
    engine::InstallMemorySave(runtime);
    content::RegisterCars(runtime.resources());
    // The callback is registered once and captures this, so it also serves the stages that
    // NextRace puts up. Its inner lambdas look up race_ and records_ when a car hits the trigger,
    // not when the stage is built, and so find the current race.
    content::RegisterStages(
        runtime.resources(), [this](engine::Node& node, const TrackTrigger& trigger) {
            switch (trigger.kind) {
                case TrackTrigger::Kind::Lap:
                    node.AddComponent<LapLine>().lapDone = [this](CustomCarAIControl& driver,
                                                                  float milliseconds) {
                        // The trigger knows only the driver, so its address is matched against the
                        // race's cars to find the record's index.
                        for (std::size_t i = 0; i < race_->cars().size(); ++i) {
                            if (race_->cars()[i].get() == &driver)
                                records_[i].lapSeconds = milliseconds / 1000.0f;
                        }
                    };
                    break;
                case TrackTrigger::Kind::Speed:
                    node.AddComponent<SlowZone>().areaSpeed = trigger.areaSpeed;
                    slowZoneLimit_ = trigger.areaSpeed;
                    break;
                case TrackTrigger::Kind::Boost: {
                    auto& pad = node.AddComponent<BoostPad>();
                    pad.force = trigger.boostForce;
                    pad.readyTime = trigger.boostReadyTime;
                    break;
                }
                case TrackTrigger::Kind::Jump:
                    node.AddComponent<JumpKicker>().jumped = [this](CustomCarAIControl& driver) {
                        for (std::size_t i = 0; i < race_->cars().size(); ++i) {
                            if (race_->cars()[i].get() == &driver)
                                ++records_[i].jumps;
                        }
                    };
                    break;
                default:
                    break;
            }
        });
    (void)GameManager::instance();  // the saved state, before the cars read it
    Place(level, stage, round);
}

void RaceHarness::Place(int level, const std::string& stage, int round) {
    std::vector<std::shared_ptr<CarData>> cars;
    for (int i = 0; i < carCount_; ++i)
        cars.push_back(Entrant(static_cast<std::size_t>(i), level));
    race_ = std::make_unique<content::DemoRace>(stage, cars, round);
    // Sized from the race's own cars, so that one index fits all three lists; assign also wipes
    // what the last race left.
    records_.assign(race_->cars().size(), {});
    stalledFor_.assign(race_->cars().size(), 0.0f);
    inZone_.assign(race_->cars().size(), false);
    raceSeconds_ = 0.0f;
    started_ = false;
}

void RaceHarness::NextRace(int level, const std::string& stage, int round) {
    for (const auto& driver : race_->cars()) {
        if (driver)
            engine::Object::Destroy(&driver->node());
    }
    engine::Object::Destroy(race_->stage());
    // The frame lets the destroyed nodes go before the next race is built. Calling Frame directly
    // instead of Run keeps Observe from recording this step.
    runtime_->Frame(0.02);
    race_.reset();
    GameManager::instance()->raceStatus.Reset();
    Place(level, stage, round);
}

RaceHarness::~RaceHarness() {
    race_.reset();
    runtime_.reset();
}

void RaceHarness::Start() {
    // started_ is still false here, so these 100 frames on the grid add nothing to the records or
    // the race clock.
    Run(2.0f);
    race_->Start();
    started_ = true;
    raceSeconds_ = 0.0f;
}

void RaceHarness::Run(float seconds, double frameSeconds) {
    // Rounding matters because seconds is a float: 0.02f / 0.02 comes out just under 1, and
    // truncation would give no frame at all. RunLap steps one frame at a time this way and would
    // never advance.
    const int frames = static_cast<int>(std::lround(seconds / frameSeconds));
    for (int i = 0; i < frames; ++i) {
        runtime_->Frame(frameSeconds);
        Observe(static_cast<float>(frameSeconds));
    }
}

void RaceHarness::RunLap(float limitSeconds, double frameSeconds) {
    while (raceSeconds_ < limitSeconds) {
        bool done = true;
        for (const auto& driver : race_->cars())
            done = done && driver && driver->rankingData.labCount >= 2;
        if (done)
            return;
        Run(static_cast<float>(frameSeconds), frameSeconds);
    }
}

void RaceHarness::Observe(float dt) {
    if (!started_)
        return;
    // The clock advances even with watch off, so RunLap's time limit still holds when only the
    // simulation is timed.
    raceSeconds_ += dt;
    if (!watch)
        return;
    for (std::size_t i = 0; i < race_->cars().size(); ++i) {
        CustomCarAIControl* driver = race_->cars()[i].get();
        if (!driver)
            continue;
        CarRecord& record = records_[i];
        const engine::Node& car = driver->node();
        const auto* body = car.GetComponent<engine::Rigidbody>();
        const auto* tracker = car.GetComponent<engine::WaypointProgressTracker>();
        const auto* controller = car.GetComponent<CustomCarController>();
        const float kmh = glm::length(body->velocity()) * 3.6f;
        // The crossing at the start is not a lap: counts of 0 and 1 both give 0 laps, and 2 gives
        // 1.
        record.laps = std::max(0, driver->rankingData.labCount - 1);
        record.topSpeedKmh = std::max(record.topSpeedKmh, kmh);
        Vector3 offset = car.position() - tracker->progressPoint().position;
        // Height is dropped so that a jump does not count as leaving the route.
        offset.y = 0.0f;
        record.worstOffRoute = std::max(record.worstOffRoute, glm::length(offset));
        // The car's up vector has a y of 1 when upright; below cos 80°, about 0.17, it leans more
        // than 80 degrees. Once set, the flag stays for the race.
        record.flipped = record.flipped || car.up().y < std::cos(80.0f * engine::kDeg2Rad);
        // 7.2 km/h is 2 m/s. The timer runs from the start but is recorded only after 3 s, so a
        // car that pulls away in time is not charged, while one that never moved is charged from
        // the beginning.
        stalledFor_[i] = kmh < 7.2f ? stalledFor_[i] + dt : 0.0f;
        if (raceSeconds_ > 3.0f)
            record.stalledSeconds = std::max(record.stalledSeconds, stalledFor_[i]);
        // From the second step in the zone: the limit is set as the car enters, and applies
        // from the car controller's next step.
        const bool inZone = controller->GetAreaSpeedLimit() > 0.0f;
        if (inZone && inZone_[i] && !driver->manualBoosting)
            record.slowZoneTopKmh = std::max(record.slowZoneTopKmh, kmh);
        inZone_[i] = inZone;
        // A jump is paid off once readyToLandingAI is down: with jumps 1 and boosts 0 the count
        // goes to 1, and the two being equal stops further frames from adding more.
        if (record.jumps > record.landingBoosts && !driver->readyToLandingAI)
            ++record.landingBoosts;
        engine::RaycastHit hit;
        // The ray looks at most 50 m down; without a hit the record stays as it was. A hit at 1.4
        // m counts as 0.8 m of flight.
        if (record.jumps > 0 && engine::Physics::Raycast(car.position(), -engine::kUp, hit, 50.0f))
            record.highestFlight = std::max(record.highestFlight, hit.distance - 0.6f);
    }
}

// Missing drivers are skipped, and spin is not part of the hash. The leading :: picks the global
// type, since the plain name means this method here.
std::uint64_t RaceHarness::StateHash() const {
    ::StateHash hash;
    for (const auto& ref : race_->cars()) {
        const CustomCarAIControl* driver = ref.get();
        if (!driver)
            continue;
        const engine::Node& car = driver->node();
        const Vector3 p = car.position();
        const engine::Quaternion q = car.rotation();
        const Vector3 v = car.GetComponent<engine::Rigidbody>()->velocity();
        const float values[] = {p.x, p.y, p.z, q.x, q.y, q.z, q.w, v.x, v.y, v.z};
        hash.Mix(values);
    }
    return hash.value();
}

}  // namespace race_test
