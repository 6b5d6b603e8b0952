/*
 * Checks a scrolling list that reuses a small set of item nodes for a long run of indices. The
 * fixture loads a scroll node, points the list at it and supplies the item count and the fill
 * callback; each test then calls Init, scrolls or focuses, and compares the nodes with positions
 * worked out independently in CellOf. Each fixture test runs for both orientations, with the
 * parameter choosing the movement and the axis to compare. The scroll bar arithmetic is checked
 * apart from the fixture with a table of cases.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "engine/core/runtime.hpp"
#include "engine/ui/panel.hpp"
#include "engine/ui/scroll_bar.hpp"
#include "engine/ui/scroll_view.hpp"
#include "engine/ui/spring_panel.hpp"
#include "engine/ui/widget.hpp"
#include "ui/ui_list_view.hpp"

namespace {

// A 400 x 200 window of 90 x 40 items with 10 units of padding: 4 x 4 cells fit.
constexpr float kViewWidth = 400.0f;
constexpr float kViewHeight = 200.0f;
// 90 of item and 10 of padding, so four columns fill the width of 400.
constexpr float kCell = 100.0f;  // total width
// 40 of item and 10 of padding, so four rows fill the height of 200.
constexpr float kRow = 50.0f;    // total height

class ListViewTest : public ::testing::TestWithParam<bool> {
  protected:
    ListViewTest() {
        runtime.resources().RegisterPrefab("Test/ListItem", [](engine::Node& root) {
            root.AddComponent<engine::ui::Widget>().SetDimensions(90, 40);
        });
        runtime.scenes().Register("Ingame", [this](engine::Scene&) {
            engine::Node& node = engine::Node::Create("ScrollView");
            auto& panel = node.AddComponent<engine::ui::Panel>();
            panel.setClipping(engine::ui::Clipping::SoftClip);
            panel.setBaseClipRegion({0.0f, 0.0f, kViewWidth, kViewHeight});
            node.AddComponent<engine::ui::ScrollView>().movement =
                horizontal() ? engine::ui::ScrollView::Movement::Horizontal
                             : engine::ui::ScrollView::Movement::Vertical;
            scrollNode = &node;
        });
        runtime.scenes().LoadSceneNow("Ingame");
        // The list is set up only after the load, because the scene callback is what fills
        // scrollNode. Init is left to the tests, so they can change the count first.
        list.m_ScrollViewNode = scrollNode;
        list.m_ItemPrefab = "Test/ListItem";
        list.m_ItemPadding = {10.0f, 10.0f};
        list.OnGetItemCount = [this] { return count; };
        // Remembers the last index each node was filled with, which ExpectConsistent compares with
        // the index the list reports.
        list.OnUpdateItem = [this](int index, engine::Node& node) { filled[&node] = index; };
    }
    [[nodiscard]] static bool horizontal() { return GetParam(); }
    [[nodiscard]] engine::ui::Panel& panel() {
        return *scrollNode->GetComponent<engine::ui::Panel>();
    }

    /// Scrolls the content towards its end (positive) or start by `units` in one move.
    void Scroll(float units) {
        // The content moves against the scroll direction: left in a horizontal list, and up in a
        // vertical one, where y grows upwards.
        engine::ui::MovePanel(*scrollNode, horizontal() ? engine::Vector3(-units, 0.0f, 0.0f)
                                                        : engine::Vector3(0.0f, units, 0.0f));
    }
    /// Where item k sits in the scroll node.
    [[nodiscard]] engine::Vector3 CellOf(int k) const {
        // A horizontal list fills a column before starting the next, a vertical one a row. With
        // four lines each way, item 6 lands in column 1, row 2 when horizontal and in column 2,
        // row 1 when vertical.
        const int rows = list.m_rowCount;
        const int columns = list.m_columnCount;
        const int column = horizontal() ? k / rows : k % columns;
        const int row = horizontal() ? k % rows : k / columns;
        return {list.m_InitPosition.x + kCell * static_cast<float>(column),
                list.m_InitPosition.y - kRow * static_cast<float>(row), 0.0f};
    }
    /// Every node sits in its index's cell, shows (name, fill) that index, is active exactly
    /// when the index is an item, and every item whose cell meets the window has a node.
    void ExpectConsistent() {
        std::set<int> indices;
        for (const ListViewItem& item : list.GetList()) {
            const engine::Node& node = *item.m_Node;
            SCOPED_TRACE(item.m_Index);
            EXPECT_EQ(node.localPosition(), CellOf(item.m_Index));
            EXPECT_EQ(node.name(), std::to_string(item.m_Index));
            EXPECT_EQ(node.activeSelf(), item.m_Index < count);
            // Nodes beyond the last item are inactive and keep whatever they were filled with
            // before, so only real items are compared.
            if (item.m_Index < count) {
                EXPECT_EQ(filled[&node], item.m_Index);
            }
            indices.insert(item.m_Index);
        }
        EXPECT_EQ(indices.size(), list.GetList().size()) << "no index twice";
        const engine::Vector4 clip = panel().finalClipRegion();
        for (int k = 0; k < count; ++k) {
            const engine::Vector3 cell = CellOf(k);
            // Cell and window overlap when their centres are closer than half their summed sizes:
            // 0.5 * (400 + 100) = 250 across and 0.5 * (200 + 50) = 125 down. A cell exactly that
            // far away only touches the edge and needs no node.
            const bool meets = std::abs(cell.x - clip.x) < 0.5f * (clip.z + kCell) &&
                               std::abs(cell.y - clip.y) < 0.5f * (clip.w + kRow);
            if (meets) {
                EXPECT_TRUE(indices.contains(k)) << "item " << k << " is in view";
            }
        }
    }
    [[nodiscard]] int MinIndex() const {
        // Starting at the count means that an empty list, or one holding no real item, gives the
        // count itself.
        int lowest = count;
        for (const ListViewItem& item : list.GetList())
            lowest = std::min(lowest, item.m_Index);
        return lowest;
    }

    engine::Runtime runtime;
    engine::Node* scrollNode = nullptr;
    int count = 1000;
    std::map<const engine::Node*, int> filled;
    UIListView list;
};

TEST_P(ListViewTest, ALongListCreatesOnlyTheViewAndTheMarginAndKeepsIndicesWhileScrolling) {
    list.Init();
    EXPECT_EQ(list.m_MaxItemCountInView, 16);
    EXPECT_EQ(list.m_MaxItemCount, 24) << "4 x 4 in view plus 2 lines of 4";
    EXPECT_EQ(scrollNode->childCount(), 24);
    // 1000 items in lines of 4 make 250 lines. That is 25,000 units when horizontal, and 12,490
    // when vertical, where the padding after the last line is left off.
    EXPECT_EQ(list.GetContentsSize(), horizontal() ? 250 * kCell : 250 * kRow - 10.0f);
    ExpectConsistent();

    // Some steps jump much further than the six lines that have nodes: 4321 units are over 43
    // columns or 86 rows. The offset peaks at 12,172, still below the vertical limit of 12,490 -
    // 200 = 12,290, so items stay in view throughout.
    for (float step : {30.0f, 4321.0f, 55.0f, -1234.0f, 9000.0f, -7000.0f, 2.0f}) {
        Scroll(step);
        SCOPED_TRACE(step);
        ExpectConsistent();
    }
    EXPECT_EQ(scrollNode->childCount(), 24) << "nodes are reused, never added";

    // Both moves go far beyond the content, where recycling must stop and not hand out indices
    // below 0 or past the last item.
    Scroll(-100000.0f);
    EXPECT_EQ(MinIndex(), 0) << "recycling stops at the start";
    ExpectConsistent();
    Scroll(200000.0f);
    ExpectConsistent();
    EXPECT_NE(list.GetItem(count - 1), nullptr) << "recycling reaches the last item";
    EXPECT_EQ(list.GetItem(count), nullptr);
}

TEST_P(ListViewTest, FewerItemsThanTheViewHoldsHideTheRestAndStopScrolling) {
    count = 3;
    list.Init();
    // All 24 nodes are created even for 3 items; the other 21 stay inactive.
    EXPECT_EQ(scrollNode->childCount(), 24);
    int active = 0;
    for (const ListViewItem& item : list.GetList())
        active += item.m_Node->activeSelf() ? 1 : 0;
    EXPECT_EQ(active, 3);
    EXPECT_FALSE(scrollNode->GetComponent<engine::ui::ScrollView>()->enabled());
    ExpectConsistent();
}

TEST_P(ListViewTest, FocusBringsTheItemIntoViewAndStopsAtTheEnds) {
    list.Init();
    // Covers the middle, both ends and a jump back from the last item to one near the start.
    for (int index : {500, 0, 999, 37}) {
        for (bool front : {false, true}) {
            SCOPED_TRACE(testing::Message() << index << (front ? " front" : ""));
            list.SetFocus(index, front);
            // 200 frames are 4 s, time for the spring to bring the panel to rest before positions
            // are compared.
            runtime.RunFrames(200, 0.02);
            ExpectConsistent();
            const engine::Vector4 clip = panel().finalClipRegion();
            const engine::Vector3 cell = CellOf(index);
            EXPECT_LE(std::abs(cell.x - clip.x), 0.5f * clip.z);
            EXPECT_LE(std::abs(cell.y - clip.y), 0.5f * clip.w);
            // The window never passes the content's first or last line.
            const float start = horizontal() ? clip.x - 0.5f * clip.z : clip.y + 0.5f * clip.w;
            const float end = horizontal() ? clip.x + 0.5f * clip.z : clip.y - 0.5f * clip.w;
            // The first edge of the content; a horizontal list extends from it to the right and a
            // vertical one downwards, so the comparisons below swap direction. The half unit of
            // tolerance allows for where the spring stops.
            const float contentStart = list.m_InitBound;
            const float contentEnd = horizontal() ? list.m_InitBound + list.GetContentsSize()
                                                  : list.m_InitBound - list.GetContentsSize();
            if (horizontal()) {
                EXPECT_GE(start, contentStart - 0.5f);
                EXPECT_LE(end, contentEnd + 0.5f);
            } else {
                EXPECT_LE(start, contentStart + 0.5f);
                EXPECT_GE(end, contentEnd - 0.5f);
            }
        }
    }
    list.SetFocus(count);  // beyond the items: nothing
    EXPECT_FALSE(scrollNode->GetComponent<engine::ui::SpringPanel>()->enabled());
}

TEST_P(ListViewTest, InitWithoutATemplateOnlyClears) {
    // The first Init creates nodes, so that the second one has something to clear.
    list.Init();
    list.m_ItemPrefab = "Test/Missing";
    list.Init();
    EXPECT_TRUE(list.GetList().empty());
    // The list is empty at once, but the children are counted after a frame, when destroyed nodes
    // have left the tree.
    runtime.Frame(0.02);
    EXPECT_EQ(scrollNode->childCount(), 0);
}

TEST(ListViewScrollBar, ThumbFollowsTheContentAroundTheView) {
    engine::Runtime runtime;
    runtime.scenes().Register("Ingame", [](engine::Scene&) {});
    runtime.scenes().LoadSceneNow("Ingame");
    auto& bar = engine::Node::Create("Bar").AddComponent<engine::ui::ScrollBar>();
    // The first two numbers are the lengths hidden before and after the view, so before + view +
    // after = content. The value is the share hidden before, 400 / (400 + 400) = 0.5, and inverted
    // bars show 1 minus that. The bar size is view / content, 200 / 1000 = 0.2. Negative lengths
    // mean that the content leaves room on both sides.
    struct Case {
        float min, max, content, view;
        bool inverted;
        float value, barSize;
    };
    const Case cases[] = {
        {0, 800, 1000, 200, false, 0.0f, 0.2f},    // at the start
        {0, 800, 1000, 200, true, 1.0f, 0.2f},     // the same, vertical
        {400, 400, 1000, 200, false, 0.5f, 0.2f},  // in the middle
        {-50, -50, 100, 200, false, 0.5f, 0.99f},  // content smaller than the view
        {0, 0, 1000, 1000, false, 1.0f, 1.0f},     // nothing beyond the view
        {0, 0, 1000, 1000, true, 0.0f, 1.0f},
    };
    for (const Case& c : cases) {
        UIListView::UpdateScrollBars(bar, c.min, c.max, c.content, c.view, c.inverted);
        EXPECT_NEAR(bar.value(), c.value, 1e-5f) << c.min << " " << c.max << " " << c.inverted;
        EXPECT_NEAR(bar.barSize(), c.barSize, 1e-5f) << c.min << " " << c.max;
    }
}

// The parameter is true for horizontal, and the suffix names the orientation in the test output.
INSTANTIATE_TEST_SUITE_P(Orientations, ListViewTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Horizontal" : "Vertical"; });

}  // namespace
