/*
 * Connects the game to analytics, rewarded ads, the offer wall and local notifications. Start-up
 * checks the analytics dependencies, initialises the ads and adds the video overlay to this node.
 * Events pass through Send, which drops them until that check succeeds. Offer wall requests store
 * the caller's callbacks, and the placement handlers later answer through them. Pausing the
 * application schedules a reminder and resuming clears it.
 */
#include "services/sdk_manager.hpp"

#include <utility>

#include "engine/core/clock.hpp"
#include "engine/core/format.hpp"
#include "engine/core/log.hpp"
#include "engine/platform/analytics.hpp"
#include "game/game_manager.hpp"
#include "services/ad_video_view.hpp"

namespace {

// The offer wall's own placement name, whose content is shown as well.
constexpr std::string_view kOfferWallUnit = "offerwall_unit";
// Attendance from which the reminder invites to race instead of to the daily reward.
constexpr int kAttendanceForRaceReminder = 7;

// Lets callers pass an empty function for an outcome they do not care about; calling an empty
// std::function directly would throw.
void Call(const std::function<void()>& callback) {
    if (callback)
        callback();
}

}  // namespace

// The ad unit ids come from build-time macros.
SdkManager::SdkManager()
    : adUnitId_BaseReward(APEX_AD_UNIT_BASE_REWARD),
      adUnitId_Upgrade(APEX_AD_UNIT_UPGRADE),
      adUnitId_RaceRewardBoost(APEX_AD_UNIT_RACE_REWARD_BOOST),
      adUnitId_BuyCar(APEX_AD_UNIT_BUY_CAR),
      adUnitId_MissionRefresh(APEX_AD_UNIT_MISSION_REFRESH) {}

void SdkManager::OnAwakeSingleton() {
    if (engine::AnalyticsService* analytics = engine::Analytics()) {
        // The answer may come after the manager is gone, so the callback holds a Ref and tests it
        // instead of capturing a bare pointer.
        analytics->CheckAndFixDependencies([self = engine::Ref<SdkManager>(this)](
                                               engine::DependencyStatus status) {
            if (!self)
                return;
            if (status != engine::DependencyStatus::Available) {
                engine::Log::Error(engine::Format(
                    "Could not resolve all analytics dependencies: {0}", engine::ToString(status)));
                return;
            }
            // Opens the gate in Send. Events logged before this point are dropped, not queued.
            self->initializedAnalytics = true;
        });
    } else {
        engine::Log::Error("No analytics service: events are not logged");
    }
    if (engine::RewardedAdService* ads = engine::RewardedAds())
        ads->Initialize([] {});
    node().AddComponent<AdVideoView>();
    engine::DontDestroyOnLoad(node());
}

// The LogEvent overloads all end here, so the readiness test lives in one place.
void SdkManager::Send(std::string_view name,
                      const std::optional<engine::AnalyticsParameter>& parameter) {
    // The flag is set only from the service's own callback, so a true flag implies that a service
    // was found at start-up.
    if (initializedAnalytics)
        engine::Analytics()->LogEvent(name, parameter);
}

void SdkManager::LogEvent(std::string_view name) {
    Send(name, std::nullopt);
}

void SdkManager::LogEvent(std::string_view name, std::string_view parameterName,
                          int parameterValue) {
    Send(name, engine::AnalyticsParameter{std::string(parameterName), parameterValue});
}

void SdkManager::LogEvent(std::string_view name, std::string_view parameterName,
                          std::int64_t parameterValue) {
    Send(name, engine::AnalyticsParameter{std::string(parameterName), parameterValue});
}

void SdkManager::LogEvent(std::string_view name, std::string_view parameterName,
                          double parameterValue) {
    Send(name, engine::AnalyticsParameter{std::string(parameterName), parameterValue});
}

void SdkManager::LogEvent(std::string_view name, std::string_view parameterName,
                          std::string_view parameterValue) {
    Send(name, engine::AnalyticsParameter{std::string(parameterName), std::string(parameterValue)});
}

// Groups race counts into coarser steps as they grow, which keeps the number of distinct event
// names small. Zero or less gives an empty string, which LogRaceCountEvent takes as no event.
std::string SdkManager::RaceCountBucket(int raceCount) {
    if (raceCount <= 0)
        return {};
    if (raceCount <= 9)
        return std::to_string(raceCount);
    // Integer division rounds down to a multiple of 5: 23 / 5 * 5 = 20.
    if (raceCount <= 50)
        return std::to_string(raceCount / 5 * 5);
    // Steps of 10: 137 gives 130, and 51 to 59 fall into bucket 50 together with 50 itself.
    if (raceCount <= 300)
        return std::to_string(raceCount / 10 * 10);
    // Steps of 50: 730 gives 700, and 301 to 349 join bucket 300.
    if (raceCount <= 1000)
        return std::to_string(raceCount / 50 * 50);
    return "up_to_1000";
}

// The format's {0} takes the bucket, so "race_{0}" with 23 races logs "race_20".
void SdkManager::LogRaceCountEvent(std::string_view eventFormat, int raceCount) {
    const std::string bucket = RaceCountBucket(raceCount);
    if (!bucket.empty())
        LogEvent(engine::Format(eventFormat, bucket));
}

std::string SdkManager::GetAdUnitId(AdUnitIdType type) const {
    switch (type) {
        case AdUnitIdType::BASE_REWARD:
            return adUnitId_BaseReward;
        case AdUnitIdType::UPGRADE:
            return adUnitId_Upgrade;
        case AdUnitIdType::RACE_REWARD_BOOST:
            return adUnitId_RaceRewardBoost;
        case AdUnitIdType::BUY_CAR:
            return adUnitId_BuyCar;
        case AdUnitIdType::MISSION_REFRESH:
            return adUnitId_MissionRefresh;
    }
    // Reached only by a value outside the enumeration; the switch has no default, so compilers can
    // warn about a member left out.
    return {};
}

// Starts a load and returns the ad at once; onAdLoad tells the caller when it is ready. Without an
// ad service it calls onAdFailedShow before returning null, so that callback must not rely on the
// returned pointer.
std::shared_ptr<engine::RewardedAd> SdkManager::GetLoadedRewardedAd(
    AdUnitIdType type, std::function<void()> onAdLoad, std::function<void()> onUserEarnedReward,
    std::function<void()> onAdClosed, std::function<void()> onAdFailedShow) {
    engine::RewardedAdService* ads = engine::RewardedAds();
    if (!ads) {
        Call(onAdFailedShow);
        return nullptr;
    }
    std::shared_ptr<engine::RewardedAd> ad = ads->CreateAd(GetAdUnitId(type));
    ad->events.loaded = std::move(onAdLoad);
    ad->events.userEarnedReward = std::move(onUserEarnedReward);
    ad->events.closed = std::move(onAdClosed);
    // Copied here and moved on the next line, because one callback serves both failures. Moving it
    // first would leave the second event empty.
    ad->events.failedToLoad = onAdFailedShow;
    ad->events.failedToShow = std::move(onAdFailedShow);
    // Comes after the events are set, so an answer given during the call still finds its handlers.
    ad->Load();
    return ad;
}

void SdkManager::ShowOfferWallRewardAd(std::function<void()> onVideoComplete,
                                       std::function<void()> onCancel) {
    // A new request replaces the callbacks of the one before, so later answers go to the latest
    // caller.
    this->onVideoComplete = std::move(onVideoComplete);
    this->onCancel = std::move(onCancel);
    // The placement is created on first use and then reused. If creation fails it stays empty, and
    // the next call tries again.
    if (!directPlayPlacement) {
        engine::OfferWallService* offerWall = engine::OfferWall();
        if (offerWall) {
            // Registered before the placement exists, so none of its events can come without a
            // handler.
            RegisterOfferWallHandlers(*offerWall);
            directPlayPlacement = offerWall->CreatePlacement(placementName);
        }
        // Without a placement nothing would ever answer, and the caller's touch cover would
        // stay up: tell it the video is not coming.
        if (!directPlayPlacement) {
            Call(this->onCancel);
            return;
        }
    }
    directPlayPlacement->RequestContent();
}

void SdkManager::RegisterOfferWallHandlers(engine::OfferWallService& offerWall) {
    // The registrations are the process's; they reach the manager only while it lives.
    const engine::Ref<SdkManager> self(this);
    // Wraps a member function so that its call is dropped once the manager is gone. The generic
    // arguments let one wrapper fit handlers with different signatures.
    const auto forward = [self](auto handler) {
        return [self, handler](auto&&... args) {
            if (self)
                (self.get()->*handler)(std::forward<decltype(args)>(args)...);
        };
    };
    engine::OfferWallHandlers handlers;
    handlers.requestSuccess = forward(&SdkManager::HandlePlacementRequestSuccess);
    handlers.requestFailure = forward(&SdkManager::HandlePlacementRequestFailure);
    handlers.contentReady = forward(&SdkManager::HandlePlacementContentReady);
    handlers.contentShow = forward(&SdkManager::HandlePlacementContentShow);
    handlers.contentDismiss = forward(&SdkManager::HandlePlacementContentDismiss);
    handlers.click = forward(&SdkManager::HandlePlacementOnClick);
    handlers.purchaseRequest = forward(&SdkManager::HandleOnPurchaseRequest);
    handlers.rewardRequest = forward(&SdkManager::HandleOnRewardRequest);
    handlers.videoStart = forward(&SdkManager::HandleVideoStart);
    handlers.videoError = forward(&SdkManager::HandleVideoError);
    handlers.videoComplete = forward(&SdkManager::HandleVideoComplete);
    offerWall.SetHandlers(std::move(handlers));
}

// Shows content for the placement requested here or for the wall's own unit. Success without
// available content shows nothing and calls no callback here; HandlePlacementContentReady reports
// that case when its event comes.
void SdkManager::HandlePlacementRequestSuccess(engine::OfferWallPlacement& placement) {
    const bool ours = directPlayPlacement && placement.GetName() == placementName;
    if (placement.IsContentAvailable() && (ours || placement.GetName() == kOfferWallUnit))
        placement.ShowContent();
}

// Failures reach the caller as a cancel, the same answer as for a missing placement.
void SdkManager::HandlePlacementRequestFailure(engine::OfferWallPlacement&, const std::string&) {
    Call(onCancel);
}

// Ready without content counts as a cancel, so the caller is not left waiting.
void SdkManager::HandlePlacementContentReady(engine::OfferWallPlacement& placement) {
    if (placement.IsContentAvailable()) {
        placement.ShowContent();
    } else {
        Call(onCancel);
    }
}

void SdkManager::HandlePlacementContentShow(engine::OfferWallPlacement&) {}

void SdkManager::HandlePlacementContentDismiss(engine::OfferWallPlacement&) {}

void SdkManager::HandlePlacementOnClick(engine::OfferWallPlacement&) {}

void SdkManager::HandleOnPurchaseRequest(engine::OfferWallPlacement&,
                                         engine::OfferWallActionRequest& request,
                                         const std::string&) {
    // Completed at once; the request's details are not used and nothing is granted here.
    request.Completed();
}

void SdkManager::HandleOnRewardRequest(engine::OfferWallPlacement&,
                                       engine::OfferWallActionRequest& request, const std::string&,
                                       int) {
    request.Completed();
}

void SdkManager::HandleVideoStart(engine::OfferWallPlacement&) {}

void SdkManager::HandleVideoError(engine::OfferWallPlacement&, const std::string&) {
    Call(onCancel);
}

// The one handler that reports success; dismissing the content calls neither callback.
void SdkManager::HandleVideoComplete(engine::OfferWallPlacement&) {
    Call(onVideoComplete);
}

engine::ScheduledNotification SdkManager::Reminder(int attendanceCount, engine::DateTime now) {
    // An attendance of 6 still gets the daily text, 7 the race text.
    const bool daily = attendanceCount < kAttendanceForRaceReminder;
    engine::ScheduledNotification reminder;
    // Today's midnight plus 36 hours: noon of the next day, 12 to 36 hours away.
    reminder.due = now.date().AddHours(36);
    reminder.title = daily ? "Daily Reward" : "Apex Sprint";
    reminder.message = daily ? "Get Today's Reward!" : "Let's Play Exciting Race!";
    reminder.appIcon = true;
    reminder.smallIconColor = engine::Vector4(0.0f, 0.6f, 1.0f, 1.0f);
    reminder.smallIcon = engine::NotificationSmallIcon::Message;
    return reminder;
}

// The reminder is for a player who is away: pausing schedules it and resuming cancels it before it
// can interrupt play. Without a profile there is no attendance count to choose a text by, so
// nothing is scheduled.
void SdkManager::OnApplicationPause(bool paused) {
    engine::LocalNotifications* notifications = engine::Notifications();
    if (!notifications)
        return;
    if (!paused) {
        notifications->CancelAll();
        return;
    }
    if (const User* profile = GameManager::CurrentProfile())
        notifications->Schedule(Reminder(profile->attendanceCount, engine::Clock::LocalNow()));
}
