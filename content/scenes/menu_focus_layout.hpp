#pragma once

namespace engine {
class Node;
}

namespace content {

/// The menu focus ("MenuFocus") under `uiRoot`: its ring, a yellow frame drawn over the popups
/// and below the touch cover, hidden until a key moves or presses the focus.
void BuildMenuFocus(engine::Node& uiRoot);

}  // namespace content
