/*
 * Plays scripted touches, finger groups and mouse clicks through the runtime's input and notes
 * what a TouchInputManager reports for each finger. A press comes first, and its return value
 * decides whether moves and the release follow. The drag test skips the manager and updates a
 * TouchInfo by hand.
 */
#include "race/controls/touch_input_manager.hpp"

#include <gtest/gtest.h>

#include "engine/core/node.hpp"
#include "engine/core/runtime.hpp"
#include "engine/input/scripted_input.hpp"

namespace controls_test {
namespace {

/// The touch manager on a bare node, fed by scripted input; each callback notes
/// "<kind> <finger>".
class TouchInputTest : public ::testing::Test {
  protected:
    TouchInputTest() {
        script = &engine::ScriptedInput::Install(runtime);
        touch = &engine::Node::Create("Touch").AddComponent<TouchInputManager>();
        touch->AddTrackingTouchInput(
            true,
            [this](const TouchInfo& info) {
                events.push_back("press " + std::to_string(info.fingerId));
                return consume;
            },
            [this](const TouchInfo& info) {
                events.push_back("release " + std::to_string(info.fingerId));
            },
            [this](const TouchInfo& info) {
                // Moves are counted and not logged, since their number varies with the frames a
                // finger is down and would clutter the event order.
                moves += 1;
                lastMove = info;
            });
    }
    void Frames(int count) { runtime.RunFrames(count, 1.0 / 60.0); }

    engine::Runtime runtime;
    engine::ScriptedInput* script = nullptr;
    TouchInputManager* touch = nullptr;
    std::vector<std::string> events;
    int moves = 0;
    TouchInfo lastMove;
    // Read at the moment of each press, so a test can switch it between touches.
    bool consume = false;
};

TEST_F(TouchInputTest, EveryFingerIsPressedAndReleasedOnItsOwn) {
    script->PressFingers({{100.0f, 100.0f}, {900.0f, 500.0f}}, 3);
    script->Press({640.0f, 360.0f}, 5, 0, 6);  // Space and gamepad A arrive as a centre touch
    Frames(14);
    // The last pair is the centre touch, which takes finger 0 again after the first one let it go.
    EXPECT_EQ(events, (std::vector<std::string>{"press 0", "press 1", "release 0", "release 1",
                                                "press 0", "release 0"}));
    EXPECT_GT(moves, 0);
    EXPECT_EQ(touch->currentTouch, nullptr) << "nothing is processed between frames";
}

TEST_F(TouchInputTest, AConsumedTouchReportsNothingMoreUntilTheFingerComesAgain) {
    consume = true;
    script->Press({200.0f, 200.0f}, 4);
    Frames(6);
    EXPECT_EQ(events, std::vector<std::string>{"press 0"});
    // Had the touch not been claimed, its moves and its release would show up here.
    EXPECT_EQ(moves, 0);
    consume = false;
    // The same finger id again: the earlier claim must have ended with that touch, or this press
    // would stay silent.
    script->Press({300.0f, 200.0f}, 3);
    Frames(5);
    EXPECT_EQ(events, (std::vector<std::string>{"press 0", "press 0", "release 0"}));
}

TEST_F(TouchInputTest, MouseClickPressesMovesAndReleasesWithoutAnyFilter) {
    touch->ignoreTouchOnPress2dCollider = false;
    script->MousePress({50.0f, 60.0f}, 4);
    Frames(6);
    // The mouse reports as finger 1, where a single touch is finger 0.
    EXPECT_EQ(events, (std::vector<std::string>{"press 1", "release 1"}));
    EXPECT_GE(moves, 3);
    EXPECT_EQ(lastMove.startPos, engine::Vector2(50.0f, 60.0f));
}

TEST_F(TouchInputTest, ADragStartsBeyondFortyPixels) {
    TouchInfo info;
    info.UpdateTouchInfo(3, {100.0f, 100.0f}, engine::TouchPhase::Began);
    EXPECT_EQ(info.beforePos, engine::Vector2(0.0f)) << "the position before the touch began";
    // Exactly 40 pixels from the start is not yet a drag.
    info.UpdateTouchInfo(3, {140.0f, 100.0f}, engine::TouchPhase::Moved);
    EXPECT_FALSE(info.dragProcessed());
    EXPECT_EQ(info.updateDelta(), engine::Vector2(40.0f, 0.0f));
    // 24 across and 32.1 up are 40.08 pixels from the start. Neither axis passes 40 alone, so the
    // straight distance counts.
    info.UpdateTouchInfo(3, {124.0f, 132.1f}, engine::TouchPhase::Moved);
    EXPECT_TRUE(info.dragProcessed());
    EXPECT_NEAR(info.delta().y, 32.1f, 1e-4f);
}

}  // namespace
}  // namespace controls_test
