#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/runtime.hpp"

namespace engine {

/// One rewarded video ad, serving one request: set `events`, Load(), and Show() once it
/// IsLoaded(). Each event is raised at most once per ad object, on the main thread, in a frame
/// after the call that caused it; once closed or failed, an ad raises nothing more. Events may
/// arrive after the screen that asked is gone, so the callbacks should hold a Ref, not a raw
/// pointer.
class RewardedAd {
  public:
    struct Events {
        std::function<void()> loaded;
        std::function<void()> userEarnedReward;  ///< the video was watched to its end
        std::function<void()> closed;            ///< the player left the ad
        std::function<void()> failedToLoad;
        std::function<void()> failedToShow;
    };

    explicit RewardedAd(std::string adUnitId) : adUnitId_(std::move(adUnitId)) {}
    virtual ~RewardedAd() = default;
    RewardedAd(const RewardedAd&) = delete;
    RewardedAd& operator=(const RewardedAd&) = delete;

    [[nodiscard]] const std::string& adUnitId() const { return adUnitId_; }
    /// Starts loading with a default request (no keywords, extras or test settings).
    virtual void Load() = 0;
    [[nodiscard]] virtual bool IsLoaded() const = 0;
    /// Puts the loaded ad on screen above everything; failedToShow when it cannot be shown.
    virtual void Show() = 0;

    Events events;

  protected:
    enum class Event { Loaded, UserEarnedReward, Closed, FailedToLoad, FailedToShow };
    /// Calls the event's callback unless this ad raised the event before.
    void Raise(Event event);

  private:
    std::string adUnitId_;
    unsigned raised_ = 0;  // one bit per Event
};

/// The rewarded video ad service. A Runtime service; the game reaches it via `RewardedAds()`.
class RewardedAdService {
  public:
    virtual ~RewardedAdService() = default;
    /// Starts the service; `onComplete` is called once it is ready.
    virtual void Initialize(std::function<void()> onComplete) = 0;
    /// A new ad for the ad unit, not loading yet.
    [[nodiscard]] virtual std::shared_ptr<RewardedAd> CreateAd(std::string adUnitId) = 0;
};

/// The running game's rewarded ads, or null when none are installed.
[[nodiscard]] RewardedAdService* RewardedAds();

/// How the desktop's ads behave, so that every outcome can be played (`--ads`).
enum class AdFill {
    Fill,      ///< ads load and show
    NoFill,    ///< ads fail to load
    FailShow,  ///< ads load but fail to show
    NoAnswer,  ///< ads never report anything: neither loaded nor failed (callers need a time limit)
};
/// "fill", "no-fill", "fail-show" or "no-answer"; nothing for other text.
[[nodiscard]] std::optional<AdFill> ParseAdFill(std::string_view text);

/// The real time (Time::realtimeMicros) `seconds` from now: when a local service's next step is
/// due.
[[nodiscard]] std::int64_t After(float seconds);

/// How the desktop's ads behave; read when an ad loads or shows.
struct LocalAdSettings {
    AdFill fill = AdFill::Fill;
    float loadSeconds = 0.5f;   ///< real time from Load to loaded or failed to load
    float videoSeconds = 5.0f;  ///< real time the video plays before the reward is earned
    /// The ad closes itself when its video ends, for runs where nobody can press close
    /// (headless, tests). The full-screen view turns it off and closes through CloseShowingAd.
    bool closesItself = true;
};

/// The desktop's rewarded ads: an ad loads after `loadSeconds`; shown, it puts its "video" on
/// screen for `videoSeconds` (a countdown with a close button, drawn by the interface layer from
/// showing()); closing before the end earns nothing. A frame-loop system: timers and events move
/// on at the start of each frame, with real time.
class LocalRewardedAds final : public RewardedAdService, public System {
  public:
    /// What the full-screen view draws while an ad is on screen.
    struct Showing {
        std::string adUnitId;
        float secondsLeft = 0.0f;  ///< of the video; 0 once the reward is earned
    };

    LocalRewardedAds() : settings_(std::make_shared<LocalAdSettings>()) {}

    [[nodiscard]] LocalAdSettings& settings() { return *settings_; }

    void Initialize(std::function<void()> onComplete) override;
    [[nodiscard]] std::shared_ptr<RewardedAd> CreateAd(std::string adUnitId) override;
    void BeginFrame() override;

    /// The ad on screen, if any.
    [[nodiscard]] std::optional<Showing> showing() const;
    /// The player pressed the close button of the ad on screen.
    void CloseShowingAd();

  private:
    class Ad;

    std::shared_ptr<LocalAdSettings> settings_;  // shared with the ads, which may outlive us
    std::vector<std::shared_ptr<Ad>> ads_;       // ads that may still raise events
    std::function<void()> initialized_;
};

}  // namespace engine
