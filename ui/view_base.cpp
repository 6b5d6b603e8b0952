#include "ui/view_base.hpp"

#include "engine/input/input.hpp"
#include "ui/header_ui.hpp"
#include "ui/ui_manager.hpp"

void ViewBase::Show() {
    node().SetActive(true);
    if (HeaderUI* headerUI = UIManager::instance()->headerUI.get())
        headerUI->SetButtonOption(headerButtonOption);
    Initialize();
}

void ViewBase::Hide() {
    node().SetActive(false);
}

void ViewBase::Update() {
    // Escape is the phone's back key (and the desktop's stand-in for it).
    if (!useBackKey)
        return;
    if (engine::Input::GetKeyDown(engine::Key::Escape) ||
        engine::Input::GetKeyDown(engine::Key::Return))
        OnBackKey();
}

void ViewBase::OnBackKey() {
    UIManager* manager = UIManager::instance();
    if (PopupBase* popup = manager->currentPopup.get()) {
        popup->OnClickClose();
        return;
    }
    // The quit popup is shown a second time on purpose; its initialisation does nothing.
    if (PopupBase* quit = manager->ShowPopup(Popups::Quit))
        quit->Show();
}
