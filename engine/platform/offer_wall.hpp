#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/runtime.hpp"
#include "engine/platform/rewarded_ads.hpp"

namespace engine {

/// A named place in the game where offer-wall content (here a video) is shown.
class OfferWallPlacement {
  public:
    virtual ~OfferWallPlacement() = default;
    [[nodiscard]] virtual const std::string& GetName() const = 0;
    /// Asks for content; the handlers hear how it went.
    virtual void RequestContent() = 0;
    [[nodiscard]] virtual bool IsContentAvailable() const = 0;
    /// Shows the content that is available (nothing when there is none).
    virtual void ShowContent() = 0;
};

/// A purchase or reward the offer wall asks the game to deliver.
class OfferWallActionRequest {
  public:
    virtual ~OfferWallActionRequest() = default;
    /// Tells the service the request was handled.
    virtual void Completed() = 0;
};

/// The handlers every placement's events go to, registered for the whole process.
struct OfferWallHandlers {
    using PlacementEvent = std::function<void(OfferWallPlacement&)>;
    using PlacementError = std::function<void(OfferWallPlacement&, const std::string& error)>;

    PlacementEvent requestSuccess;
    PlacementError requestFailure;
    PlacementEvent contentReady;
    PlacementEvent contentShow;
    PlacementEvent contentDismiss;
    PlacementEvent click;
    std::function<void(OfferWallPlacement&, OfferWallActionRequest&, const std::string& productId)>
        purchaseRequest;
    std::function<void(OfferWallPlacement&, OfferWallActionRequest&, const std::string& itemId,
                       int quantity)>
        rewardRequest;
    PlacementEvent videoStart;
    PlacementError videoError;
    PlacementEvent videoComplete;
};

/// The offer-wall service. A Runtime service; the game reaches it via `OfferWall()`. Handlers
/// are called on the main thread.
class OfferWallService {
  public:
    virtual ~OfferWallService() = default;
    /// Registers the handlers, replacing any registered before.
    virtual void SetHandlers(OfferWallHandlers handlers) = 0;
    /// The placement of that name; null when it cannot be made.
    [[nodiscard]] virtual std::shared_ptr<OfferWallPlacement> CreatePlacement(std::string name) = 0;
};

/// The running game's offer wall, or null when none is installed.
[[nodiscard]] OfferWallService* OfferWall();

/// The desktop's offer wall. A request succeeds after `loadSeconds` (or fails when the fill is
/// NoFill); the content is ready a moment later. Shown, its video plays for `videoSeconds` to
/// its end (a direct-play video has no close button) and is dismissed; with FailShow it reports
/// a video error instead. A frame-loop system: events move on at the start of each frame.
class LocalOfferWall final : public OfferWallService, public System {
  public:
    LocalOfferWall();
    ~LocalOfferWall() override;

    [[nodiscard]] LocalAdSettings& settings() { return *settings_; }

    void SetHandlers(OfferWallHandlers handlers) override { handlers_ = std::move(handlers); }
    [[nodiscard]] std::shared_ptr<OfferWallPlacement> CreatePlacement(std::string name) override;
    void BeginFrame() override;

    /// Seconds left of the video on screen, if one plays (for the full-screen view).
    [[nodiscard]] std::optional<float> videoSecondsLeft() const;

  private:
    class Placement;
    enum class Event;
    void Dispatch(Placement& placement, Event event) const;

    std::shared_ptr<LocalAdSettings> settings_;  // shared with the placements, which may outlive us
    OfferWallHandlers handlers_;
    std::vector<std::shared_ptr<Placement>> placements_;
};

}  // namespace engine
