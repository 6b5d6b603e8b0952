/*
 * Fills the runtime's event hooks with lambdas that look up the sound and SDK singletons at each
 * call, so connecting them neither creates a service nor stores a pointer to one.
 */
#include "services/game_event_services.hpp"

#include "game/game_event_hooks.hpp"
#include "services/sdk_manager.hpp"
#include "services/sound_manager.hpp"

void ConnectGameEventsToServices(engine::Runtime& runtime) {
    GameEventHooks& hooks = GameEventHooks::Of(runtime);
    hooks.playSound = [](std::string_view clipName) {
        SoundManager::Instance()->PlaySound(clipName);
    };
    hooks.logEvent = [](std::string_view name) { SdkManager::Instance()->LogEvent(name); };
    hooks.logEventWithInt = [](std::string_view name, std::string_view parameter, int value) {
        SdkManager::Instance()->LogEvent(name, parameter, value);
    };
}
