#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/node.hpp"
#include "engine/core/runtime.hpp"
#include "game/race_records.hpp"
#include "race/controls/nitro_boost_ui.hpp"
#include "race/controls/race_control_host.hpp"
#include "tests/support/log_capture.hpp"
#include "vehicle/custom_car_ai_control.hpp"

namespace controls_test {

/// A race that records what the controls asked of it. Nitro charges go on to `nitro` (with
/// the race's factor of 1.5) when it is set.
class FakeRace final : public engine::Component, public RaceControlHost {
  public:
    bool started = true;
    bool finish = false;
    engine::Ref<CustomCarAIControl> driver;
    engine::Ref<NitroBoostUI> nitro;
    RaceActionHistory history;
    std::vector<float> nitroCharges;                    ///< as asked, before the factor
    std::vector<std::pair<float, float>> boostEffects;  ///< force, seconds
    std::vector<std::pair<float, float>> nitroBoosts;   ///< force, seconds

    [[nodiscard]] bool raceStarted() const override { return started; }
    [[nodiscard]] bool finishPanelActive() const override { return finish; }
    [[nodiscard]] CustomCarAIControl* userDriver() const override { return driver.get(); }
    [[nodiscard]] RaceActionHistory& raceActionHistory() override { return history; }
    void UpdateNitroBoost(float increaseAmount) override {
        nitroCharges.push_back(increaseAmount);
        if (nitro)
            nitro->UpdateNitroBoost(increaseAmount * 1.5f);
    }
    void ShowBoostEffect(float forceAmount, float forceTime) override {
        boostEffects.emplace_back(forceAmount, forceTime);
    }
    void NitroBoost(float forceAmount, float forceTime) override {
        nitroBoosts.emplace_back(forceAmount, forceTime);
    }
};

/// A running game with an in-memory save, a race and the player's driver on a bare node; the
/// sound manager's clips are stand-ins that note every effect the controls play.
class ControlsTest : public ::testing::Test {
  protected:
    ControlsTest();
    ~ControlsTest() override;

    /// Runs `count` frames of `seconds` each.
    void Frames(int count, double seconds = 1.0 / 60.0);
    /// The effects played since the last call, in order.
    [[nodiscard]] std::vector<std::string> TakeSounds();
    /// A child node of the race's node.
    [[nodiscard]] engine::Node& AddNode(const std::string& name);

    LogCapture logs;  // missing stand-in clips are warned about
    std::unique_ptr<engine::Runtime> runtime;
    FakeRace* race = nullptr;
    CustomCarAIControl* driver = nullptr;

  private:
    std::shared_ptr<std::vector<std::string>> sounds_ =
        std::make_shared<std::vector<std::string>>();
};

}  // namespace controls_test
