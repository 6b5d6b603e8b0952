/*
 * Creates the desktop's ads, offer wall, analytics and notifications in a runtime, applies the ad
 * behaviour, and steps the first three each frame between input and physics.
 */
#include "engine/platform/outside_services.hpp"

namespace engine {
namespace {

// After input (0), before physics (100): events of the outside world arrive like input does.
constexpr int kSystemOrder = 10;

}  // namespace

OutsideServices InstallOutsideServices(Runtime& runtime, Database& database, AdFill fill) {
    OutsideServices services{
        runtime.AddService<RewardedAdService, LocalRewardedAds>(),
        runtime.AddService<OfferWallService, LocalOfferWall>(),
        runtime.AddService<AnalyticsService, StoredAnalytics>(database),
        runtime.AddService<LocalNotifications, StoredNotifications>(database),
    };
    // Neither service is handed the other's settings here, so the fill is set on each of them.
    services.rewardedAds.settings().fill = fill;
    services.offerWall.settings().fill = fill;
    runtime.AddSystem(services.rewardedAds, kSystemOrder);
    runtime.AddSystem(services.offerWall, kSystemOrder);
    runtime.AddSystem(services.analytics, kSystemOrder);
    return services;
}

}  // namespace engine
