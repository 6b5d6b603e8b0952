/*
 * Checks which phase a race may move to from each other phase, and how pausing holds a phase and
 * later returns it. Enter, Pause and Resume report by their return value whether they were
 * accepted; a refusal leaves the phase as it was and logs one line. Starting states are reached
 * through At, which takes only allowed steps, and LogCapture then counts the refusals. The cause
 * given to Pause matters, since only the same cause may resume.
 */
#include "game/race_status.hpp"

#include <gtest/gtest.h>

#include "tests/support/log_capture.hpp"

namespace {

/// A status walked to `phase` by the allowed steps.
RaceStatus At(RacePhase phase) {
    // A new status starts in RacePhase::Left, so At(RacePhase::Left) returns it without a step.
    RaceStatus status;
    for (RacePhase step : {RacePhase::Countdown, RacePhase::Rolling, RacePhase::Racing,
                           RacePhase::Finished, RacePhase::ResultShown}) {
        // The test comes before the step. For Racing, the loop enters Countdown, Rolling and
        // Racing, and stops when Finished is next. ResultShown is reached by the last step, so
        // only the check after the loop confirms it.
        if (status.phase() == phase)
            break;
        EXPECT_TRUE(status.Enter(step));
    }
    EXPECT_EQ(status.phase(), phase);
    return status;
}

TEST(RaceStatusTest, EachPhaseMovesOnlyToThePhasesThatMayFollowIt) {
    using P = RacePhase;
    const struct {
        const char* name;
        P from, to;
        bool allowed;
    } cases[] = {
        {"the countdown begins a race", P::Left, P::Countdown, true},
        {"no race starts twice", P::Countdown, P::Countdown, false},
        {"the cars drive after the countdown", P::Countdown, P::Rolling, true},
        {"the lap timer waits for the countdown", P::Countdown, P::Racing, false},
        {"the start line starts the timer", P::Rolling, P::Racing, true},
        {"retiring before the start line", P::Rolling, P::Finished, true},
        {"the finish", P::Racing, P::Finished, true},
        {"no finish during the countdown", P::Countdown, P::Finished, false},
        {"the hand-off follows the end", P::Finished, P::ResultShown, true},
        {"no hand-off of a race under way", P::Racing, P::ResultShown, false},
        {"no second hand-off", P::ResultShown, P::ResultShown, false},
        {"a race under way may be left", P::Racing, P::Left, true},
        {"so may one in its countdown", P::Countdown, P::Left, true},
        {"not while the result is written", P::Finished, P::Left, false},
        {"nor once it is handed on", P::ResultShown, P::Left, false},
        {"an ended race does not race again", P::Finished, P::Racing, false},
        {"a left race does not finish", P::Left, P::Finished, false},
    };
    for (const auto& c : cases) {
        // Each case gets a status of its own, so an accepted step cannot influence the next case.
        RaceStatus status = At(c.from);
        LogCapture log;
        EXPECT_EQ(status.Enter(c.to), c.allowed) << c.name;
        EXPECT_EQ(status.phase(), c.allowed ? c.to : c.from) << c.name;
        EXPECT_EQ(log.lines.size(), c.allowed ? 0u : 1u) << c.name;
    }
}

TEST(RaceStatusTest, ARestartWhileTheResultIsWrittenIsRefusedLoggedAndChangesNothing) {
    RaceStatus status = At(RacePhase::Finished);
    LogCapture log;
    // Finished refuses a pause, whereas ResultShown accepts one, as the last test shows.
    EXPECT_FALSE(status.Pause(PauseCause::Menu)) << "the pause popup cannot open";
    EXPECT_FALSE(status.Enter(RacePhase::Left)) << "nor can a restart leave";
    EXPECT_TRUE(status.IsFinished());
    EXPECT_TRUE(status.Ended());
    EXPECT_TRUE(status.CarsDrive()) << "the AI cars race on behind the panel";
    ASSERT_EQ(log.lines.size(), 2u);
    EXPECT_EQ(log.lines[1], "race: refused left while finished");
    EXPECT_TRUE(status.Enter(RacePhase::ResultShown)) << "the hand-off still comes";
}

TEST(RaceStatusTest, APauseHoldsThePhaseAndGivesItBack) {
    RaceStatus status = At(RacePhase::Racing);
    ASSERT_TRUE(status.Pause(PauseCause::Menu));
    EXPECT_TRUE(status.IsPaused());
    EXPECT_FALSE(status.IsRacing());
    // While paused, IsRacing is false although the race is still under way; held() tells which
    // phase lies beneath the pause.
    EXPECT_EQ(status.held(), RacePhase::Racing);
    EXPECT_TRUE(status.CarsDrive());
    EXPECT_TRUE(status.UnderWay());
    {
        // The inner scope ends the capture before the accepted Resume. Each of the three refused
        // calls adds one line.
        LogCapture log;
        EXPECT_FALSE(status.Pause(PauseCause::Focus)) << "paused already";
        EXPECT_FALSE(status.Resume(PauseCause::Focus)) << "the focus did not pause it";
        EXPECT_FALSE(status.Enter(RacePhase::Finished)) << "nothing finishes while paused";
        EXPECT_EQ(log.lines.size(), 3u);
    }
    ASSERT_TRUE(status.Resume(PauseCause::Menu));
    EXPECT_TRUE(status.IsRacing());

    // The pause popup's restart leaves a paused race; the focus may hold an ended one.
    ASSERT_TRUE(status.Pause(PauseCause::Menu));
    // Leaving works straight from the pause, without a Resume first, because the held Racing phase
    // may be left.
    EXPECT_TRUE(status.Enter(RacePhase::Left));
    EXPECT_FALSE(status.CarsDrive());
    RaceStatus ended = At(RacePhase::ResultShown);
    EXPECT_TRUE(ended.Pause(PauseCause::Focus));
    EXPECT_TRUE(ended.Ended());
    // A pause does not open a way out: the held ResultShown may not be left, so neither may its
    // pause. Resuming brings ResultShown back.
    EXPECT_FALSE(ended.Enter(RacePhase::Left));
    EXPECT_TRUE(ended.Resume(PauseCause::Focus));
    EXPECT_TRUE(ended.IsResultShown());
}

}  // namespace
