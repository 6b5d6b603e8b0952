/*
 * Checks where anchored nodes land after layout, in UI units whose origin is the middle of the
 * screen and whose y axis points up. Tests put nodes with an Anchor under the fixture's root,
 * choose a screen size or a container widget, run at least one Frame so that layout happens, and
 * then read positions and widths back. The later tests let an anchor settle over quiet frames,
 * change something it depends on and expect the next frame to place the node again.
 */
#include "engine/ui/anchor.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/node.hpp"
#include "engine/ui/widget.hpp"
#include "tests/engine/ui/ui_test_fixture.hpp"

namespace engine::ui {
namespace {

using AnchorTest = testing::UiTest;

struct Screen {
    const char* name;
    Vector2 pixels;
    float visibleWidth;  // UI units across
};

// The expected width is pixels.x / (pixels.y / 720): 1440 x 1080 has a scale of 1.5 and shows 1440
// / 1.5 = 960 units, while 2520 x 1080 shows 1680. The visible height is 720 units for all four,
// so only the side edges move.
const std::vector<Screen> kScreens{
    {"4:3", {1440, 1080}, 960},
    {"16:9", {1280, 720}, 1280},
    {"19.5:9", {2340, 1080}, 1560},
    {"21:9", {2520, 1080}, 1680},
};

TEST_F(AnchorTest, CornersAndEdgesHoldAtEveryAspectRatio) {
    Node& corner = rootNode->AddChild("PauseButton");
    Anchor& cornerAnchor = corner.AddComponent<Anchor>();
    cornerAnchor.side = Anchor::Side::TopRight;
    // The offset is in UI units, and negative values lead inwards from the top right corner. At
    // 16:9 the button lands at (640 - 40, 360 - 30) = (600, 330).
    cornerAnchor.pixelOffset = {-40.0f, -30.0f};

    Node& footer = rootNode->AddChild("Footer");
    Widget& footerWidget = footer.AddComponent<Widget>();
    // With this pivot the node's position is on the widget's lower edge, so the footer is expected
    // at y = -360 exactly, whatever its height.
    footerWidget.setPivot(Pivot::Bottom);
    footerWidget.setHeight(90);
    Anchor& footerAnchor = footer.AddComponent<Anchor>();
    footerAnchor.side = Anchor::Side::Bottom;
    footerAnchor.stretch = Anchor::Stretch::Horizontal;

    for (const Screen& screen : kScreens) {
        // The same nodes live through all the screens, so each size after the first also tests
        // that existing anchors adapt.
        ui.SetScreenSize(screen.pixels);
        Frame();
        SCOPED_TRACE(screen.name);
        const float scale = screen.pixels.y / 720.0f;
        EXPECT_FLOAT_EQ(root->pixelScale(), scale);
        EXPECT_FLOAT_EQ(root->visibleRect().width, screen.visibleWidth);
        EXPECT_FLOAT_EQ(corner.localPosition().x, screen.visibleWidth / 2 - 40.0f);
        EXPECT_FLOAT_EQ(corner.localPosition().y, 360.0f - 30.0f);
        // On screen the button keeps the same distance from the corner, in scaled pixels.
        const Vector2 onScreen = root->UiToScreen(corner.localPosition());
        // Screen y runs down from the top, unlike UI y. At 1080 pixels high the scale is 1.5,
        // which puts the button 60 pixels from the right edge and 45 from the top.
        EXPECT_NEAR(onScreen.x, screen.pixels.x - 40.0f * scale, 1e-3f);
        EXPECT_NEAR(onScreen.y, 30.0f * scale, 1e-3f);
        EXPECT_EQ(footerWidget.width(), static_cast<int>(screen.visibleWidth));
        EXPECT_FLOAT_EQ(footer.localPosition().y, -360.0f);
    }
}

TEST_F(AnchorTest, ScreenAndUiPointsConvertBothWays) {
    ui.SetScreenSize({2560, 1440});
    Frame();
    EXPECT_FLOAT_EQ(root->pixelScale(), 2.0f);
    // This local hides the fixture's ui from here on, so the screen size has to be set before it.
    const Vector3 ui(-300.0f, 200.0f, 0.0f);
    const Vector2 screen = root->UiToScreen(ui);
    // Half the screen plus the point times the scale of 2, with y flipped: (1280 - 600, 720 - 400)
    // = (680, 320).
    EXPECT_EQ(screen, Vector2(1280 - 600, 720 - 400));
    EXPECT_EQ(root->ScreenToUi(screen), ui);
}

TEST_F(AnchorTest, MinimumWidthScalesNarrowScreensDown) {
    root->minimumWidth = 1280;
    ui.SetScreenSize({960, 720});
    Frame();
    // By height alone the scale would be 1 and only 960 units would fit across. The minimum width
    // lowers it to 960 / 1280 = 0.75, and the visible height grows to 720 / 0.75 = 960 units.
    EXPECT_FLOAT_EQ(root->pixelScale(), 0.75f);
    EXPECT_FLOAT_EQ(root->visibleRect().width, 1280.0f);
    EXPECT_FLOAT_EQ(root->visibleRect().height, 960.0f);
}

TEST_F(AnchorTest, ANarrowScreenTakesTheNarrowOffset) {
    Node& bar = rootNode->AddChild("Bar");
    Anchor& anchor = bar.AddComponent<Anchor>();
    anchor.side = Anchor::Side::Top;
    anchor.pixelOffset = {0.0f, -50.0f};
    anchor.narrowerThan = 1200.0f;
    // The narrow offset replaces the usual one and is not added to it: 1280 units across gives 360
    // - 50 = 310, while 960 is below 1200 and gives 360 - 200 = 160.
    anchor.narrowPixelOffset = {0.0f, -200.0f};
    for (const auto& [screen, y] :
         {std::pair{Vector2(1280, 720), 310.0f}, std::pair{Vector2(960, 720), 160.0f}}) {
        ui.SetScreenSize(screen);
        Frame();
        EXPECT_FLOAT_EQ(bar.position().y, y) << screen.x;
    }
}

TEST_F(AnchorTest, AnchorsToAContainerWidget) {
    Node& box = rootNode->AddChild("Box");
    box.setLocalPosition({100.0f, 50.0f, 0.0f});
    Widget& boxWidget = box.AddComponent<Widget>();
    boxWidget.SetDimensions(200, 100);
    Node& badge = rootNode->AddChild("Badge");
    Anchor& anchor = badge.AddComponent<Anchor>();
    anchor.container = &boxWidget;
    anchor.side = Anchor::Side::TopLeft;
    // The relative offset is a fraction of the container's size. The box is centred on (100, 50),
    // so its top left corner is (0, 100), and 0.25 of its 200 units moves the badge to x = 50.
    anchor.relativeOffset = {0.25f, 0.0f};
    Frame();
    EXPECT_EQ(badge.localPosition(), Vector3(0.0f + 50.0f, 100.0f, 0.0f));
}

TEST_F(AnchorTest, PutsBackANodeMovedByOtherCodeAndFollowsAMovedParent) {
    Node& holder = rootNode->AddChild("Holder");
    holder.setLocalPosition({30.0f, -20.0f, 0.0f});
    Node& button = holder.AddChild("Button");
    Anchor& anchor = button.AddComponent<Anchor>();
    anchor.side = Anchor::Side::TopRight;
    const Vector3 corner(640.0f, 360.0f, 0.0f);
    Frame();
    EXPECT_EQ(button.position(), corner);

    // Nothing the anchor is set up with changes here, only the node's own position, and the next
    // frame must still undo the move.
    button.setLocalPosition({0.0f, 0.0f, 0.0f});
    Frame();
    EXPECT_EQ(button.position(), corner);

    holder.setLocalPosition({-100.0f, 40.0f, 0.0f});
    Frame();
    EXPECT_EQ(button.position(), corner);
    // The world position stays on the corner, so the local one has to make up for the parent: 640
    // + 100 = 740 and 360 - 40 = 320.
    EXPECT_EQ(button.localPosition(), Vector3(740.0f, 320.0f, 0.0f));
}

// A settled anchor must place its node again whenever anything it reads changes, exactly where a
// new anchor would: each case changes one input after some quiet frames.
TEST_F(AnchorTest, ASettledAnchorFollowsEachChangeOfWhatItReads) {
    struct Setup {
        Node* holder;
        Widget* box;
        Node* badge;
        Widget* badgeWidget;
        Anchor* anchor;
    };
    // Builds one separate arrangement per call. The badge hangs under the holder while its
    // container is a sibling of the holder, so moving the parent and moving the container are
    // independent inputs.
    const auto build = [this](const std::string& name) {
        Node& holder = rootNode->AddChild(name + "Holder");
        holder.setLocalPosition({-20.0f, 10.0f, 0.0f});
        Node& boxNode = rootNode->AddChild(name + "Box");
        boxNode.setLocalPosition({100.0f, 50.0f, 0.0f});
        Widget& box = boxNode.AddComponent<Widget>();
        box.SetDimensions(200, 100);
        Node& badge = holder.AddChild(name + "Badge");
        Widget& badgeWidget = badge.AddComponent<Widget>();
        badgeWidget.SetDimensions(10, 10);
        Anchor& anchor = badge.AddComponent<Anchor>();
        anchor.container = &box;
        anchor.side = Anchor::Side::TopLeft;
        anchor.stretch = Anchor::Stretch::Horizontal;
        return Setup{&holder, &box, &badge, &badgeWidget, &anchor};
    };
    struct Case {
        const char* name;
        std::function<void(Setup&)> change;
    };
    const std::vector<Case> cases{
        {"container moved",
         [](Setup& s) {
             s.box->node().setLocalPosition({-60.0f, 5.0f, 0.0f});
         }},
        {"container resized", [](Setup& s) { s.box->SetDimensions(320, 40); }},
        {"container re-pivoted", [](Setup& s) { s.box->setPivot(Pivot::TopRight); }},
        {"container's parent scaled",
         [this](Setup&) {
             rootNode->setLocalScale({1.5f, 1.5f, 1.0f});
         }},
        {"parent moved",
         [](Setup& s) {
             s.holder->setLocalPosition({7.0f, -3.0f, 0.0f});
         }},
        {"parent moved twice unread",
         [](Setup& s) {
             // Two moves with no position read in between, so a change must be noticed even when
             // the first one was never picked up.
             s.holder->setLocalPosition({1.0f, 1.0f, 0.0f});
             s.holder->setLocalPosition({9.0f, 4.0f, 0.0f});
         }},
        {"node moved by other code",
         [](Setup& s) {
             s.badge->setLocalPosition({0.0f, 0.0f, 3.0f});
         }},
        {"stretched widget resized", [](Setup& s) { s.badgeWidget->setWidth(5); }},
        {"side", [](Setup& s) { s.anchor->side = Anchor::Side::Right; }},
        {"pixel offset",
         [](Setup& s) {
             s.anchor->pixelOffset = {4.0f, -8.0f};
         }},
        {"relative offset",
         [](Setup& s) {
             s.anchor->relativeOffset = {0.5f, 0.25f};
         }},
        {"narrow offset",
         [](Setup& s) {
             s.anchor->narrowerThan = 250.0f;
             s.anchor->narrowPixelOffset = {0.0f, 30.0f};
         }},
        {"stretch padding",
         [](Setup& s) {
             s.anchor->stretchPadding = {-20.0f, 0.0f};
         }},
        {"to the screen", [](Setup& s) { s.anchor->container = nullptr; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One case scales the shared root node, and destroying that case's nodes does not undo it,
        // so every case starts by resetting the scale.
        rootNode->setLocalScale({1.0f, 1.0f, 1.0f});
        Setup settled = build(std::string(c.name) + "Settled");
        Frames(3);
        c.change(settled);
        Frame();
        // The fresh copy gets the same change before its first frame, so its anchor has no earlier
        // placement to reuse. Its result serves as the expected value, which spares working out
        // numbers for every case.
        Setup fresh = build(std::string(c.name) + "Fresh");
        c.change(fresh);
        Frame();
        EXPECT_EQ(settled.badge->position(), fresh.badge->position());
        EXPECT_EQ(settled.badgeWidget->width(), fresh.badgeWidget->width());
        Object::Destroy(settled.holder);
        Object::Destroy(&settled.box->node());
        Object::Destroy(fresh.holder);
        Object::Destroy(&fresh.box->node());
        // Lets the destroyed nodes go before the next case builds its own.
        Frame();
    }
}

TEST_F(AnchorTest, AScreenSizeChangeMovesASettledAnchor) {
    Node& corner = rootNode->AddChild("Corner");
    Anchor& anchor = corner.AddComponent<Anchor>();
    anchor.side = Anchor::Side::TopRight;
    Frames(3);
    ui.SetScreenSize({2520, 1080});
    Frame();
    EXPECT_FLOAT_EQ(corner.localPosition().x, 1680.0f / 2);
}

}  // namespace
}  // namespace engine::ui
