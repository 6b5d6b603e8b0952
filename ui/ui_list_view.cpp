/*
 * Shows a long list with a fixed pool of item nodes. Init measures one item, derives the grid from
 * the panel's size and creates the pool; Reset numbers and places it from the start. When the
 * panel's clip moves, OnMove lets Update carry whole lines from one end of the pool to the other
 * and refill them. All of this relies on m_listItem staying in index order, lowest at the front,
 * so only Reset and RecycleLine may renumber it.
 */
#include "ui/ui_list_view.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/runtime.hpp"
#include "engine/ui/panel.hpp"
#include "engine/ui/scroll_bar.hpp"
#include "engine/ui/scroll_view.hpp"
#include "engine/ui/spring_panel.hpp"
#include "engine/ui/widget_bounds.hpp"

namespace {

constexpr float kFocusSpringStrength = 8.0f;

// Rounds half to even, as the layout's line counts are rounded.
int RoundToInt(float value) {
    return static_cast<int>(std::nearbyint(value));
}

int CeilDiv(int a, int b) {
    // Rounds up, so a part-filled line counts: 7 items in lines of 3 need 3 lines. A divisor of 0
    // gives 0.
    return b > 0 ? (a + b - 1) / b : 0;
}

}  // namespace

UIListView::~UIListView() {
    Unhook();
}

// The panel's callback captures this list by raw pointer, so it has to go before the list is
// destroyed or Init looks up another panel.
void UIListView::Unhook() {
    if (m_Panel)
        m_Panel->onClipMove = nullptr;
}

void UIListView::Clear() {
    for (ListViewItem& item : m_listItem)
        engine::Object::Destroy(item.m_Node.get());
    m_listItem.clear();
}

engine::Node* UIListView::CreateItemNode(int index) {
    engine::Node* node = engine::Instantiate(m_ItemPrefab, m_ScrollViewNode.get());
    // Appending keeps the pool in index order. A node that could not be created gets no entry, so
    // the pool can be smaller than m_MaxItemCount.
    if (node)
        m_listItem.push_back({index, node});
    return node;
}

void UIListView::Init() {
    // Both run before the checks, so an Init that gives up leaves no old items and no callback on
    // the former panel.
    Clear();
    Unhook();
    if (!m_ScrollViewNode || m_ItemPrefab.empty())
        return;
    m_ScrollView = m_ScrollViewNode->GetComponent<engine::ui::ScrollView>();
    m_Panel = m_ScrollViewNode->GetComponent<engine::ui::Panel>();
    if (!m_ScrollView || !m_Panel)
        return;
    m_Panel->onClipMove = [this](engine::ui::Panel& panel) { OnMove(panel); };

    // The first item node doubles as the template that is measured.
    engine::Node* first = CreateItemNode(0);
    if (!first)
        return;
    // Stays hidden while it is measured; Reset shows it if the list has an entry for it.
    first->SetActive(false);
    const engine::Vector4 clip = m_Panel->baseClipRegion();
    const float viewWidth = clip.z;
    const float viewHeight = clip.w;
    m_ItemSize = engine::ui::CalculateRelativeWidgetBounds(*first, *first, true).size();
    m_TotalItemSize = engine::Vector3(m_ItemSize + m_ItemPadding, 0.0f);
    const float totalWidth = m_TotalItemSize.x;
    const float totalHeight = m_TotalItemSize.y;
    if (totalWidth <= 0.0f || totalHeight <= 0.0f) {
        Clear();  // a template without widgets has no size to lay out by
        return;
    }

    // At least one line each way: an item larger than the view would otherwise leave no grid.
    m_columnCount = std::max(1, RoundToInt(viewWidth / totalWidth));
    // A view 450 high with cells of 100 gives 4.5, which rounds to 4 rows.
    m_rowCount = std::max(1, RoundToInt(viewHeight / totalHeight));
    m_MaxItemCountInView = m_rowCount * m_columnCount;
    m_bHorizontal = m_ScrollView->movement == engine::ui::ScrollView::Movement::Horizontal;
    if (m_bHorizontal) {
        // Spare lines are added along the scrolling axis only, after m_MaxItemCountInView was
        // taken, so that lines outside the view are available for recycling.
        m_columnCount += m_AddRowORColumn;
        // Positions are item centres measured from the middle of the view. Across the scrolling
        // axis the lines are centred: 3 rows of 100 sit at 100, 0 and -100.
        m_InitPosition = {0.5f * totalWidth - 0.5f * viewWidth,
                          0.5f * totalHeight * static_cast<float>(m_rowCount - 1), 0.0f};
        m_InitBound = -0.5f * (viewWidth + m_ItemPadding.x);
    } else {
        m_rowCount += m_AddRowORColumn;
        m_InitPosition = {-0.5f * totalWidth * static_cast<float>(m_columnCount - 1),
                          0.5f * viewHeight - 0.5f * totalHeight, 0.0f};
        // The top edge of the first item. With a view of 400, items of 90 and padding 10, its
        // centre is at 150 and its top at 195, which is 0.5 * (400 - 10).
        m_InitBound = 0.5f * (viewHeight - m_ItemPadding.y);
    }
    // The extents cover the whole pool, spare lines included. The full one is how far a recycled
    // line jumps, the half one how far a line may drift from the view's centre.
    m_ExtentX2 = totalWidth * static_cast<float>(m_columnCount);
    m_ExtentY2 = totalHeight * static_cast<float>(m_rowCount);
    m_MaxItemCount = m_rowCount * m_columnCount;
    m_ExtentX = 0.5f * m_ExtentX2;
    m_ExtentY = 0.5f * m_ExtentY2;

    // Starts at 1 because the measured template already serves as item 0.
    for (int index = 1; index < m_MaxItemCount; ++index)
        CreateItemNode(index);
    Reset();
}

void UIListView::Fill(ListViewItem& item) {
    engine::Node* node = item.m_Node.get();
    if (!node)
        return;
    node->setName(std::to_string(item.m_Index));
    // A node past the end is hidden but keeps its index, so a later Refresh can show it once the
    // list has grown.
    if (item.m_Index >= ItemCount()) {
        node->SetActive(false);
        return;
    }
    // Runs before the node is activated, so the item has its content when it appears.
    if (OnUpdateItem)
        OnUpdateItem(item.m_Index, *node);
    node->SetActive(true);
}

void UIListView::Reset() {
    if (!m_Panel || !m_ScrollView)
        return;
    int k = 0;
    for (ListViewItem& item : m_listItem) {
        // Renumbers from the front, whatever recycling did to the indices before.
        item.m_Index = k;
        Fill(item);
        // Horizontal lists fill column by column: with 3 rows, item 4 lands in row 1, column 1.
        // Vertical ones fill row by row: with 3 columns, item 5 lands in row 1, column 2.
        const int row = m_bHorizontal ? k % m_rowCount : k / m_columnCount;
        const int column = m_bHorizontal ? k / m_rowCount : k % m_columnCount;
        if (item.m_Node) {
            item.m_Node->setLocalPosition(
                {m_InitPosition.x + m_TotalItemSize.x * static_cast<float>(column),
                 m_InitPosition.y - m_TotalItemSize.y * static_cast<float>(row), 0.0f});
        }
        ++k;
    }

    const engine::Vector4 clip = m_Panel->finalClipRegion();
    const float contentSize = GetContentsSize();
    m_ScrollView->ResetPosition();
    // Content smaller than the view cannot be dragged. This is decided only here, so when the item
    // count crosses that limit, Refresh is not enough.
    if (contentSize < (m_bHorizontal ? clip.z : clip.w)) {
        if (m_bHorizontal) {
            m_ScrollView->SetDragAmount(m_ItemPadding.x / clip.z, 0.0f, false);
        } else {
            m_ScrollView->SetDragAmount(0.0f, m_ItemPadding.y / clip.w, false);
        }
        m_ScrollView->setEnabled(false);
    } else {
        m_ScrollView->setEnabled(true);
    }
}

// Indices and positions stay, so the scroll position is kept, unlike with Reset.
void UIListView::Refresh() {
    for (ListViewItem& item : m_listItem)
        Fill(item);
}

float UIListView::GetContentsSize() const {
    const int count = ItemCount();
    if (m_bHorizontal)
        return m_TotalItemSize.x * static_cast<float>(CeilDiv(count, m_rowCount));
    // The last row needs no padding below it: 7 items in 3 columns with cells of 100 and padding
    // 10 give 3 * 100 - 10 = 290. An empty list gives a negative size, so check before dividing by
    // it.
    return m_TotalItemSize.y * static_cast<float>(CeilDiv(count, m_columnCount)) - m_ItemPadding.y;
}

// Null when no pooled node currently stands for the index, which is normal for an entry scrolled
// far away. A node hidden past the end can still be returned.
engine::Node* UIListView::GetItem(int index) const {
    for (const ListViewItem& item : m_listItem) {
        if (item.m_Index == index)
            return item.m_Node.get();
    }
    return nullptr;
}

void UIListView::OnMove(engine::ui::Panel& /*panel*/) {
    Update();
    if (m_Scrollbar)
        UpdateScrollBars();
}

bool UIListView::RecycleLine(bool forward) {
    const int lineSize = m_bHorizontal ? m_rowCount : m_columnCount;
    const int count = ItemCount();
    // The line jumps by the whole pool: with 5 rows of 100, a row at 150 moves to -350, right
    // below the last one at -250.
    engine::Vector3 shift = m_bHorizontal ? engine::Vector3(m_ExtentX2, 0.0f, 0.0f)
                                          : engine::Vector3(0.0f, -m_ExtentY2, 0.0f);
    if (!forward)
        shift = -shift;
    for (int i = 0; i < lineSize; ++i) {
        // Going back, the last node is taken first and put in front: 17, 16, 15 from a pool of 15
        // become 2, 1, 0, and the list stays in index order.
        auto taken = forward ? m_listItem.begin() : std::prev(m_listItem.end());
        const int index = taken->m_Index + (forward ? m_MaxItemCount : -m_MaxItemCount);
        // Forward, a line is checked at its first node; the rest of the last line may hide.
        if (forward ? (i == 0 && index >= count) : (index < 0 || index >= count))
            return false;
        // Set before Fill, which reads it for the node's name and content. The false return above
        // is what stops the loops in Update at either end of the list.
        taken->m_Index = index;
        if (taken->m_Node)
            taken->m_Node->setLocalPosition(taken->m_Node->localPosition() + shift);
        Fill(*taken);
        m_listItem.splice(forward ? m_listItem.end() : m_listItem.begin(), m_listItem, taken);
    }
    return true;
}

void UIListView::Update() {
    if (m_listItem.empty() || !m_Panel || !m_ScrollView)
        return;
    const engine::Vector4 clip = m_Panel->finalClipRegion();
    // Read afresh on each test, since recycling changes which item is first and last.
    auto firstPosition = [this] { return m_listItem.front().m_Node->localPosition(); };
    auto lastPosition = [this] { return m_listItem.back().m_Node->localPosition(); };
    if (!m_listItem.front().m_Node || !m_listItem.back().m_Node)
        return;
    if (m_bHorizontal) {
        while (firstPosition().x - clip.x < -m_ExtentX && RecycleLine(true)) {
        }
        while (lastPosition().x - clip.x > m_ExtentX && RecycleLine(false)) {
        }
    } else {
        // Loops because one jump can pass several lines. With a half extent of 250, a row 251
        // above the centre moves by 500 to 249 below it, just inside the limit, so the second loop
        // does not bring it back.
        while (firstPosition().y - clip.y > m_ExtentY && RecycleLine(true)) {
        }
        while (lastPosition().y - clip.y < -m_ExtentY && RecycleLine(false)) {
        }
    }
}

void UIListView::SetFocus(int index, bool focusFront) {
    if (index < 0 || index >= ItemCount() || !m_Panel || !m_ScrollViewNode)
        return;
    const engine::Vector4 clip = m_Panel->finalClipRegion();
    const float contentSize = GetContentsSize();
    engine::Vector3 offset{0.0f};
    if (m_bHorizontal) {
        const float d = m_TotalItemSize.x * static_cast<float>(index / m_rowCount);
        float t = focusFront ? d : d + 0.5f * m_TotalItemSize.x + m_InitBound;
        t = std::max(t, 0.5f * clip.z + m_InitBound);
        t = std::min(t, m_InitBound + contentSize - 0.5f * clip.z);
        offset.x = t - clip.x;
    } else {
        const float d = -m_TotalItemSize.y * static_cast<float>(index / m_columnCount);
        // With focusFront the item's line takes the place the first line has at the start;
        // otherwise the target lies near the item itself, which brings it towards the middle.
        float t = focusFront ? d : d + m_InitBound;
        // Both limits keep the view inside the content. With a top edge of 195, a view of 400 and
        // content of 990, the centre stays between -5 and -595; at -595 the view ends at -795,
        // exactly the content's bottom.
        t = std::min(t, m_InitBound - 0.5f * clip.w);
        t = std::max(t, 0.5f * clip.w + m_InitBound - contentSize);
        offset.y = t - clip.y;
    }
    // The node moves opposite to the view's centre, hence the minus.
    engine::ui::SpringPanel::Begin(*m_ScrollViewNode, m_ScrollViewNode->localPosition() - offset,
                                   kFocusSpringStrength);
}

void UIListView::UpdateScrollBars() {
    if (!m_Scrollbar || !m_Panel || !m_ScrollView)
        return;
    const engine::Vector2 boundsSize = m_ScrollView->bounds().size();
    const engine::Vector4 clip = m_Panel->finalClipRegion();
    const float contentSize = GetContentsSize();
    const int axis = m_bHorizontal ? 0 : 1;
    if (boundsSize[axis] <= 0.0f)
        return;
    int whole = RoundToInt(m_bHorizontal ? clip.z : clip.w);
    // Made even so that half of it is a whole number: 401 becomes 400, half 200.
    whole -= whole % 2;
    float half = 0.5f * static_cast<float>(whole);
    // The softened edge does not count as visible.
    if (m_Panel->clipping() == engine::ui::Clipping::SoftClip)
        half -= m_Panel->clipSoftness()[axis];
    if (m_bHorizontal) {
        UpdateScrollBars(*m_Scrollbar, clip.x - half - m_InitBound,
                         contentSize + m_InitBound - (clip.x + half), contentSize, 2.0f * half,
                         false);
    } else {
        // First the length hidden below the view, then the length hidden above it.
        UpdateScrollBars(*m_Scrollbar, clip.y - half - (m_InitBound - contentSize),
                         m_InitBound - (clip.y + half), contentSize, 2.0f * half, true);
    }
}

void UIListView::UpdateScrollBars(engine::ui::ScrollBar& slider, float contentMin, float contentMax,
                                  float contentSize, float viewSize, bool inverted) {
    // An empty content would divide by zero; it shows as all of it in view.
    auto fraction = [contentSize](float part) {
        return contentSize > 0.0f ? engine::Clamp01(part / contentSize) : 0.0f;
    };
    // When the content fits, the signs are turned, so the two parts measure the empty space beyond
    // its edges instead of hidden content.
    const bool scrolls = contentSize > viewSize;
    const float a = scrolls ? fraction(contentMin) : fraction(-contentMin);
    const float b = scrolls ? fraction(contentMax) : fraction(-contentMax);
    float padding = a + b;
    if (padding > 0.001f) {
        // With content 1000, view 400, 150 hidden above and 450 below, a is 0.45 and b 0.15, so
        // the inverted value is 1 - 0.45 / 0.6 = 0.25 and the bar size 0.4. At the top the value
        // is 0.
        slider.SetValueWithoutNotify(inverted ? 1.0f - a / padding : a / padding);
    } else {
        // With almost nothing hidden the ratio would mean nothing, so the bar rests at a fixed
        // end.
        slider.SetValueWithoutNotify(inverted ? 0.0f : 1.0f);
    }
    if (!scrolls && contentSize > 0.0f)
        padding = fraction(a) + fraction(b);
    slider.setBarSize(1.0f - padding);
}
