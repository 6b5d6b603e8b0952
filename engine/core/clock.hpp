#pragma once

#include <memory>

#include "engine/core/date_time.hpp"

namespace engine {

/// The local date and time the game sees. Injectable: tests and `--clock` use a fake one so day
/// changes, 06:00 expiry and attendance can be played without waiting.
class Clock {
  public:
    virtual ~Clock() = default;
    /// The current local date and time.
    [[nodiscard]] virtual DateTime Now() const = 0;
    /// The current time as UTC.
    [[nodiscard]] DateTime UtcNow() const { return Now().ToUniversalTime(); }

    /// The running game's clock.
    [[nodiscard]] static DateTime LocalNow();
};

/// The machine's clock.
class SystemClock final : public Clock {
  public:
    [[nodiscard]] DateTime Now() const override;
};

/// A clock that starts at a given local time and then either stands still or moves on with the
/// game's real time (Time::realtimeSinceStartup), so a headless run sees a repeatable clock.
class FakeClock final : public Clock {
  public:
    explicit FakeClock(DateTime start, bool followsRealtime = false);
    [[nodiscard]] DateTime Now() const override;
    void Set(DateTime now);
    void Advance(double seconds) { offsetSeconds_ += seconds; }

  private:
    DateTime start_;
    double offsetSeconds_ = 0.0;
    double realtimeAtStart_ = 0.0;
    bool followsRealtime_;
};

}  // namespace engine
