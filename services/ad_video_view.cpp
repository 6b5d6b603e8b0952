/*
 * Polls the local ad services each frame and keeps a full-screen overlay in step with what they
 * report. Update reads the seconds left, removes an overlay that no longer fits, builds one if
 * needed and then refreshes its countdown and colour. The ad services own the playback state; the
 * overlay only mirrors it, so it goes when they stop reporting a time.
 */
#include "services/ad_video_view.hpp"

#include <cmath>
#include <optional>

#include "engine/core/format.hpp"
#include "engine/core/node.hpp"
#include "engine/core/time.hpp"
#include "engine/platform/offer_wall.hpp"
#include "engine/platform/rewarded_ads.hpp"
#include "engine/ui/anchor.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/collider2d.hpp"
#include "engine/ui/root.hpp"
#include "engine/ui/ui_builder.hpp"
#include "engine/ui/ui_system.hpp"

namespace {

using engine::ui::Color;

constexpr Color kBackdrop{0.02f, 0.02f, 0.05f, 0.96f};
constexpr Color kPictureFrom = Color::Rgb8(40, 120, 255);
constexpr Color kPictureTo = Color::Rgb8(255, 90, 60);

// Null when the installed service is of another kind, which Update treats as nothing playing.
engine::LocalRewardedAds* LocalAds() {
    return dynamic_cast<engine::LocalRewardedAds*>(engine::RewardedAds());
}

engine::LocalOfferWall* LocalWall() {
    return dynamic_cast<engine::LocalOfferWall*>(engine::OfferWall());
}

void AnchorAt(engine::Node& node, engine::ui::Anchor::Side side, engine::Vector2 offset) {
    auto& anchor = node.AddComponent<engine::ui::Anchor>();
    anchor.side = side;
    anchor.pixelOffset = offset;
}

}  // namespace

void AdVideoView::Update() {
    if (!engine::ui::UiSystem::Find())
        return;
    std::optional<float> secondsLeft;
    bool closable = false;
    // The rewarded ad is asked first and wins: the wall's video is read only when no ad gave a
    // time.
    if (engine::LocalRewardedAds* ads = LocalAds()) {
        if (auto showing = ads->showing()) {
            secondsLeft = showing->secondsLeft;
            closable = true;
        }
    }
    if (engine::LocalOfferWall* wall = LocalWall(); wall && !secondsLeft)
        secondsLeft = wall->videoSecondsLeft();
    // The title and close button are fixed when the overlay is built, so a change between the
    // closable and plain kind needs a new one.
    if (!secondsLeft || (overlay_ && closable != closable_)) {
        engine::Object::Destroy(overlay_.get());
        overlay_.reset();
    }
    if (!secondsLeft)
        return;
    if (!overlay_)
        Build(closable);
    // Rounds up, so 4.2 s left reads 5 and the count reaches 0 only when no time is left.
    const int seconds = static_cast<int>(std::ceil(*secondsLeft));
    if (seconds > 0) {
        countdown_->setText(engine::Format(closable ? "Reward in {0} s" : "{0} s", seconds));
    } else {
        countdown_->setText("Reward earned");
    }
    // A slow sweep of colour stands in for the video's picture.
    const float phase = 0.5f + 0.5f * std::sin(engine::Time::unscaledTime() * 1.7f);
    // The phase maps the sine's -1 to 1 onto 0 to 1, so a sine of 0 gives an even blend. Unscaled
    // time keeps it moving when game time is slowed or stopped.
    picture_->setColor(engine::ui::Lerp(kPictureFrom, kPictureTo, phase));
}

void AdVideoView::Build(bool closable) {
    using namespace engine::ui;
    engine::Node& overlay = node().AddChild("AdVideo");
    overlay.AddComponent<Root>();
    overlay_ = overlay;
    // Remembered so that Update can tell when the kind of video changes.
    closable_ = closable;

    Sprite& backdrop = CreateSprite(
        overlay, "Backdrop", {"white", {}, {1280.0f, 720.0f}, SpriteType::Simple, kBackdrop, 0});
    auto& stretch = backdrop.node().AddComponent<engine::ui::Anchor>();
    // Fills the root in both directions, whatever the screen's shape.
    stretch.stretch = engine::ui::Anchor::Stretch::Both;
    // Swallows every touch, so nothing below reacts while the video plays.
    backdrop.node().AddComponent<BoxCollider2D>();

    picture_ = CreateSprite(
        overlay, "Picture",
        {"white", {0.0f, 10.0f}, {720.0f, 405.0f}, SpriteType::Simple, kPictureFrom, 1});
    CreateLabel(overlay, "Title",
                {closable ? "Rewarded video" : "Video", {0.0f, 265.0f}, 40, true});
    LabelDef countdown;
    countdown.fontSize = 30;
    countdown.bold = true;
    countdown.depth = 2;
    countdown.pivot = Pivot::Left;
    Label& label = CreateLabel(overlay, "Countdown", countdown);
    AnchorAt(label.node(), engine::ui::Anchor::Side::TopLeft, {40.0f, -50.0f});
    countdown_ = label;
    if (closable) {
        // The handler looks the service up when pressed and leaves the overlay alone; Update
        // removes it once no time is reported.
        Button& close = CreateButton(overlay, "CloseButton",
                                     {"button_blue", "X", {}, {84.0f, 84.0f}, 3, 40, kWhite, [] {
                                          if (engine::LocalRewardedAds* ads = LocalAds())
                                              ads->CloseShowingAd();
                                      }});
        AnchorAt(close.node(), engine::ui::Anchor::Side::TopRight, {-60.0f, -60.0f});
    }
}
