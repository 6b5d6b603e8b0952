#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/format.hpp"
#include "engine/core/runtime.hpp"
#include "game/game_event_hooks.hpp"

/// Empties `sounds` and `events`, then has the game's hooks on `runtime` record into them each
/// sound clip played and each analytics event logged ("name" or "name PARAMETER=value").
inline void RecordGameEvents(engine::Runtime& runtime, std::vector<std::string>& sounds,
                             std::vector<std::string>& events) {
    sounds.clear();
    events.clear();
    GameEventHooks& hooks = GameEventHooks::Of(runtime);
    hooks.playSound = [&sounds](std::string_view clip) { sounds.emplace_back(clip); };
    hooks.logEvent = [&events](std::string_view name) { events.emplace_back(name); };
    hooks.logEventWithInt = [&events](std::string_view name, std::string_view parameter,
                                      int value) {
        events.push_back(engine::Format("{0} {1}={2}", name, parameter, value));
    };
}
