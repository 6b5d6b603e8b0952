/*
 * Checks how a grid places its child nodes in cells. The tests build a node with a grid and plain
 * children, pack it directly or by a flag that the next frame picks up, and compare the children's
 * local positions. Hidden children take no cell, and the pivot moves the block of cells relative
 * to the node.
 */
#include "engine/ui/grid.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/node.hpp"
#include "tests/engine/ui/ui_test_fixture.hpp"

namespace engine::ui {
namespace {

using GridTest = testing::UiTest;

// Lists the shown children in child order, which is also cell order. Building a Vector2 from the
// local position drops z.
std::vector<Vector2> Positions(const Node& grid) {
    std::vector<Vector2> out;
    for (const auto& child : grid.children()) {
        if (child->activeSelf())
            out.emplace_back(child->localPosition());
    }
    return out;
}

TEST_F(GridTest, RepackClosesTheGapsOfHiddenChildren) {
    Node& node = rootNode->AddChild("Grid");
    Grid& grid = node.AddComponent<Grid>();
    grid.cellWidth = 100.0f;
    grid.cellHeight = 50.0f;
    grid.maxPerLine = 2;
    for (int i = 0; i < 5; ++i)
        node.AddChild("cell");
    node.GetChild(1)->SetActive(false);
    node.GetChild(3)->SetActive(false);
    grid.Reposition();
    // Children 0, 2 and 4 are left. With two per line they take (0, 0), (100, 0) and then the next
    // row at y = -50.
    EXPECT_EQ(Positions(node), (std::vector<Vector2>{{0, 0}, {100, 0}, {0, -50}}));
    // The hidden ones keep their old places until they show again.
    node.GetChild(1)->SetActive(true);
    grid.Reposition();
    // Child 1 comes back between 0 and 2, so the later ones each move on by one cell; child 4 goes
    // from (0, -50) to (100, -50).
    EXPECT_EQ(Positions(node), (std::vector<Vector2>{{0, 0}, {100, 0}, {0, -50}, {100, -50}}));
}

TEST_F(GridTest, PivotAndArrangementPlaceTheBlock) {
    // Three cells span two steps, 200 across or 80 down. The pivot shifts the block by that span:
    // Center moves it left by 100, TopRight by 200, and Bottom moves it up by 80.
    struct Case {
        Grid::Arrangement arrangement;
        Pivot pivot;
        std::vector<Vector2> expected;
    };
    const std::vector<Case> cases{
        // A centred row of three: the middle cell sits on the node.
        {Grid::Arrangement::Horizontal, Pivot::Center, {{-100, 0}, {0, 0}, {100, 0}}},
        // Right-aligned: the last cell on the node (the header's shortcut buttons).
        {Grid::Arrangement::Horizontal, Pivot::TopRight, {{-200, 0}, {-100, 0}, {0, 0}}},
        {Grid::Arrangement::Vertical, Pivot::TopLeft, {{0, 0}, {0, -40}, {0, -80}}},
        {Grid::Arrangement::Vertical, Pivot::Bottom, {{0, 80}, {0, 40}, {0, 0}}},
    };
    for (const Case& c : cases) {
        Node& node = rootNode->AddChild("Grid");
        Grid& grid = node.AddComponent<Grid>();
        grid.arrangement = c.arrangement;
        grid.pivot = c.pivot;
        grid.cellWidth = 100.0f;
        grid.cellHeight = 40.0f;
        for (int i = 0; i < 3; ++i)
            node.AddChild("cell");
        grid.Reposition();
        // The pivot is printed as a number to tell which case failed.
        EXPECT_EQ(Positions(node), c.expected) << static_cast<int>(c.pivot);
    }
}

TEST_F(GridTest, RepositionNowPacksInTheNextLayoutPass) {
    Node& node = rootNode->AddChild("Grid");
    Grid& grid = node.AddComponent<Grid>();
    grid.cellWidth = 10.0f;
    node.AddChild("a");
    node.AddChild("b");
    int packs = 0;
    grid.onReposition = [&] { ++packs; };
    // Setting the flag moves nothing yet; the frame packs, calls onReposition and clears the
    // request, so the second frame leaves the count at 1.
    grid.repositionNow = true;
    Frame();
    EXPECT_EQ(packs, 1);
    EXPECT_EQ(node.GetChild(1)->localPosition().x, 10.0f);
    Frame();
    EXPECT_EQ(packs, 1) << "packing happens only when asked for";
}

}  // namespace
}  // namespace engine::ui
