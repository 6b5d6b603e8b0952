/*
 * Ends the game through the application service; without that service the click does nothing.
 */
#include "ui/quit_popup.hpp"

#include "engine/core/runtime.hpp"
#include "engine/platform/application.hpp"

void QuitPopup::OnClickQuit() {
    if (auto* app = runtime().service<engine::AppServices>())
        app->Quit();
}
