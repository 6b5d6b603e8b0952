/*
 * Runs small UI components inside a live engine runtime and checks what they leave behind: tweens
 * started, a node centred, a sprite filled, a frame-rate text built. The fixture loads an empty
 * scene before a test creates its nodes. Tests set public fields directly and then either switch a
 * node on or advance the clock in frames of 0.02 s, because the components react to activation and
 * frames rather than to the assignment itself.
 */
#include <gtest/gtest.h>

#include "engine/core/runtime.hpp"
#include "engine/store/database.hpp"
#include "engine/store/key_value_store.hpp"
#include "engine/ui/sprite.hpp"
#include "engine/ui/tweens.hpp"
#include "game/game_manager.hpp"
#include "tests/support/memory_save.hpp"
#include "ui/animated_fill.hpp"
#include "ui/center_align.hpp"
#include "ui/fps_display.hpp"
#include "ui/play_tween_on_enable.hpp"

namespace {

class WidgetsTest : public ::testing::Test {
  protected:
    WidgetsTest() {
        runtime.scenes().Register("Ingame", [](engine::Scene&) {});
        runtime.scenes().LoadSceneNow("Ingame");
    }
    /// A hidden node with a PlayTweenOnEnable and a 1 s scale tween on a hidden child.
    PlayTweenOnEnable& AddTweened(bool onEnable, bool onFirst) {
        engine::Node& node = engine::Node::Create("Tweened");
        // Hidden before the components go on, so both flags are set by the time a test activates
        // the node for the first time.
        node.SetActive(false);
        engine::Node& child = node.AddChild("Child");
        child.SetActive(false);
        tween = &child.AddComponent<engine::ui::TweenScale>();
        tween->to = engine::Vector3(2.0f);
        // Starts disabled, so that an enabled tween later on proves the player started it.
        tween->setEnabled(false);
        auto& player = node.AddComponent<PlayTweenOnEnable>();
        player.playTweenOnEnable = onEnable;
        player.playTweenOnFirst = onFirst;
        // The child is now active itself but still hidden by its parent, so it comes on together
        // with the node.
        child.SetActive(true);
        return player;
    }
    void Reactivate(engine::Node& node) {
        node.SetActive(false);
        node.SetActive(true);
    }

    engine::Runtime runtime;
    engine::ui::TweenScale* tween = nullptr;
};

TEST_F(WidgetsTest, PlayTweenOnEnablePlaysEachActivationOrSkipsOnlyTheFirst) {
    struct Case {
        bool onEnable, onFirst;
        bool firstPlays, secondPlays;
    };
    // With both flags on, both activations play. Without playTweenOnFirst the first is skipped and
    // the second plays. With playTweenOnEnable off, playTweenOnFirst has no effect and neither
    // plays.
    for (const Case c : {Case{true, true, true, true}, Case{true, false, false, true},
                         Case{false, true, false, false}}) {
        SCOPED_TRACE(testing::Message() << c.onEnable << c.onFirst);
        PlayTweenOnEnable& player = AddTweened(c.onEnable, c.onFirst);
        player.node().SetActive(true);
        EXPECT_EQ(tween->enabled(), c.firstPlays);
        EXPECT_EQ(player.tweeners.size(), 1u) << "tweens on inactive nodes are collected";
        // Cleared by hand, or the tween started by the first activation would pass for one started
        // by the second.
        tween->setEnabled(false);
        Reactivate(player.node());
        EXPECT_EQ(tween->enabled(), c.secondPlays);
        engine::Object::Destroy(&player.node());
    }
}

TEST_F(WidgetsTest, PlayTweenMethodsWorkWithoutPlayOnEnable) {
    PlayTweenOnEnable& player = AddTweened(false, true);
    player.node().SetActive(true);
    // Moved off zero so that the reset to the beginning shows.
    tween->setTweenFactor(0.5f);
    player.PlayTweeners();
    EXPECT_TRUE(tween->enabled());
    EXPECT_TRUE(tween->isForward());
    EXPECT_EQ(tween->tweenFactor(), 0.0f) << "from the beginning";
    // 25 frames of 0.02 s are half of the 1 s tween; the tolerance of 0.03 leaves room for one
    // frame more or less.
    runtime.RunFrames(25, 0.02);
    player.PlayReverseTweeners();
    EXPECT_FALSE(tween->isForward());
    EXPECT_NEAR(tween->tweenFactor(), 0.5f, 0.03f) << "reverse starts where it is";
}

TEST_F(WidgetsTest, CenterAlignCentresItsWidgetsOnTheParentAndKeepsY) {
    engine::Node& node = engine::Node::Create("Amount");
    node.setLocalPosition({5.0f, 40.0f, 0.0f});
    auto& icon = node.AddChild("Icon").AddComponent<engine::ui::Sprite>();
    icon.SetDimensions(40, 40);
    icon.node().setLocalPosition({100.0f, 0.0f, 0.0f});  // spans 80..120
    auto& align = node.AddComponent<CenterAlign>();
    // The icon's centre is at 100, so the node moves to x = -100 to bring it onto the parent's
    // origin. The old x of 5 is discarded and y = 40 is kept.
    runtime.Frame(0.02);
    EXPECT_EQ(node.localPosition(), engine::Vector3(-100.0f, 40.0f, 0.0f));
    icon.SetDimensions(80, 40);
    icon.setPivot(engine::ui::Pivot::Left);  // now spans 100..180
    // The node was already aligned once; this duration is longer than the coming frame, which has
    // to align it again. The new centre is (100 + 180) / 2 = 140, hence x = -140.
    align.ContinuesUpdateDuration = 0.05f;
    runtime.Frame(0.02);
    EXPECT_EQ(node.localPosition().x, -140.0f);
}

TEST_F(WidgetsTest, AnimatedFillDrivesTheSpriteFill) {
    engine::Node& node = engine::Node::Create("Gauge");
    auto& sprite = node.AddComponent<engine::ui::Sprite>();
    sprite.setType(engine::ui::SpriteType::Filled);
    node.AddComponent<AnimatedFill>().fillAmount = 0.25f;
    runtime.Frame(0.02);
    EXPECT_EQ(sprite.fillAmount(), 0.25f);
}

TEST_F(WidgetsTest, FpsDisplaySmoothsTheRealFrameTime) {
    auto& fps = engine::Node::Create("Fps").AddComponent<FPSDisplay>();
    // Four seconds of equal frames let the smoothed value settle; 1 / 0.02 gives the 50 fps in the
    // text.
    runtime.RunFrames(200, 0.02);
    EXPECT_NEAR(fps.deltaTime, 0.02f, 1e-4f);
    EXPECT_EQ(fps.Text(), "20.0 ms (50 fps  [RANK_TARGET:0])");
}

TEST_F(WidgetsTest, FpsDisplayOnTheGameManagersNodeIsSwitchedOff) {
    engine::InstallMemorySave(runtime);
    runtime.scenes().Register("Intro", [](engine::Scene&) {
        engine::Node& node = engine::Node::Create("GameManager");
        // Added ahead of the manager, so the node has no GameManager yet at this point.
        node.AddComponent<FPSDisplay>();
        node.AddComponent<GameManager>();
    });
    runtime.scenes().LoadSceneNow("Intro");
    auto& other = engine::Node::Create("Fps").AddComponent<FPSDisplay>();
    runtime.RunFrames(3, 0.02);
    const FPSDisplay& onManager = *GameManager::instance()->GetComponent<FPSDisplay>();
    EXPECT_FALSE(onManager.enabled());
    // Still zero after three frames: the display was off before it measured anything.
    EXPECT_EQ(onManager.deltaTime, 0.0f);
    EXPECT_TRUE(other.enabled()) << "a display anywhere else keeps running";
    EXPECT_GT(other.deltaTime, 0.0f);
}

}  // namespace
