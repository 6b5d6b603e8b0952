#pragma once

#include <functional>

#include "services/sdk_manager.hpp"

namespace engine {
class Component;
}

/// One rewarded-ad request in the pattern every screen follows: show the touch cover, ask the SDK
/// manager for the slot's ad, show it once it has loaded, and pass on what the ad reports. The
/// callbacks take the cover down as their flows end (the caller's part, as before). Unlike a bare
/// show-when-loaded loop, every wait has a time limit: an ad that has not loaded after
/// `kLoadSeconds`, or has not closed `kWatchSeconds` after it was shown, counts as failed, so the
/// caller's failure path runs and its touch cover comes down. Exactly one of `onAdClosed` and
/// `onAdFailedShow` runs per request; whatever the ad says after that is ignored. An ad that could
/// not even be created fails at once (there is nothing to poll).
///
/// The waits run as a timed sequence on `owner` and end with its node, as the screens' own loops
/// do. A request whose screen goes away before the ad answered (a popup closed by the back key)
/// is dropped: the cover comes down and nothing the ad says later reaches the callbacks. The
/// callbacks still should reach their screen through a `Ref`.
struct RewardedAdRequest {
    static constexpr float kLoadSeconds = 10.0f;    ///< real time from request to loaded
    static constexpr float kWatchSeconds = 120.0f;  ///< real time from show to close

    std::function<void()> onUserEarnedReward;  ///< the video was watched to its end
    std::function<void()> onAdClosed;          ///< the player left the ad
    std::function<void()> onAdFailedShow;      ///< no ad: failed to load or show, or too slow

    /// Shows the touch cover, requests the ad for `slot` and starts waiting on `owner`.
    void Start(engine::Component& owner, SdkManager::AdUnitIdType slot) const;
};
