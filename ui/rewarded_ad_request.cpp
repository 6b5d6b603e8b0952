#include "ui/rewarded_ad_request.hpp"

#include <cmath>
#include <memory>
#include <utility>

#include "engine/core/component.hpp"
#include "engine/core/sequence.hpp"
#include "engine/core/time.hpp"
#include "ui/ui_manager.hpp"

namespace {

/// What one request shares between the ad's events and the waiting sequence.
struct PendingAd {
    RewardedAdRequest callbacks;
    std::shared_ptr<engine::RewardedAd> ad;
    bool answered = false;  // closed or failed: the outcome is passed on, nothing more is

    void Earned() const {
        if (!answered && callbacks.onUserEarnedReward)
            callbacks.onUserEarnedReward();
    }
    void Finish(const std::function<void()>& outcome) {
        if (answered)
            return;
        answered = true;
        if (outcome)
            outcome();
    }
};

std::int64_t RealtimeAfter(float seconds) {
    return engine::Time::realtimeMicros() + std::llround(static_cast<double>(seconds) * 1e6);
}

/// Ends a request its screen left before the ad answered: later events are ignored and the cover
/// comes down, since no outcome of this request will take it down now.
class DropWhenLeft {
  public:
    explicit DropWhenLeft(std::shared_ptr<PendingAd> request) : pending(std::move(request)) {}
    DropWhenLeft(const DropWhenLeft&) = delete;
    DropWhenLeft& operator=(const DropWhenLeft&) = delete;
    ~DropWhenLeft() {
        if (pending->answered)
            return;
        pending->answered = true;
        if (UIManager::HasInstance())
            UIManager::instance()->TouchCover(false);
    }

  private:
    std::shared_ptr<PendingAd> pending;
};

/// Shows the ad once it has loaded; the failure path when loading or watching takes too long.
engine::Sequence ShowWhenLoaded(std::shared_ptr<PendingAd> pending) {
    const DropWhenLeft dropWhenLeft(pending);
    const std::int64_t loadDeadline = RealtimeAfter(RewardedAdRequest::kLoadSeconds);
    while (!pending->answered && !pending->ad->IsLoaded()) {
        if (engine::Time::realtimeMicros() >= loadDeadline) {
            pending->Finish(pending->callbacks.onAdFailedShow);
            co_return;
        }
        co_await engine::NextFrame();
    }
    if (pending->answered)
        co_return;
    pending->ad->Show();
    const std::int64_t watchDeadline = RealtimeAfter(RewardedAdRequest::kWatchSeconds);
    while (!pending->answered) {
        if (engine::Time::realtimeMicros() >= watchDeadline) {
            pending->Finish(pending->callbacks.onAdFailedShow);
            co_return;
        }
        co_await engine::NextFrame();
    }
}

}  // namespace

void RewardedAdRequest::Start(engine::Component& owner, SdkManager::AdUnitIdType slot) const {
    UIManager::instance()->TouchCover(true);
    auto pending = std::make_shared<PendingAd>();
    pending->callbacks = *this;
    const std::weak_ptr<PendingAd> weak = pending;
    const auto finisher = [weak](std::function<void()> RewardedAdRequest::*outcome) {
        return [weak, outcome] {
            if (auto alive = weak.lock())
                alive->Finish(alive->callbacks.*outcome);
        };
    };
    pending->ad = SdkManager::Instance()->GetLoadedRewardedAd(
        slot, nullptr,
        [weak] {
            if (auto alive = weak.lock())
                alive->Earned();
        },
        finisher(&RewardedAdRequest::onAdClosed), finisher(&RewardedAdRequest::onAdFailedShow));
    if (!pending->ad) {
        pending->Finish(onAdFailedShow);
        return;
    }
    owner.StartSequence(ShowWhenLoaded(pending));
}
