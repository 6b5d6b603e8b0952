#pragma once

#include <string_view>

/// Where one race stands. Every reader asks this one value; nothing else says whether the cars
/// drive, the lap timer runs or the race is over.
///   Left        — no race: the lobby, or a race left from the pause popup (its restart or
///                 its way back to the lobby) while the next scene loads;
///   Countdown   — the race view shows and the cars stand on the grid;
///   Rolling     — the cars drive, the player's car has not crossed the start line yet;
///   Racing      — the player's lap is timed and the race checks run;
///   Finished    — the finish or the retire panel shows; the result is being written;
///   ResultShown — the result has been handed on (mission popup, then the result screen);
///   Paused      — the pause popup, or the window's lost focus, holds one of the above.
enum class RacePhase { Left, Countdown, Rolling, Racing, Finished, ResultShown, Paused };

[[nodiscard]] std::string_view RacePhaseName(RacePhase phase);

/// What holds a paused race: the pause popup, or the window losing its focus (which may also
/// hold a race that has ended, or one under a tutorial).
enum class PauseCause { Menu, Focus };

/// The race's phase and the only way to change it. A change the race does not allow (a
/// restart while the result is being written, a finish after the race was left, a second
/// pause) is refused: it is logged and changes nothing.
class RaceStatus {
  public:
    [[nodiscard]] RacePhase phase() const { return phase_; }
    [[nodiscard]] bool IsLeft() const { return phase_ == RacePhase::Left; }
    [[nodiscard]] bool IsCountdown() const { return phase_ == RacePhase::Countdown; }
    [[nodiscard]] bool IsRolling() const { return phase_ == RacePhase::Rolling; }
    [[nodiscard]] bool IsRacing() const { return phase_ == RacePhase::Racing; }
    [[nodiscard]] bool IsFinished() const { return phase_ == RacePhase::Finished; }
    [[nodiscard]] bool IsResultShown() const { return phase_ == RacePhase::ResultShown; }
    [[nodiscard]] bool IsPaused() const { return phase_ == RacePhase::Paused; }
    /// The phase a pause holds (the current phase when not paused).
    [[nodiscard]] RacePhase held() const { return IsPaused() ? held_ : phase_; }
    [[nodiscard]] PauseCause pausedBy() const { return cause_; }

    /// The cars drive: from the end of the countdown until the race is left (paused included).
    [[nodiscard]] bool CarsDrive() const;
    /// The player's car is on its way: driving, and neither finished nor retired.
    [[nodiscard]] bool UnderWay() const;
    /// The finish or retire panel is up, or the result has been handed on (paused included).
    [[nodiscard]] bool Ended() const;

    /// Moves to `next` (not `Paused`: see `Pause`). False, logged, when not allowed.
    bool Enter(RacePhase next);
    /// Holds the current phase. The pause popup may hold a race that has not ended; the lost
    /// focus any race in progress. False, logged, when not allowed (already paused included).
    bool Pause(PauseCause cause);
    /// Back to the held phase; false (logged) when the race is not paused by `cause`.
    bool Resume(PauseCause cause);
    /// A new scene's lobby: whatever the last scene's race was, there is none now.
    void Reset() { *this = RaceStatus(); }

  private:
    [[nodiscard]] bool Allowed(RacePhase next) const;
    bool Refuse(std::string_view change) const;

    RacePhase phase_ = RacePhase::Left;
    RacePhase held_ = RacePhase::Left;
    PauseCause cause_ = PauseCause::Menu;
};
