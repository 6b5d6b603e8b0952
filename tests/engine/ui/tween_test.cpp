/*
 * Steps tweens through frames of fixed length and checks the value each has applied to its target.
 * MakeMove runs x from 0 to 100, so with a linear blend x reads as the percentage done. A new
 * tween needs one frame to start before its time counts, hence the single Frame() ahead of
 * PlayForward; after that, ten steps of 0.1 s make one second.
 */
#include "engine/ui/tweens.hpp"

#include <gtest/gtest.h>

#include "engine/core/node.hpp"
#include "engine/core/time.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/panel.hpp"
#include "engine/ui/sprite.hpp"
#include "tests/engine/ui/ui_test_fixture.hpp"

namespace engine::ui {
namespace {

class TweenTest : public testing::UiTest {
  protected:
    TweenPosition& MakeMove(float duration) {
        Node& node = rootNode->AddChild("Mover");
        TweenPosition& tween = node.AddComponent<TweenPosition>();
        tween.from = {0.0f, 0.0f, 0.0f};
        tween.to = {100.0f, 0.0f, 0.0f};
        tween.duration = duration;
        // Held still until a test plays it, so the starting frame uses up none of its duration.
        tween.setEnabled(false);
        return tween;
    }
    static float X(const Tweener& tween) { return tween.node().localPosition().x; }
};

TEST_F(TweenTest, PlaysForwardOverItsDurationAndFinishesOnce) {
    TweenPosition& tween = MakeMove(1.0f);
    int finished = 0;
    tween.AddOnFinished([&] { ++finished; });
    Frame();  // the tween starts next frame after being added
    tween.PlayForward();
    Frames(6, 0.1);
    EXPECT_NEAR(X(tween), 60.0f, 1e-3f);
    EXPECT_EQ(finished, 0);
    // This makes 1.1 s in all; the value stops at 100 instead of overshooting.
    Frames(5, 0.1);
    EXPECT_FLOAT_EQ(X(tween), 100.0f);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(tween.enabled()) << "a Once tween stops itself";
    Frames(5, 0.1);
    EXPECT_EQ(finished, 1);
}

TEST_F(TweenTest, ReverseMidwayReturnsOverTheTimeItTook) {
    TweenPosition& tween = MakeMove(1.0f);
    Frame();
    tween.PlayForward();
    Frames(4, 0.1);
    EXPECT_NEAR(tween.tweenFactor(), 0.4f, 1e-4f);
    tween.PlayReverse();
    Frames(2, 0.1);
    EXPECT_NEAR(X(tween), 20.0f, 1e-3f);
    bool finished = false;
    // Set while the tween is already running back; two more steps take the factor from 0.2 to 0
    // and fire it.
    tween.SetOnFinished([&] { finished = true; });
    Frames(2, 0.1);
    EXPECT_TRUE(finished);
    EXPECT_FLOAT_EQ(X(tween), 0.0f);
}

TEST_F(TweenTest, ResetToBeginningAppliesTheStartAndRearmsTheDelay) {
    TweenPosition& tween = MakeMove(0.5f);
    tween.delay = 0.3f;
    Frame();
    tween.PlayForward();
    Frames(2, 0.1);
    EXPECT_FLOAT_EQ(X(tween), 0.0f) << "still in the delay";
    // One of these steps uses up the delay and the other advances 0.1 / 0.5 = 0.2, giving 20.
    Frames(2, 0.1);
    EXPECT_NEAR(X(tween), 20.0f, 1e-3f);
    tween.ResetToBeginning();
    EXPECT_FLOAT_EQ(X(tween), 0.0f);
    EXPECT_TRUE(tween.enabled()) << "reset does not stop a playing tween";
    Frames(3, 0.1);
    EXPECT_FLOAT_EQ(X(tween), 0.0f) << "the delay counts again";
    // Reset while set to reverse goes to the end.
    tween.PlayReverse();
    // Takes effect without a frame; the play direction picks which end counts as the beginning.
    tween.ResetToBeginning();
    EXPECT_FLOAT_EQ(X(tween), 100.0f);
}

TEST_F(TweenTest, LoopAndPingPongKeepGoing) {
    TweenPosition& loop = MakeMove(1.0f);
    loop.style = Tweener::Style::Loop;
    TweenPosition& ping = MakeMove(1.0f);
    ping.style = Tweener::Style::PingPong;
    Frame();
    loop.PlayForward();
    ping.PlayForward();
    // After 1.3 s the loop has wrapped to 0.3, while the ping-pong turned back at 1 and is at 0.7.
    Frames(13, 0.1);
    EXPECT_NEAR(X(loop), 30.0f, 1e-3f);
    EXPECT_NEAR(X(ping), 70.0f, 1e-3f);
    EXPECT_FALSE(ping.isForward());
    EXPECT_TRUE(loop.enabled());
}

TEST_F(TweenTest, ScaledTimeStopsWhenPausedRealTimeDoesNot) {
    TweenPosition& scaled = MakeMove(1.0f);
    scaled.ignoreTimeScale = false;
    TweenPosition& real = MakeMove(1.0f);
    Frame();
    scaled.PlayForward();
    real.PlayForward();
    Time::setTimeScale(0.0f);
    Frames(5, 0.1);
    EXPECT_FLOAT_EQ(X(scaled), 0.0f);
    EXPECT_NEAR(X(real), 50.0f, 1e-3f);
    // The scale is global, so it is put back. A failed EXPECT does not return early, so this line
    // is still reached.
    Time::setTimeScale(1.0f);
}

TEST_F(TweenTest, CurveShapesTheBlend) {
    TweenPosition& tween = MakeMove(1.0f);
    tween.curve = AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    Frame();
    tween.PlayForward();
    Frames(1, 0.1);
    // A linear blend would be at 10 here; halfway through, the symmetric curve is back at 50.
    EXPECT_LT(X(tween), 10.0f) << "eases in";
    Frames(4, 0.1);
    EXPECT_NEAR(X(tween), 50.0f, 1e-2f);
}

TEST_F(TweenTest, EachKindActsOnItsTarget) {
    Node& node = rootNode->AddChild("Target");
    Sprite& sprite = node.AddComponent<Sprite>();
    sprite.SetDimensions(100, 40);
    // Four tweens can share one node because each writes a different property.
    TweenScale::Begin(node, 0.2f, {2.0f, 2.0f, 1.0f});
    TweenRotation::Begin(node, 0.2f, {0.0f, 0.0f, 90.0f});
    TweenAlpha::Begin(node, 0.2f, 0.0f);
    TweenWidth::Begin(node, 0.2f, 300);
    Frames(13, 0.02);  // one frame for Start, then 12 x 0.02 s > 0.2 s
    EXPECT_EQ(node.localScale(), Vector3(2.0f, 2.0f, 1.0f));
    EXPECT_NEAR(node.localEulerAngles().z, 90.0f, 1e-3f);
    EXPECT_FLOAT_EQ(sprite.alpha(), 0.0f);
    EXPECT_EQ(sprite.width(), 300);

    Node& panelNode = rootNode->AddChild("Popup");
    Panel& panel = panelNode.AddComponent<Panel>();
    TweenAlpha::Begin(panelNode, 0.1f, 0.25f);
    TweenColor::Begin(node, 0.1f, kRed);
    // After the starting frame, seven steps of 0.02 s make 0.14 s, enough for both.
    Frames(8, 0.02);
    EXPECT_FLOAT_EQ(panel.alpha(), 0.25f) << "without a widget the panel fades";
    EXPECT_EQ(sprite.color(), kRed);
}

}  // namespace
}  // namespace engine::ui
