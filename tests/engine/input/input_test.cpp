/*
 * Checks how queued input events turn into the per-frame state that Input's static functions
 * report. Events come from a ScriptedInput timeline or are pushed straight into InputState; each
 * Step runs one frame, and the assertions after it read what that frame saw. "Down", "up" and the
 * start and end phases of a touch last for one frame, so the number of steps before a check
 * matters.
 */
#include <gtest/gtest.h>

#include "engine/core/runtime.hpp"
#include "engine/input/input.hpp"
#include "engine/input/scripted_input.hpp"

namespace engine {
namespace {

class InputTest : public ::testing::Test {
  protected:
    // Install needs a finished Runtime, so runtime has to stay declared ahead of script.
    InputTest() : script(ScriptedInput::Install(runtime)) {}
    void Step() { runtime.Frame(1.0 / 60.0); }

    Runtime runtime;
    ScriptedInput& script;
};

TEST_F(InputTest, TouchGoesThroughItsPhasesFrameByFrame) {
    // Counting the first step as 0, the press begins at 0 and ends at 3, and the move falls on 2;
    // step 1 has no event and reports Stationary.
    script.Press({100.0f, 200.0f}, 3);
    script.Move({130.0f, 200.0f}, 0, 2);
    const TouchPhase expected[] = {TouchPhase::Began, TouchPhase::Stationary, TouchPhase::Moved,
                                   TouchPhase::Ended};
    for (const TouchPhase phase : expected) {
        Step();
        // A touch that has ended is still listed during the frame that reports its end, and is
        // gone in the next.
        ASSERT_EQ(Input::touchCount(), 1);
        EXPECT_EQ(Input::GetTouch(0).phase, phase);
        EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    }
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(130.0f, 200.0f));
    Step();
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);  // out of range: a blank touch
}

TEST_F(InputTest, MovedTouchReportsItsDelta) {
    script.Press({10.0f, 10.0f}, 5);
    script.Move({25.0f, 4.0f}, 0, 1);
    Step();
    Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    // The delta is new minus old position: 25 - 10 and 4 - 10.
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(15.0f, -6.0f));
}

TEST_F(InputTest, DownAndUpWithinOneFrameIsSeenAsBeganThenEnded) {
    // Goes past the script to put both halves of a tap, a click and a key press into the queue
    // before a single frame.
    InputState& state = *runtime.service<InputState>();
    state.Push({InputEvent::Type::TouchDown, 4, Key::Escape, {5.0f, 5.0f}});
    state.Push({InputEvent::Type::TouchUp, 4, Key::Escape, {5.0f, 5.0f}});
    state.Push({InputEvent::Type::MouseDown, 0, Key::Escape, {7.0f, 8.0f}});
    state.Push({InputEvent::Type::MouseUp, 0, Key::Escape, {7.0f, 8.0f}});
    state.Push({InputEvent::Type::KeyDown, 0, Key::Escape, {}});
    state.Push({InputEvent::Type::KeyUp, 0, Key::Escape, {}});
    Step();
    // GetTouch takes an index into the current touches, so finger 4 is found at 0.
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    // The button still counts as held, because its release is kept back for the next frame. If
    // both were applied at once, code that polls each frame would miss the click.
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::mousePosition(), Vector2(7.0f, 8.0f));
    EXPECT_TRUE(Input::GetKeyDown(Key::Escape));
    Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_TRUE(Input::GetKeyUp(Key::Escape));
    Step();
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
}

TEST_F(InputTest, FingersAreTrackedApartAndCanBeCanceled) {
    script.PressFingers({{10.0f, 10.0f}, {300.0f, 40.0f}}, 10);
    // Cancels finger 1 two frames after the press, while finger 0 stays down for ten.
    script.Cancel(1, 2);
    Step();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
    EXPECT_EQ(Input::GetTouch(1).position, Vector2(300.0f, 40.0f));
    Step();
    Step();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Canceled);
    // A canceled touch keeps its last position.
    EXPECT_EQ(Input::GetTouch(1).position, Vector2(300.0f, 40.0f));
    Step();
    ASSERT_EQ(Input::touchCount(), 1);
    // The other finger is unaffected: it keeps its id, and the canceled one has left the list.
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
}

TEST_F(InputTest, HeldKeysAndButtonsReportDownHeldAndUp) {
    // The key is held for three frames and the button for two, so the button's release shows on
    // the third step and the key's on the fourth.
    script.KeyPress(Key::Space, 3);
    script.MousePress({50.0f, 60.0f}, 2);
    Step();
    EXPECT_TRUE(Input::GetKeyDown(Key::Space));
    EXPECT_TRUE(Input::GetKey(Key::Space));
    EXPECT_FALSE(Input::GetKey(Key::Escape));
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    Step();
    EXPECT_FALSE(Input::GetKeyDown(Key::Space));
    EXPECT_TRUE(Input::GetKey(Key::Space));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetMouseButton(1));
    Step();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    Step();
    EXPECT_TRUE(Input::GetKeyUp(Key::Space));
    EXPECT_FALSE(Input::GetKey(Key::Space));
    // Both releases have been played, so nothing is left on the timeline.
    EXPECT_TRUE(script.idle());
}

TEST_F(InputTest, ReleaseAllEndsEverythingHeld) {
    // The hold times are far longer than the test, so the releases seen below can come only from
    // ReleaseAll.
    script.Press({1.0f, 1.0f}, 100);
    script.KeyPress(Key::Return, 100);
    script.MousePress({2.0f, 2.0f}, 100);
    Step();
    Step();
    runtime.service<InputState>()->ReleaseAll();
    Step();
    // A touch let go this way reports Canceled, not Ended, so a reader can tell it from a finger
    // that was lifted.
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
    EXPECT_TRUE(Input::GetKeyUp(Key::Return));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
}

// Uses no fixture, because the fixture would install input. Without it the readers report no
// touches and nothing pressed, even for a button index as high as 7.
TEST(InputFrontDoorTest, ReadsNothingWithoutInput) {
    Runtime runtime;
    runtime.Frame(1.0 / 60.0);
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_FALSE(Input::GetKeyDown(Key::Escape));
    EXPECT_FALSE(Input::GetMouseButton(7));
}

}  // namespace
}  // namespace engine
