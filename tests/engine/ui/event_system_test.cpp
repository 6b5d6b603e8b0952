/*
 * Drives pointer events through the interface and checks which button gets them. Tests create
 * buttons whose clicks append their names to a shared list, queue pointer events and run frames;
 * the queue is worked through in the frame, so states are read after it. Hits depend on draw
 * order, clipping and whether a button is enabled, and a press becomes a click, a drag or nothing
 * depending on where the pointer goes. The last test sends engine input instead of queued pointers
 * to cover the whole path.
 */
#include "engine/ui/event_system.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/node.hpp"
#include "engine/input/input.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/collider2d.hpp"
#include "engine/ui/scroll_view.hpp"
#include "engine/ui/ui_builder.hpp"
#include "tests/engine/ui/ui_test_fixture.hpp"

namespace engine::ui {
namespace {

class EventSystemTest : public testing::UiTest {
  protected:
    Button& MakeButton(Node& parent, const std::string& name, Vector2 at, int depth) {
        ButtonDef def;
        def.sprite = "white";
        def.position = at;
        def.size = {200, 100};
        def.depth = depth;
        // The name is captured by copy, since the click comes long after this call's reference
        // parameter has gone.
        def.onClick = [this, name] { clicks.push_back(name); };
        return CreateButton(parent, name, def);
    }
    // Screen point of a UI point on the 1280 x 720 test screen.
    static Vector2 At(float x, float y) { return {640.0f + x, 360.0f - y}; }

    std::vector<std::string> clicks;
};

TEST_F(EventSystemTest, ClickGoesToTheTopMostCollider) {
    MakeButton(*rootNode, "low", {0, 0}, 1);
    MakeButton(*rootNode, "high", {50, 0}, 5);
    // "low" spans x -100 to 100 and "high" -50 to 150. Both cover 20, where depth 5 wins, while
    // -80 is covered by "low" alone.
    Tap(At(20, 0));
    Tap(At(-80, 0));  // only the low one is there
    EXPECT_EQ(clicks, (std::vector<std::string>{"high", "low"}));

    // A panel with a higher sorting order is above, whatever the widget depths.
    Panel& popup = CreatePanel(*rootNode, "Popup", {{0, 0}, 0, 100});
    // Depth 0 would lose to "high" at depth 5 within one panel, so a win here comes from the
    // panel's order.
    MakeButton(popup.node(), "popup", {0, 0}, 0);
    Tap(At(20, 0));
    EXPECT_EQ(clicks.back(), "popup");
    EXPECT_EQ(ui.Raycast(At(20, 0)), popup.node().children().back().get());
}

TEST_F(EventSystemTest, DisabledButtonsLetPressesThrough) {
    MakeButton(*rootNode, "below", {0, 0}, 1);
    Button& top = MakeButton(*rootNode, "top", {0, 0}, 2);
    top.setIsEnabled(false);
    EXPECT_EQ(top.state(), Button::State::Disabled);
    Tap(At(0, 0));
    EXPECT_EQ(clicks, (std::vector<std::string>{"below"}));
    // Enabling the button again gives it back its place on top without creating it anew.
    top.setIsEnabled(true);
    Tap(At(0, 0));
    EXPECT_EQ(clicks.back(), "top");
}

TEST_F(EventSystemTest, ClippedAwayWidgetsAreNotHit) {
    MakeButton(*rootNode, "background", {300, 0}, 0);
    // The clip window is 400 wide around the centre, so x runs from -200 to 200. Of "cut" just 150
    // to 200 is left, which includes 180 but not 300.
    Panel& list = CreatePanel(*rootNode, "List", {{0, 0}, 1, 0, {0, 0, 400, 200}});
    MakeButton(list.node(), "inside", {0, 0}, 0);
    MakeButton(list.node(), "cut", {250, 0}, 0);  // 150..350: mostly outside the window
    Tap(At(0, 0));
    Tap(At(180, 0));  // the visible part of "cut"
    Tap(At(300, 0));  // its hidden part: the press reaches what is shown there
    EXPECT_EQ(clicks, (std::vector<std::string>{"inside", "cut", "background"}));
}

TEST_F(EventSystemTest, PressReleaseAndClickNeedTheSameNode) {
    Button& button = MakeButton(*rootNode, "a", {0, 0}, 0);
    // The last value is the pointer's id; presses are tracked per id, so pressed(3) below asks for
    // this one.
    ui.QueuePointer({At(0, 0), PointerPhase::Began, 3});
    Frame();
    EXPECT_EQ(button.state(), Button::State::Pressed);
    EXPECT_EQ(ui.events().pressed(3), &button.node());
    // Releasing away from the button is no click (no drag handler takes over, either).
    ui.QueuePointer({At(400, 0), PointerPhase::Moved, 3});
    // Move and release are queued for one frame and handled in order, so the release is already
    // judged at the new place.
    ui.QueuePointer({At(400, 0), PointerPhase::Ended, 3});
    Frame();
    EXPECT_TRUE(clicks.empty());
    EXPECT_NE(button.state(), Button::State::Pressed);
    // A canceled touch never clicks.
    ui.QueuePointer({At(0, 0), PointerPhase::Began, 3});
    ui.QueuePointer({At(0, 0), PointerPhase::Canceled, 3});
    Frame();
    EXPECT_TRUE(clicks.empty());
}

TEST_F(EventSystemTest, DraggingInAScrollViewScrollsInsteadOfClicking) {
    Panel& list = CreatePanel(*rootNode, "List", {{0, 0}, 0, 0, {0, 0, 400, 200}});
    ScrollView& scroll = list.node().AddComponent<ScrollView>();
    // Five buttons of width 200 in steps of 220 span 1080 units, far more than the 400 of the
    // window, so there is something to scroll.
    for (int i = 0; i < 5; ++i)
        MakeButton(list.node(), "item" + std::to_string(i), {i * 220.0f - 100.0f, 0}, 0);
    Frame();
    ui.QueuePointer({At(0, 0), PointerPhase::Began, 2});
    Frame();
    ui.QueuePointer({At(-5, 0), PointerPhase::Moved, 2});
    Frame();
    EXPECT_FALSE(ui.events().isDragging(2)) << "within the threshold it is still a press";
    ui.QueuePointer({At(-60, 0), PointerPhase::Moved, 2});
    Frame();
    EXPECT_TRUE(ui.events().isDragging(2));
    // The first 5 units, held back while it was still a press, are made up for once dragging
    // starts: the list is at -60, not -55.
    EXPECT_NEAR(list.node().localPosition().x, -60.0f, 1e-3f) << "the whole travel is applied";
    ui.QueuePointer({At(-60, 0), PointerPhase::Ended, 2});
    Frame();
    EXPECT_TRUE(clicks.empty());
    EXPECT_EQ(scroll.isDragging(), false);
}

TEST_F(EventSystemTest, HoverTintsAndFingersAreIndependent) {
    Button& a = MakeButton(*rootNode, "a", {-300, 0}, 0);
    Button& b = MakeButton(*rootNode, "b", {300, 0}, 0);
    a.hoverTint = {0.9f, 0.9f, 0.9f, 1.0f};
    ui.QueuePointer({At(-300, 0), PointerPhase::Hover, 1});
    Frame();
    EXPECT_EQ(a.state(), Button::State::Hover);
    EXPECT_EQ(ui.events().hovered(), &a.node());
    // No button lies at this point, so the hover has to end.
    ui.QueuePointer({At(0, 300), PointerPhase::Hover, 1});
    Frame();
    EXPECT_EQ(a.state(), Button::State::Normal);

    ui.QueuePointer({At(-300, 0), PointerPhase::Began, 4});
    ui.QueuePointer({At(300, 0), PointerPhase::Began, 5});
    // Finger 5 goes down and up within one frame and still clicks, while finger 4 stays down on
    // the other button.
    ui.QueuePointer({At(300, 0), PointerPhase::Ended, 5});
    Frame();
    EXPECT_EQ(clicks, (std::vector<std::string>{"b"}));
    EXPECT_EQ(a.state(), Button::State::Pressed);
    ui.QueuePointer({At(-300, 0), PointerPhase::Ended, 4});
    Frame();
    EXPECT_EQ(clicks, (std::vector<std::string>{"b", "a"}));
    EXPECT_EQ(b.state(), Button::State::Normal);
}

TEST_F(EventSystemTest, PressedTintEasesOnRealTimeAndReturns) {
    Button& button = MakeButton(*rootNode, "a", {0, 0}, 0);
    Sprite& sprite = *button.node().GetComponent<Sprite>();
    // The tint multiplies this colour: 1.0 * 0.78 = 0.78 for red and 0.5 * 0.78 = 0.39 for green.
    sprite.setColor({1.0f, 0.5f, 0.0f, 0.8f});
    ui.QueuePointer({At(0, 0), PointerPhase::Began, 2});
    // The tint and the scale ease over time, so several frames pass before the end values are
    // compared.
    Frames(10);
    EXPECT_NEAR(sprite.color().r, 0.78f, 1e-3f);
    EXPECT_NEAR(sprite.color().g, 0.39f, 1e-3f);
    EXPECT_FLOAT_EQ(sprite.color().a, 0.8f) << "alpha is the screen's to set";
    EXPECT_NEAR(button.node().localScale().x, 0.95f, 1e-4f);
    ui.QueuePointer({At(0, 0), PointerPhase::Ended, 2});
    Frames(10);
    // An exact comparison: the colour must return to the one set above, with no remainder from the
    // easing.
    EXPECT_EQ(sprite.color(), (Color{1.0f, 0.5f, 0.0f, 0.8f}));
    EXPECT_FLOAT_EQ(button.node().localScale().x, 1.0f);
}

TEST_F(EventSystemTest, TouchesAndTheMouseFromEngineInputReachTheInterface) {
    InputState& input = InstallInput(runtime);
    MakeButton(*rootNode, "a", {-300, 0}, 0);
    MakeButton(*rootNode, "b", {300, 0}, 0);
    using Type = InputEvent::Type;
    // The key is filled in just to reach the position behind it; no keyboard event is pushed in
    // this test.
    input.Push({Type::MouseMove, 0, Key::Escape, At(-300, 0)});
    input.Push({Type::MouseDown, 0, Key::Escape, At(-300, 0)});
    Frame();
    input.Push({Type::MouseUp, 0, Key::Escape, At(-300, 0)});
    Frame();
    // Touches carry their own id, here 7, which has to match between down and up.
    input.Push({Type::TouchDown, 7, Key::Escape, At(300, 0)});
    Frame();
    input.Push({Type::TouchUp, 7, Key::Escape, At(300, 0)});
    Frame();
    EXPECT_EQ(clicks, (std::vector<std::string>{"a", "b"}));
}

}  // namespace
}  // namespace engine::ui
