/*
 * Plays rewarded ads against the clock: Load and Show only set a real-time deadline, and the
 * service's BeginFrame compares it with the current time, moves each ad on and raises its queued
 * events. Callbacks therefore run from BeginFrame and not from inside Load, Show or
 * CloseShowingAd. The service holds every ad it created until the ad is spent, so a video on
 * screen runs on even if its caller lets go.
 */
#include "engine/platform/rewarded_ads.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/time.hpp"

namespace engine {

// Rounds to whole microseconds: 0.5 seconds gives the current time plus 500000.
std::int64_t After(float seconds) {
    return Time::realtimeMicros() + static_cast<std::int64_t>(std::llround(seconds * 1e6));
}

void RewardedAd::Raise(Event event) {
    const unsigned bit = 1u << static_cast<unsigned>(event);
    if (raised_ & bit)
        return;
    // Marked before the callback runs, so a callback that leads back to the same event cannot
    // raise it twice. The event counts as raised even if no callback was set.
    raised_ |= bit;
    // Indexed by Event, so this order must match the enum's.
    const std::function<void()>* callbacks[] = {&events.loaded, &events.userEarnedReward,
                                                &events.closed, &events.failedToLoad,
                                                &events.failedToShow};
    if (const auto& callback = *callbacks[static_cast<unsigned>(event)])
        callback();
}

RewardedAdService* RewardedAds() {
    return Runtime::current().service<RewardedAdService>();
}

std::optional<AdFill> ParseAdFill(std::string_view text) {
    if (text == "fill")
        return AdFill::Fill;
    if (text == "no-fill")
        return AdFill::NoFill;
    if (text == "fail-show")
        return AdFill::FailShow;
    if (text == "no-answer")
        return AdFill::NoAnswer;
    return std::nullopt;
}

/// One local ad: idle -> loading -> loaded -> showing -> finished, or finished early on a
/// failure. Events wait in `queued_` until the service's next frame.
class LocalRewardedAds::Ad final : public RewardedAd {
  public:
    enum class State { Idle, Loading, Loaded, Showing, Finished };

    Ad(std::shared_ptr<LocalAdSettings> settings, std::string adUnitId)
        : RewardedAd(std::move(adUnitId)), settings_(std::move(settings)) {}

    void Load() override {
        if (state_ != State::Idle)
            return;
        state_ = State::Loading;
        due_ = After(settings_->loadSeconds);
    }
    [[nodiscard]] bool IsLoaded() const override { return state_ == State::Loaded; }
    void Show() override {
        // The fill is read again here, so a change made after loading still decides whether the ad
        // shows. The deadline, no longer needed for loading, now times the video.
        if (state_ == State::Loaded && settings_->fill != AdFill::FailShow) {
            state_ = State::Showing;
            due_ = After(settings_->videoSeconds);
            return;
        }
        if (state_ == State::Loaded)
            state_ = State::Finished;
        queued_.push_back(Event::FailedToShow);
    }

    /// Raises what is due by now.
    void Tick() {
        const bool due = Time::realtimeMicros() >= due_;
        if (state_ == State::Loading && due && settings_->fill != AdFill::NoAnswer) {
            const bool filled = settings_->fill != AdFill::NoFill;
            state_ = filled ? State::Loaded : State::Finished;
            queued_.push_back(filled ? Event::Loaded : Event::FailedToLoad);
        } else if (state_ == State::Showing && !earned_ && due) {
            // The ad stays in Showing after the reward, waiting to be closed; this flag keeps
            // later ticks from queuing the reward again.
            earned_ = true;
            queued_.push_back(Event::UserEarnedReward);
            if (settings_->closesItself)
                Close();
        }
    }
    void Close() {
        if (state_ != State::Showing)
            return;
        state_ = State::Finished;
        queued_.push_back(Event::Closed);
    }
    void RaiseQueued() {
        // The queue is emptied before the callbacks run, so an event queued by one of them waits
        // for the next frame instead of changing the list being walked.
        for (Event event : std::exchange(queued_, {}))
            Raise(event);
    }

    /// Nothing more can happen to it: finished, or left idle or loaded by everyone else.
    [[nodiscard]] bool Spent(long users) const {
        // One user means that only the service's list still holds the ad.
        if (!queued_.empty())
            return false;
        // An ad that never answers stays loading: once its caller let go, drop it.
        return state_ == State::Finished ||
               (users == 1 &&
                (state_ == State::Idle || state_ == State::Loaded || state_ == State::Loading));
    }
    [[nodiscard]] bool showing() const { return state_ == State::Showing; }
    [[nodiscard]] float secondsLeft() const {
        return static_cast<float>(std::max<std::int64_t>(0, due_ - Time::realtimeMicros())) / 1e6f;
    }

  private:
    std::shared_ptr<LocalAdSettings> settings_;
    State state_ = State::Idle;
    std::int64_t due_ = 0;  // real time, microseconds
    bool earned_ = false;
    std::vector<Event> queued_;
};

void LocalRewardedAds::Initialize(std::function<void()> onComplete) {
    initialized_ = std::move(onComplete);
}

std::shared_ptr<RewardedAd> LocalRewardedAds::CreateAd(std::string adUnitId) {
    ads_.push_back(std::make_shared<Ad>(settings_, std::move(adUnitId)));
    return ads_.back();
}

void LocalRewardedAds::BeginFrame() {
    // Cleared before the call, so a callback that calls Initialize again has its new callback kept
    // for the next frame.
    if (auto initialized = std::exchange(initialized_, nullptr))
        initialized();
    {
        // Callbacks may ask for new ads; those start with the next frame.
        const std::vector<std::shared_ptr<Ad>> ads = ads_;
        for (const auto& ad : ads) {
            ad->Tick();
            ad->RaiseQueued();
        }
    }
    // Must stay outside the block above: while the copied list exists, every ad has at least two
    // users and an abandoned one would never be dropped.
    std::erase_if(ads_, [](const std::shared_ptr<Ad>& ad) { return ad->Spent(ad.use_count()); });
}

std::optional<LocalRewardedAds::Showing> LocalRewardedAds::showing() const {
    for (const auto& ad : ads_) {
        if (ad->showing())
            return Showing{ad->adUnitId(), ad->secondsLeft()};
    }
    return std::nullopt;
}

void LocalRewardedAds::CloseShowingAd() {
    for (const auto& ad : ads_) {
        if (ad->showing())
            ad->Close();
    }
}

}  // namespace engine
