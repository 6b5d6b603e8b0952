#pragma once

#include <functional>
#include <list>
#include <string>

#include "engine/core/node.hpp"
#include "engine/math/math.hpp"

namespace engine::ui {
class Panel;
class ScrollBar;
class ScrollView;
}  // namespace engine::ui

/// One recycled item node and the data index it shows.
struct ListViewItem {
    int m_Index = 0;
    engine::Ref<engine::Node> m_Node;
};

/// A long list of equal-sized items in a clipped scroll view that creates only the item nodes
/// that fit the view plus `m_AddRowORColumn` lines, and re-fills the nodes that scroll out on one
/// side as the items coming in on the other. Horizontal or vertical, as the scroll view moves.
///
/// A plain object in a field of its owner, which sets the references, both callbacks, then calls
/// Init. Item nodes are built from the prefab `m_ItemPrefab` under `m_ScrollViewNode`, named by
/// the index they show. The list view must not outlive the scroll view's scene; it unhooks
/// itself from the panel when destroyed first.
class UIListView {
  public:
    UIListView() = default;
    UIListView(const UIListView&) = delete;
    UIListView& operator=(const UIListView&) = delete;
    ~UIListView();

    // Set by the owner.
    engine::Ref<engine::Node> m_ScrollViewNode;      ///< carries the scroll view and clipping panel
    std::string m_ItemPrefab;                        ///< resource path of one item's node tree
    int m_AddRowORColumn = 2;                        ///< lines created beyond those in view
    engine::Vector2 m_ItemPadding{0.0f};             ///< gap added to the item size, UI units
    engine::Ref<engine::ui::ScrollBar> m_Scrollbar;  ///< optional, kept in step with the content
    std::function<void(int index, engine::Node& node)> OnUpdateItem;  ///< fills a node
    std::function<int()> OnGetItemCount;                              ///< number of items

    // Set by Init.
    engine::Ref<engine::ui::Panel> m_Panel;
    engine::Ref<engine::ui::ScrollView> m_ScrollView;
    std::list<ListViewItem> m_listItem;  ///< item nodes in display order
    engine::Vector2 m_ItemSize{0.0f};
    engine::Vector3 m_TotalItemSize{0.0f};  ///< item size plus padding
    engine::Vector3 m_InitPosition{0.0f};   ///< local position of item 0
    float m_InitBound = 0.0f;               ///< offset of the content's leading edge
    int m_rowCount = 0;
    int m_columnCount = 0;
    int m_MaxItemCountInView = 0;
    int m_MaxItemCount = 0;                      ///< item nodes created
    float m_ExtentX2 = 0.0f, m_ExtentY2 = 0.0f;  ///< size of the node grid
    float m_ExtentX = 0.0f, m_ExtentY = 0.0f;    ///< half of it
    bool m_bHorizontal = false;

    /// Measures the item, creates the item nodes and lays them out. Without a scroll view node
    /// or an item prefab it only clears. May be called again.
    void Init();
    /// Destroys every item node.
    void Clear();
    /// Puts item k on node k from the start of the list and resets the scroll position;
    /// scrolling is switched off when the content fits the view.
    void Reset();
    /// Re-fills every node with the index it shows (after the owner's data changed).
    void Refresh();
    /// Springs the content so that item `index` shows: centred, or at the leading edge with
    /// `focusFront`; never past the content's edges. Nothing for an index beyond the count.
    void SetFocus(int index, bool focusFront = false);
    /// Length of the content along the scroll axis, UI units.
    [[nodiscard]] float GetContentsSize() const;
    [[nodiscard]] const std::list<ListViewItem>& GetList() const { return m_listItem; }
    /// The node that shows item `index`, or null.
    [[nodiscard]] engine::Node* GetItem(int index) const;

    /// The panel's clip region moved: recycle, then follow with the scroll bar.
    void OnMove(engine::ui::Panel& panel);
    /// Moves the nodes that left the view to the other side with their new indices; run by
    /// OnMove whenever the clip region moves.
    void Update();
    void UpdateScrollBars();
    /// Sets the bar's thumb from the content's range around the view (UI units).
    static void UpdateScrollBars(engine::ui::ScrollBar& slider, float contentMin, float contentMax,
                                 float contentSize, float viewSize, bool inverted);

  private:
    [[nodiscard]] int ItemCount() const { return OnGetItemCount ? OnGetItemCount() : 0; }
    engine::Node* CreateItemNode(int index);
    /// Names the node by its index and fills and shows it, or hides it past the last item.
    void Fill(ListViewItem& item);
    /// Moves one line from the head to the tail (forward) or back; false when the line's new
    /// indices fall outside the items.
    bool RecycleLine(bool forward);
    void Unhook();
};
