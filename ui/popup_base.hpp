#pragma once

#include <functional>

#include "engine/core/component.hpp"

/// Base of every popup ("PausePopup", "QuitPopup", "SettingPopup", ...). A popup is a hidden node
/// under "PopupRoot", opened by node name through `UIManager::ShowPopup`; at most one is open.
class PopupBase : public engine::Component {
  public:
    /// While this popup is current the header's currency panel is drawn above it.
    bool topHeaderUI = false;
    /// Runs on every close of the popup; it stays set after it ran, so a popup reopened without
    /// a new callback runs the same one again. May be empty.
    std::function<void()> onClose;

    void SetCloseAction(std::function<void()> action) { onClose = std::move(action); }

    /// Called by Show after the node is active; empty here.
    virtual void Initialize() {}
    /// Activates the node, then calls Initialize.
    virtual void Show();

    /// Closes the popup: the manager forgets it, the node goes inactive, "se_normal_btn" plays,
    /// then `onClose` runs. Bound to the close button; also used by the back key and by the
    /// manager when another popup replaces this one.
    void OnClickClose();
};
