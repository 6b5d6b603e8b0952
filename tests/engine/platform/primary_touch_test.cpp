/*
 * Feeds scripted finger events to a touch filter and checks which ones it passes on. One finger
 * holds the touch from its accepted down until its up; events of other fingers are refused
 * meanwhile. Once it lifts, a new down is needed to start another touch, even if an ignored finger
 * is still on the screen.
 */
#include "engine/platform/primary_touch.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

// A finger's event and whether the game hears of it.
struct Step {
    enum Kind { Down, Move, Up } kind;
    long finger;
    // The return value expected from the filter for this event.
    bool reported;
};

struct Case {
    std::string name;
    std::vector<Step> steps;
};

TEST(PrimaryTouchTest, OnlyTheFirstFingerOfATouchIsHeard) {
    const std::vector<Case> cases = {
        {"one finger: down, move, up",
         {{Step::Down, 7, true}, {Step::Move, 7, true}, {Step::Up, 7, true}}},
        {"a second finger during a hold neither taps nor ends it",
         {{Step::Down, 1, true},
          {Step::Down, 2, false},
          {Step::Move, 2, false},
          {Step::Up, 2, false},
          {Step::Move, 1, true},
          {Step::Up, 1, true}}},
        {"a finger left down when the first lifts does not take over",
         {{Step::Down, 1, true},
          {Step::Down, 2, false},
          {Step::Up, 1, true},
          {Step::Move, 2, false},
          {Step::Up, 2, false},
          {Step::Down, 3, true}}},
        {"a fresh finger is heard while an ignored one is still down",
         {{Step::Down, 1, true},
          {Step::Down, 2, false},
          {Step::Up, 1, true},
          {Step::Down, 3, true}}},
        {"an up of an unknown finger is ignored", {{Step::Up, 4, false}, {Step::Down, 4, true}}},
    };
    for (const Case& c : cases) {
        // A fresh filter for each case, so no held finger carries over; within a case the steps
        // share state and their order matters.
        PrimaryTouch touch;
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            const Step& step = c.steps[i];
            // Makes exactly one call per step, since Down and Up also change which finger is held.
            const bool reported = step.kind == Step::Down   ? touch.Down(step.finger)
                                  : step.kind == Step::Move ? touch.Moves(step.finger)
                                                            : touch.Up(step.finger);
            EXPECT_EQ(reported, step.reported) << c.name << ", step " << i;
        }
    }
}

TEST(PrimaryTouchTest, ResetForgetsTheHeldFinger) {
    PrimaryTouch touch;
    ASSERT_TRUE(touch.Down(1));
    touch.Reset();
    EXPECT_FALSE(touch.Up(1));  // its lift after the page came back is not a tap
    // Another finger is accepted at once: after the reset the filter does not wait for finger 1 to
    // lift.
    EXPECT_TRUE(touch.Down(2));
}

}  // namespace
}  // namespace engine
