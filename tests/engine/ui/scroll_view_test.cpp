/*
 * Drives a scroll view with queued pointer events and whole frames, then reads where the content
 * ends up. Scrolling moves the panel's node and shifts its clip offset the opposite way, so X()
 * measures the content while the window stays put on screen. The tests share one strip of items,
 * and moves made by dragging, by drag amount, by the bar or by centring are all checked against
 * those item positions.
 */
#include "engine/ui/scroll_view.hpp"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/node.hpp"
#include "engine/ui/center_on_child.hpp"
#include "engine/ui/collider2d.hpp"
#include "engine/ui/scroll_bar.hpp"
#include "engine/ui/spring_panel.hpp"
#include "engine/ui/ui_builder.hpp"
#include "tests/engine/ui/ui_test_fixture.hpp"

namespace engine::ui {
namespace {

// A horizontal strip: a 400 x 200 window (soft edges of 4) over ten 200-unit items, 220 apart.
class ScrollViewTest : public testing::UiTest {
  protected:
    // Item i is centred at -100 + 220 * i, so item 0 spans -200 to 0 and item 9 spans 1780 to
    // 1980, which makes 2180 units of content.
    ScrollViewTest() {
        panel = &CreatePanel(*rootNode, "List", {{0, 0}, 0, 0, {0, 0, 400, 200}, {4, 4}});
        scroll = &panel->node().AddComponent<ScrollView>();
        for (int i = 0; i < 10; ++i) {
            Sprite& item = CreateSprite(panel->node(), std::to_string(i),
                                        {"white", {-100.0f + 220.0f * i, 0}, {200, 180}});
            item.node().AddComponent<BoxCollider2D>();
        }
        Frame();
    }
    float X() const { return panel->node().localPosition().x; }
    // Presses mid-screen and moves by `step` screen pixels a frame for `frames` frames.
    void Hold(float step, int frames) {
        // One screen pixel is one unit on this screen, so the content can follow a step by the
        // same number. The press and each move get a frame of their own.
        finger_ = Vector2(640.0f, 360.0f);
        ui.QueuePointer({finger_, PointerPhase::Began, 2});
        Frame();
        for (int i = 0; i < frames; ++i) {
            finger_.x += step;
            ui.QueuePointer({finger_, PointerPhase::Moved, 2});
            Frame();
        }
    }
    void Release() {
        // Ends at the position Hold last reached, which finger_ carries over, so Hold must run
        // first.
        ui.QueuePointer({finger_, PointerPhase::Ended, 2});
        Frame();
    }
    void Drag(float step, int frames) {
        Hold(step, frames);
        Release();
    }
    int DrawnItems() {
        ui.Draw();
        // Each drawn item is one quad of four vertices. Counting the first batch is enough because
        // the items share an atlas and a clip window.
        return ui.batch().batches().empty()
                   ? 0
                   : static_cast<int>(ui.batch().batches()[0].vertices.size() / 4);
    }

    Panel* panel = nullptr;
    ScrollView* scroll = nullptr;

  private:
    Vector2 finger_{0.0f};
};

TEST_F(ScrollViewTest, AFlickCoastsOnAndComesToRest) {
    Hold(-30.0f, 4);
    EXPECT_NEAR(X(), -120.0f, 1e-3f) << "the content follows the finger";
    Release();
    const float released = X();
    EXPECT_LT(released, -120.0f) << "coasting begins in the frame of the release";
    EXPECT_LT(scroll->velocity().x, -200.0f);
    Frame();
    const float next = X();
    EXPECT_LT(next, released) << "keeps moving after the finger is gone";
    Frames(10);
    EXPECT_LT(X() - next, next - released) << "no faster than it was";
    // Three seconds of frames, after which the velocity must be exactly zero, not just small.
    Frames(180);
    EXPECT_EQ(scroll->velocity(), Vector2(0.0f));
    EXPECT_LT(X(), released - 100.0f);
    const float rest = X();
    Frames(10);
    EXPECT_FLOAT_EQ(X(), rest);
    EXPECT_FLOAT_EQ(panel->clipOffset().x, -rest) << "the window stays where it is";
}

TEST_F(ScrollViewTest, PulledPastTheStartItResistsThenSpringsBack) {
    Hold(60.0f, 3);
    // 60 units freely, then the content is out of bounds and follows at half speed.
    EXPECT_NEAR(X(), 60.0f + 30.0f + 30.0f, 1e-3f);
    Release();
    EXPECT_EQ(scroll->velocity(), Vector2(0.0f)) << "no coasting out of bounds";
    EXPECT_LT(X(), 120.0f) << "springing back";
    Frames(90);
    // At rest the first item's edge sits just inside the soft edge of the window.
    EXPECT_NEAR(X(), 4.0f, 0.02f);
    // The spring stays attached to the panel after it arrives and switches itself off.
    EXPECT_FALSE(panel->node().GetComponent<SpringPanel>()->enabled());
}

TEST_F(ScrollViewTest, DragAmountShowsEitherEndAndTheBarFollows) {
    Node& barNode = rootNode->AddChild("Bar");
    Sprite& track = barNode.AddComponent<Sprite>();
    track.setSpriteName("white");
    track.SetDimensions(400, 12);
    ScrollBar& bar = barNode.AddComponent<ScrollBar>();
    bar.direction = ScrollBar::Direction::Horizontal;
    Sprite& thumb = CreateSprite(barNode, "Thumb", {"white", {0, 0}, {10, 8}});
    bar.foreground = &thumb;
    // Linked before the first move, because the bar is read straight after SetDragAmount with no
    // frame between.
    scroll->horizontalScrollBar = &bar;

    scroll->SetDragAmount(1.0f, 0.0f);
    // The last item's right edge (1980) at the window's right edge less the softness.
    EXPECT_NEAR(panel->clipRect().x + panel->clipRect().width, 1980.0f + 4.0f, 1e-3f);
    EXPECT_NEAR(bar.value(), 1.0f, 1e-3f);
    // Window width over content width, with the softness left out.
    EXPECT_NEAR(bar.barSize(), 400.0f / 2180.0f, 1e-3f);
    EXPECT_NEAR(thumb.node().localPosition().x, 200.0f - 2.0f - thumb.width() / 2.0f, 0.5f);
    scroll->ResetPosition();
    EXPECT_NEAR(X(), 4.0f, 1e-3f);
    EXPECT_NEAR(bar.value(), 0.0f, 1e-3f);
    // Moving the bar moves the content.
    bar.setValue(0.5f);
    EXPECT_NEAR(scroll->dragAmount().x, 0.5f, 1e-3f);
}

TEST_F(ScrollViewTest, ScrolledOutItemsAreNotDrawn) {
    EXPECT_EQ(DrawnItems(), 2) << "items 0 and 1 show in the window";
    scroll->SetDragAmount(1.0f, 0.0f);
    // The window now spans 1584 to 1984: item 7 ends at 1540 and is out, item 8 ends at 1760 and
    // is partly in.
    EXPECT_EQ(DrawnItems(), 2) << "items 8 and 9";
    // 100 pixels right of the centre is content x 1884, inside item 9.
    EXPECT_EQ(ui.Raycast({640.0f + 100.0f, 360.0f}), panel->node().GetChild(9));
    EXPECT_EQ(ui.Raycast({640.0f + 400.0f, 360.0f}), nullptr) << "outside the window";
}

TEST_F(ScrollViewTest, CentreOnChildSnapsToTheNearestItem) {
    CenterOnChild& center = panel->node().AddComponent<CenterOnChild>();
    Node* centred = nullptr;
    center.onCenter = [&](Node& child) { centred = &child; };
    Frame();
    scroll->MoveRelative({-500.0f, 0.0f, 0.0f});  // the window centre is now at x 500
    // Items 2 and 3 lie 160 and 60 units away. The callback runs inside this call, so no frame is
    // needed before the check.
    center.Recenter();
    EXPECT_EQ(centred, panel->node().GetChild(3)) << "item 3 at 560 is nearest to 500";
    Frames(120);
    EXPECT_NEAR(panel->finalClipRegion().x, 560.0f, 0.05f);
    EXPECT_EQ(center.centeredObject(), panel->node().GetChild(3));
}

TEST_F(ScrollViewTest, DisabledOrFittingContentDoesNotScroll) {
    scroll->setEnabled(false);
    Drag(-40.0f, 3);
    EXPECT_FLOAT_EQ(X(), 0.0f);
    scroll->setEnabled(true);
    scroll->disableDragIfFits = true;
    // Leaves item 0 alone, 200 units wide in a 400-unit window; inactive items do not count
    // towards the content's size.
    for (int i = 1; i < 10; ++i)
        panel->node().GetChild(i)->SetActive(false);
    EXPECT_FALSE(scroll->shouldMove());
    Drag(-40.0f, 3);
    EXPECT_FLOAT_EQ(X(), 0.0f);
}

}  // namespace
}  // namespace engine::ui
