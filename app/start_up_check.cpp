/*
 * Looks up eleven services one after another and drops each result, since only a failed lookup
 * matters here. The first missing one ends the check with an exception, so the order of the lines
 * decides which is named when several are missing. Nothing is installed or changed, and a service
 * the scenes newly depend on needs a line of its own.
 */
#include "app/start_up_check.hpp"

#include <string_view>

#include "engine/audio/audio_engine.hpp"
#include "engine/input/input.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/platform/analytics.hpp"
#include "engine/platform/application.hpp"
#include "engine/platform/notifications.hpp"
#include "engine/platform/offer_wall.hpp"
#include "engine/platform/rewarded_ads.hpp"
#include "engine/render/renderer.hpp"
#include "engine/store/key_value_store.hpp"
#include "engine/ui/ui_system.hpp"

namespace apex {

void RequireSceneServices(const engine::Runtime& runtime) {
    constexpr std::string_view who = "the first scene";
    (void)runtime.Need<engine::KeyValueStore>(who);
    (void)runtime.Need<engine::AppServices>(who);
    (void)runtime.Need<engine::AudioEngine>(who);
    (void)runtime.Need<engine::RewardedAdService>(who);
    (void)runtime.Need<engine::OfferWallService>(who);
    (void)runtime.Need<engine::AnalyticsService>(who);
    (void)runtime.Need<engine::LocalNotifications>(who);
    (void)runtime.Need<engine::Renderer>(who);
    (void)runtime.Need<engine::InputState>(who);
    (void)runtime.Need<engine::PhysicsWorld>(who);
    (void)runtime.Need<engine::ui::UiSystem>(who);
}

}  // namespace apex
