#pragma once

#include <functional>
#include <string_view>

namespace engine {
class Node;
class Runtime;
}  // namespace engine
struct ShowCar;

/// What the game state announces to the layers above it (sounds, analytics, the header's
/// counters, red dots) without depending on them: the sound manager, the SDK manager, the UI
/// manager and the red-dot notifier read the game manager, so the game manager cannot call them.
/// Each layer sets its hooks at start-up; an empty hook does nothing. The hooks are a service of
/// the running game and live as long as it. A hook must not keep a pointer to a component that
/// can be destroyed before the runtime; reach the manager through its singleton instead.
struct GameEventHooks {
    /// Plays a sound effect by clip name ("se_buy").
    std::function<void(std::string_view clipName)> playSound;
    /// Logs an analytics event without parameters ("shop_buy_car").
    std::function<void(std::string_view name)> logEvent;
    /// Logs an analytics event with one integer parameter ("earn_currency", "COIN", 1000).
    std::function<void(std::string_view name, std::string_view parameter, int value)>
        logEventWithInt;
    /// Refreshes the header's currency counters; counting up or down when `withCounting`.
    std::function<void(bool withCounting)> updateCurrency;
    /// Lights the red-dot key ("DailyMissionButton", "unlock_car_decal_bee_yellow").
    std::function<void(std::string_view key)> addNotification;
    /// Clears the red-dot key.
    std::function<void(std::string_view key)> removeNotification;
    /// Builds the display car `car` under `parent` and returns its root, or null when there is no
    /// such model. Set by the content layer, which knows the car models and their driving parts.
    std::function<engine::Node*(engine::Node& parent, const ShowCar& car)> createShowCar;

    /// The running game's hooks, added empty on first use.
    [[nodiscard]] static GameEventHooks& Of(engine::Runtime& runtime);
    /// The current runtime's hooks.
    [[nodiscard]] static GameEventHooks& Current();
};

/// Calls the current runtime's hooks, doing nothing where a hook is empty.
namespace GameEvents {
void PlaySound(std::string_view clipName);
void LogEvent(std::string_view name);
void LogEvent(std::string_view name, std::string_view parameter, int value);
void UpdateCurrency(bool withCounting);
void AddNotification(std::string_view key);
void RemoveNotification(std::string_view key);
}  // namespace GameEvents
