#pragma once

namespace engine {
class Node;
}

namespace content {

/// The save notice on "SaveNotice" under the interface root: when the Ingame scene starts and
/// the saved game had trouble this run (a part set aside, progress that cannot be saved), a card
/// at the top of the screen tells the player once, naming where each old copy was kept. Only
/// its close button takes touches, so the lobby works around it; that button or 12 seconds
/// close it.
void BuildSaveNotice(engine::Node& uiRoot);

}  // namespace content
