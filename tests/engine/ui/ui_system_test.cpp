#include "engine/ui/ui_system.hpp"

#include <gtest/gtest.h>

#include "engine/core/node.hpp"
#include "engine/ui/anchor.hpp"
#include "engine/ui/root.hpp"
#include "engine/ui/widget.hpp"
#include "tests/engine/ui/ui_test_fixture.hpp"

namespace engine::ui {
namespace {

using UiSystemTest = testing::UiTest;

Anchor& AnchorAt(Node& node, Anchor::Side side) {
    Anchor& anchor = node.AddComponent<Anchor>();
    anchor.side = side;
    return anchor;
}

// A root half as many units tall as the default one: its screen edges are half as far out.
Root& AddHalfRoot(Node& node) {
    Root& half = node.AddComponent<Root>();
    half.designHeight = Root::kDesignHeight / 2;
    return half;
}

TEST_F(UiSystemTest, AnAnchorMovedToAnotherRootLaysOutAgainstIt) {
    Node& otherNode = Node::Create("Other Root");
    AddHalfRoot(otherNode);
    Node& button = rootNode->AddChild("Button");
    AnchorAt(button, Anchor::Side::TopRight);
    Frame();
    EXPECT_EQ(button.localPosition(), Vector3(640.0f, 360.0f, 0.0f));

    button.SetParent(&otherNode, false);
    Frame();
    EXPECT_EQ(button.localPosition(), Vector3(320.0f, 180.0f, 0.0f));
}

TEST_F(UiSystemTest, ARootAddedAboveAnAnchorOrDestroyedChangesWhatItLaysOutAgainst) {
    // Outside every root, an anchor follows the first one.
    Node& world = Node::Create("World");
    Node& label = world.AddChild("Label");
    AnchorAt(label, Anchor::Side::Top);
    Frame();
    EXPECT_EQ(label.localPosition().y, 360.0f);

    Root& half = AddHalfRoot(world);
    Frame();
    EXPECT_EQ(label.localPosition().y, 180.0f);

    Object::Destroy(&half);
    Frame();  // destroyed at the end of this frame
    Frame();
    EXPECT_EQ(label.localPosition().y, 360.0f);
}

TEST_F(UiSystemTest, AfterReparentingParentsStillLayOutBeforeTheirChildrenInOnePass) {
    // The badge sits at the corner of the panel, which is anchored itself; at first the badge
    // is the shallower of the two, so it is laid out first.
    Node& badge = rootNode->AddChild("Badge");
    Anchor& badgeAnchor = AnchorAt(badge, Anchor::Side::TopLeft);
    Node& holder = rootNode->AddChild("Holder");
    Node& panel = holder.AddChild("Inner").AddChild("Panel");
    Widget& panelWidget = panel.AddComponent<Widget>();
    panelWidget.SetDimensions(200, 100);
    AnchorAt(panel, Anchor::Side::Left);
    badgeAnchor.container = &panelWidget;
    ui.Layout();

    // Now the panel is the shallower: one pass places it and then the badge on its new corner.
    panel.SetParent(rootNode, false);
    badge.SetParent(&holder, false);
    ui.SetScreenSize({1440, 1080});  // 960 units across: the left edge moves in
    ui.Layout();
    EXPECT_EQ(panel.position(), Vector3(-480.0f, 0.0f, 0.0f));
    EXPECT_EQ(badge.position(), Vector3(-480.0f - 100.0f, 50.0f, 0.0f));
}

}  // namespace
}  // namespace engine::ui
