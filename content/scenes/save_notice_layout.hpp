#pragma once

namespace engine {
class Node;
}

namespace content {

/// The save notice on "SaveNotice" under the interface root: when the Ingame scene starts and
/// the saved game had trouble this run (a part set aside, progress that cannot be saved), a card
/// at the top of the screen tells the player once, naming where each old copy was kept. It
/// takes no touches but its own, so the lobby works around it; a tap or 12 seconds close it.
void BuildSaveNotice(engine::Node& uiRoot);

}  // namespace content
