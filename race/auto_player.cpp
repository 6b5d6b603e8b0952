#include "race/auto_player.hpp"

#include "engine/core/node.hpp"
#include "engine/render/screen.hpp"
#include "engine/ui/root.hpp"
#include "engine/ui/tween.hpp"
#include "game/game_manager.hpp"
#include "race/controls/boost_control.hpp"
#include "race/controls/corner_guide.hpp"
#include "race/controls/landing_control.hpp"
#include "race/controls/nitro_boost_ui.hpp"
#include "race/controls/tutorial_popup.hpp"
#include "race/ingame_view.hpp"
#include "ui/ui_manager.hpp"

namespace {

using Type = engine::InputEvent::Type;

/// Where the corner touch goes: left of the middle, clear of every button.
constexpr engine::Vector2 kFreeSpotShare{0.25f, 0.5f};

bool Showing(const engine::Node* node) {
    return node && node->activeInHierarchy();
}

}  // namespace

void RaceTouchPlayer::Feed(engine::InputState& state) {
    if (tapDown_) {
        state.Push({Type::TouchUp, 1, engine::Key::Escape, tapAt_});
        tapDown_ = false;
    }
    if (!enabled || !UIManager::HasInstance() || !GameManager::HasInstance())
        return;
    // A tutorial stops the race: a tap anywhere closes it once "TAP TO PLAY" shows.
    auto* tutorial = dynamic_cast<TutorialPopup*>(UIManager::instance()->currentPopup.get());
    if (tutorial && tutorial->tapToPlayLabel && Showing(&tutorial->tapToPlayLabel->node())) {
        Hold(state, false);
        Tap(state, tutorial->node());
        return;
    }
    auto* view = dynamic_cast<IngameView*>(UIManager::instance()->GetCurrentView());
    if (!view || !view->raceStarted() || view->ended()) {
        Hold(state, false);
        return;
    }
    Play(*view, state);
}

void RaceTouchPlayer::Tap(engine::InputState& state, const engine::Node& node) {
    if (tapDown_)
        return;
    tapAt_ = ScreenPoint(node);
    state.Push({Type::TouchDown, 1, engine::Key::Escape, tapAt_});
    tapDown_ = true;
}

void RaceTouchPlayer::Hold(engine::InputState& state, bool down) {
    if (down == holding_)
        return;
    const engine::Vector2 spot = engine::Vector2(static_cast<float>(engine::Screen::width()),
                                                 static_cast<float>(engine::Screen::height())) *
                                 kFreeSpotShare;
    state.Push({down ? Type::TouchDown : Type::TouchUp, 0, engine::Key::Escape, spot});
    holding_ = down;
}

engine::Vector2 RaceTouchPlayer::ScreenPoint(const engine::Node& node) {
    const auto* root = node.GetComponentInParent<engine::ui::Root>();
    return root ? root->WorldToScreen(node.position()) : engine::Vector2(0.0f);
}

void AutoPlayer::Play(IngameView& view, engine::InputState& state) {
    // Corners: hold until the needle is well into the zone, let go before it leaves it.
    const CornerGuide* guide = view.cornerGuide.get();
    if (guide && guide->showing() && guide->zoneUpper() > 0.0f) {
        const float lower = guide->zoneLower();
        const float needle = guide->needleFraction();
        // Just inside the zone's near edge: the dial turns green without steering in hard.
        if (needle < lower + 0.03f)
            Hold(state, true);
        else if (needle > lower + 0.06f)
            Hold(state, false);
    } else {
        Hold(state, false);
    }

    // Boost: the needle's place along its bar, as drawn.
    const BoostControl* boost = view.boostControl.get();
    // One tap per gauge, as a player would.
    if (!(boost && boost->showing()))
        boostTapped_ = false;
    else if (!boostTapped_ && boost->needleObject && boost->maxNeedleMoveX > 0.0f &&
             Showing(boost->bigButton.get())) {
        const float at = boost->needleObject->localPosition().x / boost->maxNeedleMoveX;
        if (at >= BoostControl::kPerfectFrom + 0.02f && at < BoostControl::kPerfectTo - 0.04f) {
            Tap(state, *boost->bigButton);
            boostTapped_ = true;
        }
    }

    // Landing: the button pulses while a tap would land the boost.
    const LandingControl* landing = view.landingControl.get();
    if (!(landing && Showing(landing->objectRoot.get()))) {
        landingTapped_ = false;
    } else if (!landingTapped_ && landing->buttonTween && landing->buttonTween->enabled()) {
        if (const engine::Node* button = landing->objectRoot->Find("Button")) {
            Tap(state, *button);
            landingTapped_ = true;
        }
    }

    // Nitro as soon as it is charged, on a straight: never while the corner guide shows.
    const NitroBoostUI* nitro = view.hud.nitroBoostUI.get();
    const bool straight = !(guide && guide->showing());
    if (nitro && straight && Showing(nitro->nitroButton.get()))
        Tap(state, *nitro->nitroButton);
}

void NoTouchPlayer::Play(IngameView&, engine::InputState& state) {
    Hold(state, false);
}

float CarelessPlayer::Next() {
    state_ = state_ * 1664525u + 1013904223u;
    return static_cast<float>(state_ >> 8) / static_cast<float>(1u << 24);
}

void CarelessPlayer::Play(IngameView& view, engine::InputState& state) {
    if (holding()) {
        if (--holdFrames_ <= 0)
            Hold(state, false);
        return;
    }
    // About one touch a second at 60 frames a second.
    if (Next() >= 1.0f / 60.0f)
        return;
    const engine::Node* targets[] = {
        view.boostControl && Showing(view.boostControl->bigButton.get())
            ? view.boostControl->bigButton.get()
            : nullptr,
        view.landingControl && Showing(view.landingControl->objectRoot.get())
            ? view.landingControl->objectRoot->Find("Button")
            : nullptr,
        view.hud.nitroBoostUI && Showing(view.hud.nitroBoostUI->nitroButton.get())
            ? view.hud.nitroBoostUI->nitroButton.get()
            : nullptr,
    };
    const engine::Node* target = targets[static_cast<int>(Next() * 3.0f) % 3];
    if (target && Next() < 0.5f) {
        Tap(state, *target);
        return;
    }
    holdFrames_ = 6 + static_cast<int>(Next() * 40.0f);
    Hold(state, true);
}
