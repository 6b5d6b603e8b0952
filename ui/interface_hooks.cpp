/*
 * Fills three GameEventHooks callbacks with lambdas that capture nothing and look their singleton
 * up when called, so installing them does not itself touch UIManager or RedDotNotifier.
 */
#include "ui/interface_hooks.hpp"

#include "game/game_event_hooks.hpp"
#include "ui/red_dot_notifier.hpp"
#include "ui/ui_manager.hpp"

void InstallInterfaceHooks(engine::Runtime& runtime) {
    GameEventHooks& hooks = GameEventHooks::Of(runtime);
    hooks.updateCurrency = [](bool withCounting) {
        UIManager::instance()->UpdateCurrency(withCounting);
    };
    hooks.addNotification = [](std::string_view key) {
        RedDotNotifier::instance()->AddNotification(key);
    };
    hooks.removeNotification = [](std::string_view key) {
        RedDotNotifier::instance()->RemoveNotification(key);
    };
}
