#pragma once

#include "engine/platform/analytics.hpp"
#include "engine/platform/notifications.hpp"
#include "engine/platform/offer_wall.hpp"
#include "engine/platform/rewarded_ads.hpp"

namespace engine {

/// The desktop's stand-ins for the phone's outside services, as installed.
struct OutsideServices {
    LocalRewardedAds& rewardedAds;
    LocalOfferWall& offerWall;
    StoredAnalytics& analytics;
    StoredNotifications& notifications;
};

/// Adds the local rewarded ads, offer wall, analytics and notifications to the runtime (as
/// services under their interfaces, and the first three as frame-loop systems at order 10), with
/// the ads and offer-wall video behaving as `fill`. Analytics events and notifications go to
/// tables of `database` (the save file), which must outlive the runtime's services.
OutsideServices InstallOutsideServices(Runtime& runtime, Database& database,
                                       AdFill fill = AdFill::Fill);

}  // namespace engine
