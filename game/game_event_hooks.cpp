/*
 * Passes the game state's announcements to the callbacks installed on the current runtime. The
 * free functions fetch the hooks service anew on each call, so a hook set or replaced later takes
 * effect at once.
 */
#include "game/game_event_hooks.hpp"

#include "engine/core/runtime.hpp"
#include "game/runtime_service.hpp"

GameEventHooks& GameEventHooks::Of(engine::Runtime& runtime) {
    return ServiceOf<GameEventHooks>(runtime);
}

GameEventHooks& GameEventHooks::Current() {
    return Of(engine::Runtime::current());
}

namespace GameEvents {

namespace {
// The test comes first because invoking an empty std::function throws std::bad_function_call.
template <class Hook, class... Args>
void Call(const Hook& hook, Args&&... args) {
    if (hook)
        hook(std::forward<Args>(args)...);
}
}  // namespace

void PlaySound(std::string_view clipName) {
    Call(GameEventHooks::Current().playSound, clipName);
}
void LogEvent(std::string_view name) {
    Call(GameEventHooks::Current().logEvent, name);
}
// Uses a different hook from the overload above, so a layer that sets only `logEvent` does not
// receive events with a number.
void LogEvent(std::string_view name, std::string_view parameter, int value) {
    Call(GameEventHooks::Current().logEventWithInt, name, parameter, value);
}
void UpdateCurrency(bool withCounting) {
    Call(GameEventHooks::Current().updateCurrency, withCounting);
}
void AddNotification(std::string_view key) {
    Call(GameEventHooks::Current().addNotification, key);
}
void RemoveNotification(std::string_view key) {
    Call(GameEventHooks::Current().removeNotification, key);
}

}  // namespace GameEvents
