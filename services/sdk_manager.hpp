#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/singleton_component.hpp"
#include "engine/core/date_time.hpp"
#include "engine/platform/analytics.hpp"
#include "engine/platform/notifications.hpp"
#include "engine/platform/offer_wall.hpp"
#include "engine/platform/rewarded_ads.hpp"

/// The game's one front to the outside services: rewarded video ads, the offer wall's video
/// placement, analytics events and the reminder notification scheduled whenever the game goes to
/// the background. Screens ask it for a loaded rewarded ad and log events through it; every
/// callback it passes on runs on the main thread. Found or created on first use; its node
/// survives scene loads.
class SdkManager final : public SingletonComponent<SdkManager> {
  public:
    /// The rewarded ad slots.
    enum class AdUnitIdType {
        BASE_REWARD = 0,        ///< the forced ad when the plain race reward is collected
        UPGRADE = 1,            ///< one free upgrade level on the tuning screen
        RACE_REWARD_BOOST = 2,  ///< three times the race reward
        BUY_CAR = 3,            ///< one more watched ad towards a car that unlocks by ads
        MISSION_REFRESH = 4,    ///< new daily missions
    };

    SdkManager();

    // The ad service's identifiers of the five slots: build settings (APEX_AD_UNIT_*).
    std::string adUnitId_BaseReward;
    std::string adUnitId_Upgrade;
    std::string adUnitId_RaceRewardBoost;
    std::string adUnitId_BuyCar;
    std::string adUnitId_MissionRefresh;
    /// The offer wall's video placement.
    std::string placementName = "ShopVideoReward";

    /// Logs an analytics event, without or with one named parameter. Dropped, without a queue,
    /// until the analytics service has reported that it can work.
    void LogEvent(std::string_view name);
    void LogEvent(std::string_view name, std::string_view parameterName, int parameterValue);
    void LogEvent(std::string_view name, std::string_view parameterName,
                  std::int64_t parameterValue);
    void LogEvent(std::string_view name, std::string_view parameterName, double parameterValue);
    void LogEvent(std::string_view name, std::string_view parameterName,
                  std::string_view parameterValue);
    /// Logs `eventFormat` ("start_button_click_{0}") with {0} the race-count bucket of
    /// `raceCount`; nothing when it is 0 or less.
    void LogRaceCountEvent(std::string_view eventFormat, int raceCount);
    /// The count of finished races as event names round it: exact for 1 to 9, down to a multiple
    /// of 5 up to 50, of 10 up to 300, of 50 up to 1000, "up_to_1000" above; empty for 0 or less.
    [[nodiscard]] static std::string RaceCountBucket(int raceCount);
    /// Whether the analytics service reported it can work.
    [[nodiscard]] bool InitializedAnalytics() const { return initializedAnalytics; }

    /// The slot's ad-unit identifier; empty for a value outside the enumeration.
    [[nodiscard]] std::string GetAdUnitId(AdUnitIdType type) const;
    /// A new rewarded ad for the slot, already loading, with the four callbacks wired (both
    /// failures go to `onAdFailedShow`). The caller shows it once it reports loaded. Without an
    /// ad service, `onAdFailedShow` runs at once and the result is null.
    std::shared_ptr<engine::RewardedAd> GetLoadedRewardedAd(
        AdUnitIdType type, std::function<void()> onAdLoad, std::function<void()> onUserEarnedReward,
        std::function<void()> onAdClosed, std::function<void()> onAdFailedShow);
    /// Requests and shows the offer wall's video; the callbacks replace those of any earlier
    /// request, so only the newest caller hears how it ended.
    void ShowOfferWallRewardAd(std::function<void()> onVideoComplete,
                               std::function<void()> onCancel);

    // The offer wall's handlers, registered on the first request.
    void HandlePlacementRequestSuccess(engine::OfferWallPlacement& placement);
    void HandlePlacementRequestFailure(engine::OfferWallPlacement& placement,
                                       const std::string& error);
    void HandlePlacementContentReady(engine::OfferWallPlacement& placement);
    void HandlePlacementContentShow(engine::OfferWallPlacement& placement);
    void HandlePlacementContentDismiss(engine::OfferWallPlacement& placement);
    void HandlePlacementOnClick(engine::OfferWallPlacement& placement);
    void HandleOnPurchaseRequest(engine::OfferWallPlacement& placement,
                                 engine::OfferWallActionRequest& request,
                                 const std::string& productId);
    void HandleOnRewardRequest(engine::OfferWallPlacement& placement,
                               engine::OfferWallActionRequest& request, const std::string& itemId,
                               int quantity);
    void HandleVideoStart(engine::OfferWallPlacement& placement);
    void HandleVideoError(engine::OfferWallPlacement& placement, const std::string& message);
    void HandleVideoComplete(engine::OfferWallPlacement& placement);

    /// Going to the background (true) schedules the reminder when a player profile exists;
    /// coming back (false) cancels every scheduled notification.
    void OnApplicationPause(bool paused) override;
    /// The reminder for a player with `attendanceCount` days of attendance going to the
    /// background at local time `now`: due at 12:00 of the next day.
    [[nodiscard]] static engine::ScheduledNotification Reminder(int attendanceCount,
                                                                engine::DateTime now);

  protected:
    void OnAwakeSingleton() override;

  private:
    /// Passes the event on once analytics is ready.
    void Send(std::string_view name, const std::optional<engine::AnalyticsParameter>& parameter);
    void RegisterOfferWallHandlers(engine::OfferWallService& offerWall);

    bool initializedAnalytics = false;
    std::shared_ptr<engine::OfferWallPlacement> directPlayPlacement;
    std::function<void()> onVideoComplete;
    std::function<void()> onCancel;
};
