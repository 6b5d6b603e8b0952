#include "content/scenes/menu_focus_layout.hpp"

#include "content/scenes/ui_parts.hpp"
#include "engine/ui/panel.hpp"
#include "ui/menu_focus.hpp"

namespace content {
namespace {

// Above the popups (100-599) and the flying icons (700), below the touch cover (1000).
constexpr int kFocusDepth = 800;

}  // namespace

void BuildMenuFocus(engine::Node& uiRoot) {
    engine::Node& node = ui_parts::AddNode(uiRoot, "MenuFocus");
    auto& panel = node.AddComponent<engine::ui::Panel>();
    panel.setDepth(kFocusDepth);
    panel.setSortingOrder(kFocusDepth);
    auto& focus = node.AddComponent<MenuFocus>();
    focus.ring = &ui_parts::AddSprite(node, "Ring", "frame_select", {100.0f, 100.0f}, 0, {}, true);
    focus.ring->node().SetActive(false);
}

}  // namespace content
