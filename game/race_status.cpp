/*
 * Guards the phases of one race. Enter asks Allowed before it moves forward, while Pause sets the
 * current phase aside and Resume puts it back. Refused changes are logged and leave the state as
 * it was. The broader questions look at the held phase, so a paused race still answers as the
 * phase it was in.
 */
#include "game/race_status.hpp"

#include <string>

#include "engine/core/log.hpp"

std::string_view RacePhaseName(RacePhase phase) {
    switch (phase) {
        case RacePhase::Left:
            return "left";
        case RacePhase::Countdown:
            return "countdown";
        case RacePhase::Rolling:
            return "rolling";
        case RacePhase::Racing:
            return "racing";
        case RacePhase::Finished:
            return "finished";
        case RacePhase::ResultShown:
            return "result shown";
        case RacePhase::Paused:
            return "paused";
    }
    return "?";
}

bool RaceStatus::CarsDrive() const {
    const RacePhase phase = held();
    return phase != RacePhase::Left && phase != RacePhase::Countdown;
}

bool RaceStatus::UnderWay() const {
    const RacePhase phase = held();
    return phase == RacePhase::Rolling || phase == RacePhase::Racing;
}

bool RaceStatus::Ended() const {
    const RacePhase phase = held();
    return phase == RacePhase::Finished || phase == RacePhase::ResultShown;
}

bool RaceStatus::Allowed(RacePhase next) const {
    // Forward moves test the current phase itself, so a paused race must resume before it can go
    // on; only leaving looks through the pause.
    switch (next) {
        case RacePhase::Countdown:
            return IsLeft();
        case RacePhase::Rolling:
            return IsCountdown();
        case RacePhase::Racing:
            return IsRolling();
        case RacePhase::Finished:
            // A retirement may come before the start line; a finish comes after it.
            return IsRolling() || IsRacing();
        case RacePhase::ResultShown:
            return IsFinished();
        case RacePhase::Left:
            // Not while the result is being written or handed on: it would be lost or doubled.
            return held() == RacePhase::Countdown || UnderWay();
        // Only Pause may set this phase, because it also records the held phase and the cause.
        case RacePhase::Paused:
            return false;
    }
    return false;
}

bool RaceStatus::Refuse(std::string_view change) const {
    engine::Log::Warning("race: refused " + std::string(change) + " while " +
                         std::string(RacePhaseName(phase_)));
    return false;
}

bool RaceStatus::Enter(RacePhase next) {
    if (!Allowed(next))
        return Refuse(std::string(RacePhaseName(next)));
    phase_ = next;
    return true;
}

bool RaceStatus::Pause(PauseCause cause) {
    // Once the race has ended the menu can no longer pause it, but lost focus still can.
    const bool allowed =
        cause == PauseCause::Menu ? (IsCountdown() || UnderWay()) : (!IsLeft() && !IsPaused());
    if (!allowed)
        return Refuse(cause == PauseCause::Menu ? "the pause" : "the focus pause");
    // Copied before phase_ is overwritten; otherwise Resume would lead back to Paused.
    held_ = phase_;
    cause_ = cause;
    phase_ = RacePhase::Paused;
    return true;
}

bool RaceStatus::Resume(PauseCause cause) {
    // The cause must match, so regaining focus does not release a race held by the pause popup.
    if (!IsPaused() || cause_ != cause)
        return Refuse("a resume");
    phase_ = held_;
    return true;
}
