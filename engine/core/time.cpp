/*
 * Answers time queries from the current Runtime's TimeState, so a current runtime must exist.
 * During a fixed step, the delta times and scaled time switch to their fixed-step values, while
 * real time and the frame count do not.
 */
#include "engine/core/time.hpp"

#include "engine/core/runtime.hpp"

namespace engine {
namespace {
TimeState& State() {
    return Runtime::current().timeState();
}
}  // namespace

float Time::deltaTime() {
    return State().inFixedStep ? fixedDeltaTime() : State().deltaTime;
}
float Time::unscaledDeltaTime() {
    return State().inFixedStep ? fixedDeltaTime() : State().unscaledDeltaTime;
}
float Time::time() {
    const TimeState& s = State();
    // Divides in double and narrows last. At 20,000 s a float only resolves about 0.002 s, so
    // exact comparisons should use timeMicros().
    return static_cast<float>((s.inFixedStep ? s.fixedTimeMicros : s.timeMicros) / 1e6);
}
float Time::unscaledTime() {
    return static_cast<float>(State().unscaledTimeMicros / 1e6);
}
float Time::realtimeSinceStartup() {
    return static_cast<float>(State().realtimeMicros / 1e6);
}
int Time::frameCount() {
    return State().frameCount;
}
std::int64_t Time::fixedTicks() {
    return State().fixedTicks;
}
float Time::timeScale() {
    return State().timeScale;
}
void Time::setTimeScale(float scale) {
    State().timeScale = scale < 0.0f ? 0.0f : scale;
}
bool Time::inFixedStep() {
    return State().inFixedStep;
}
std::int64_t Time::timeMicros() {
    const TimeState& s = State();
    return s.inFixedStep ? s.fixedTimeMicros : s.timeMicros;
}
std::int64_t Time::realtimeMicros() {
    return State().realtimeMicros;
}

}  // namespace engine
