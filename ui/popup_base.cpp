#include "ui/popup_base.hpp"

#include "ui/button_sound.hpp"
#include "ui/ui_manager.hpp"

void PopupBase::Show() {
    node().SetActive(true);
    Initialize();
}

void PopupBase::OnClickClose() {
    UIManager::instance()->ClosePopup(*this);
    node().SetActive(false);
    PlayButtonSound();
    // A copy, so a callback that sets a new onClose does not replace itself while it runs.
    if (std::function<void()> callback = onClose)
        callback();
}
