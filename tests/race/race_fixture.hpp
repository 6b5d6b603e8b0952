#pragma once

// A whole race in the "Ingame" scene, headless: the test stage with the race's trigger
// components, the race view laid out as the game lays it out, eight cars placed and started by
// the start steps, and scripted input. Shared by the race tests and the race benchmark.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/runtime.hpp"
#include "engine/input/scripted_input.hpp"
#include "race/race_starter.hpp"

class IngameView;

namespace race_test {

class RaceFixture {
  public:
    /// A fresh game state; the player has `upgradeLevel` in all three upgrades. Without
    /// `tutorials` they count as shown already. The grand prix races on `stage` ("Stage/...").
    explicit RaceFixture(std::uint32_t seed = 7, int upgradeLevel = 30, bool tutorials = false,
                         std::string stage = "TestStage");
    /// The same drawn by the real GL renderer into a hidden 1280 x 720 window; `ready()` is
    /// false (and `error` says why) when no GL context can be made.
    struct Drawn {};
    RaceFixture(Drawn, std::string& error);
    ~RaceFixture();

    /// Loads the stage and runs the start steps; the countdown begins.
    IngameView& Start();
    /// Steps `frames` frames of 1/60 s.
    void Run(int frames);
    /// Runs until the race has handed its result on, at most `limitSeconds` of frames. True
    /// when it did.
    bool RunToHandOff(float limitSeconds = 150.0f);

    [[nodiscard]] bool ready() const { return ready_; }
    [[nodiscard]] engine::Runtime& runtime() { return *runtime_; }
    [[nodiscard]] engine::ScriptedInput& input() { return *input_; }
    [[nodiscard]] IngameView& view() { return *view_; }
    [[nodiscard]] RaceGrid& grid() { return grid_; }
    [[nodiscard]] engine::Node* stage() { return stage_; }

    static constexpr double kFrameSeconds = 1.0 / 60.0;

  private:
    void Build(int upgradeLevel, bool tutorials, const std::string& stage);

    std::unique_ptr<engine::Runtime> runtime_;
    bool ready_ = true;
    engine::ScriptedInput* input_ = nullptr;
    IngameView* view_ = nullptr;
    engine::Node* stage_ = nullptr;
    RaceGrid grid_;
};

}  // namespace race_test
