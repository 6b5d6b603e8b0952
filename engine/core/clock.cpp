/*
 * Supplies the game's local time, either from the system clock or from a set start plus an offset
 * and, if asked, the real time passed since.
 */
#include "engine/core/clock.hpp"

#include <chrono>

#include "engine/core/runtime.hpp"
#include "engine/core/time.hpp"

namespace engine {

DateTime Clock::LocalNow() {
    return Runtime::current().clock().Now();
}

DateTime SystemClock::Now() const {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    const auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(now).count();
    return DateTime::FromUnixMilliseconds(millis).ToLocalTime();
}

FakeClock::FakeClock(DateTime start, bool followsRealtime)
    : start_(DateTime(start.ticks(), DateTime::Kind::Local)),
      realtimeAtStart_(followsRealtime ? Time::realtimeMicros() / 1e6 : 0.0),
      followsRealtime_(followsRealtime) {}

DateTime FakeClock::Now() const {
    const double moved = followsRealtime_ ? Time::realtimeMicros() / 1e6 - realtimeAtStart_ : 0.0;
    return start_.AddSeconds(offsetSeconds_ + moved);
}

void FakeClock::Set(DateTime now) {
    // Resets all the parts Now adds up, so earlier Advance calls no longer count.
    start_ = DateTime(now.ticks(), DateTime::Kind::Local);
    offsetSeconds_ = 0.0;
    realtimeAtStart_ = followsRealtime_ ? Time::realtimeMicros() / 1e6 : 0.0;
}

}  // namespace engine
