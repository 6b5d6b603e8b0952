#pragma once

#include <cstdint>

namespace engine {

/// The frame clock of the running game (see Runtime::Frame). All game logic reads time here and
/// never from the system clock, so a headless run is exactly repeatable. Times are seconds unless
/// the name says otherwise. Inside a fixed step, deltaTime() is the fixed step and time() the
/// fixed-step time, as physics code expects.
class Time {
  public:
    static constexpr std::int64_t kFixedStepMicros = 20'000;  ///< 0.02 s, 50 Hz

    [[nodiscard]] static float deltaTime();
    [[nodiscard]] static float unscaledDeltaTime();
    [[nodiscard]] static float fixedDeltaTime() { return kFixedStepMicros / 1e6f; }
    /// Scaled game time since start-up.
    [[nodiscard]] static float time();
    [[nodiscard]] static float unscaledTime();
    /// Real time since start-up (headless: the sum of the frame times it was given).
    [[nodiscard]] static float realtimeSinceStartup();
    [[nodiscard]] static int frameCount();
    /// Fixed steps run since start-up; the integer clock of the simulation.
    [[nodiscard]] static std::int64_t fixedTicks();
    [[nodiscard]] static float timeScale();
    /// 0 stops fixed steps and scaled time; Update still runs, with deltaTime() 0.
    static void setTimeScale(float scale);
    [[nodiscard]] static bool inFixedStep();

    [[nodiscard]] static std::int64_t timeMicros();
    [[nodiscard]] static std::int64_t realtimeMicros();
};

/// The state behind `Time`, owned by the Runtime.
struct TimeState {
    std::int64_t timeMicros = 0;          // scaled
    std::int64_t fixedTimeMicros = 0;     // scaled, advanced in fixed steps
    std::int64_t unscaledTimeMicros = 0;  // the sum of frame times
    std::int64_t realtimeMicros = 0;
    std::int64_t fixedTicks = 0;
    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    float timeScale = 1.0f;
    float maximumDeltaTime = 1.0f / 3.0f;  // a longer frame is simulated as this long
    int frameCount = 0;
    bool inFixedStep = false;
};

}  // namespace engine
