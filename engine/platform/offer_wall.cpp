/*
 * Simulates ad placements locally against the real-time clock, with shared settings giving the
 * load time, video length and kind of failure. Each placement is a small state machine that queues
 * events instead of calling handlers. BeginFrame ticks the placements and dispatches their queues,
 * so RequestContent and ShowContent return before any handler hears of them.
 */
#include "engine/platform/offer_wall.hpp"

#include <utility>

#include "engine/core/time.hpp"

namespace engine {
namespace {

// Real seconds between a request's success and its content being ready.
constexpr float kCachingSeconds = 0.1f;

// A handler that was not set is skipped, so the game may set just those it needs.
template <class Handler, class... Args>
void Call(const Handler& handler, Args&&... args) {
    if (handler)
        handler(std::forward<Args>(args)...);
}

}  // namespace

OfferWallService* OfferWall() {
    return Runtime::current().service<OfferWallService>();
}

enum class LocalOfferWall::Event {
    RequestSuccess,
    RequestFailure,
    ContentReady,
    ContentShow,
    ContentDismiss,
    VideoStart,
    VideoError,
    VideoComplete,
};

/// One local placement: requesting -> caching -> available -> playing -> idle.
class LocalOfferWall::Placement final : public OfferWallPlacement {
  public:
    Placement(std::string name, std::shared_ptr<const LocalAdSettings> settings)
        : name_(std::move(name)), settings_(std::move(settings)) {}

    [[nodiscard]] const std::string& GetName() const override { return name_; }
    void RequestContent() override {
        // A playing video is left to finish. In other states a request starts over: content
        // already available is given up, and a load under way begins its wait again.
        if (state_ == State::Playing)
            return;
        state_ = State::Requesting;
        due_ = After(settings_->loadSeconds);
    }
    [[nodiscard]] bool IsContentAvailable() const override { return state_ == State::Available; }
    void ShowContent() override {
        // Without available content nothing is queued, so no handler reports the refused call.
        if (state_ != State::Available)
            return;
        queued_.push_back(Event::ContentShow);
        // A failed show queues ContentShow, VideoError and ContentDismiss together and never
        // enters Playing. ContentDismiss thus ends failed and completed shows alike, and the
        // content is used up in both.
        if (settings_->fill == AdFill::FailShow) {
            state_ = State::Idle;
            queued_.insert(queued_.end(), {Event::VideoError, Event::ContentDismiss});
            return;
        }
        state_ = State::Playing;
        due_ = After(settings_->videoSeconds);
        queued_.push_back(Event::VideoStart);
    }

    /// Moves on when what it waits for is due.
    void Tick() {
        // Idle and Available wait for a call, not for time, so due_ means nothing in them.
        if (state_ != State::Requesting && state_ != State::Caching && state_ != State::Playing)
            return;
        if (Time::realtimeMicros() < due_)
            return;
        // The fill setting is read when the load wait ends, not when the request is made. Each
        // Tick makes at most one transition, so RequestSuccess and ContentReady come from
        // different ticks even after a very long frame.
        if (state_ == State::Requesting && settings_->fill == AdFill::NoFill) {
            state_ = State::Idle;
            queued_.push_back(Event::RequestFailure);
        } else if (state_ == State::Requesting) {
            state_ = State::Caching;
            due_ = After(kCachingSeconds);
            queued_.push_back(Event::RequestSuccess);
        } else if (state_ == State::Caching) {
            state_ = State::Available;
            queued_.push_back(Event::ContentReady);
        } else {
            state_ = State::Idle;
            queued_.insert(queued_.end(), {Event::VideoComplete, Event::ContentDismiss});
        }
    }
    // Leaves an empty queue behind, so a handler may call ShowContent on the placement being
    // dispatched: the new events go into the fresh queue and are delivered on the next BeginFrame.
    [[nodiscard]] std::vector<Event> TakeQueued() { return std::exchange(queued_, {}); }
    [[nodiscard]] std::optional<float> videoSecondsLeft() const {
        if (state_ != State::Playing)
            return std::nullopt;
        // Microseconds to seconds: 2,500,000 left gives 2.5. The result can be zero or negative
        // once the video is due but Tick has not yet run.
        return static_cast<float>(due_ - Time::realtimeMicros()) / 1e6f;
    }

  private:
    enum class State { Idle, Requesting, Caching, Available, Playing };

    std::string name_;
    std::shared_ptr<const LocalAdSettings> settings_;
    State state_ = State::Idle;
    std::int64_t due_ = 0;  // real time, microseconds
    std::vector<Event> queued_;
};

LocalOfferWall::LocalOfferWall() : settings_(std::make_shared<LocalAdSettings>()) {}
LocalOfferWall::~LocalOfferWall() = default;

std::shared_ptr<OfferWallPlacement> LocalOfferWall::CreatePlacement(std::string name) {
    if (name.empty())
        return nullptr;
    // The wall shares ownership, so a placement keeps ticking after the caller drops its pointer.
    // Names are not compared: asking twice for one name makes two independent placements.
    placements_.push_back(std::make_shared<Placement>(std::move(name), settings_));
    return placements_.back();
}

void LocalOfferWall::BeginFrame() {
    // Handlers may make placements; those start with the next frame.
    const std::vector<std::shared_ptr<Placement>> placements = placements_;
    // Walking the copy also keeps the loop valid when a handler's CreatePlacement makes
    // placements_ reallocate.
    for (const auto& placement : placements) {
        placement->Tick();
        for (Event event : placement->TakeQueued())
            Dispatch(*placement, event);
    }
}

void LocalOfferWall::Dispatch(Placement& p, Event event) const {
    const OfferWallHandlers& h = handlers_;
    switch (event) {
        case Event::RequestSuccess:
            return Call(h.requestSuccess, p);
        case Event::RequestFailure:
            return Call(h.requestFailure, p, std::string("no content to show"));
        case Event::ContentReady:
            return Call(h.contentReady, p);
        case Event::ContentShow:
            return Call(h.contentShow, p);
        case Event::ContentDismiss:
            return Call(h.contentDismiss, p);
        case Event::VideoStart:
            return Call(h.videoStart, p);
        case Event::VideoError:
            return Call(h.videoError, p, std::string("the video could not be played"));
        case Event::VideoComplete:
            return Call(h.videoComplete, p);
    }
}

// If several placements are playing, the one created first answers.
std::optional<float> LocalOfferWall::videoSecondsLeft() const {
    for (const auto& placement : placements_) {
        if (auto left = placement->videoSecondsLeft())
            return left;
    }
    return std::nullopt;
}

}  // namespace engine
