/*
 * Turns a key or gamepad press into touch events, so that one key works whichever race control is
 * live. OnPadAction asks AimNow for the point: a live button gets a tap, and otherwise a finger
 * goes down on a free spot and stays there until the release. The press and its release share
 * holding_ and holdAt_, so the lift matches the touch that began the hold.
 */
#include "race/pad_touch.hpp"

#include "engine/core/node.hpp"
#include "engine/input/input.hpp"
#include "engine/render/screen.hpp"
#include "engine/ui/root.hpp"
#include "engine/ui/ui_system.hpp"
#include "race/controls/boost_control.hpp"
#include "race/controls/landing_control.hpp"
#include "race/controls/nitro_boost_ui.hpp"
#include "race/ingame_view.hpp"
#include "ui/ui_manager.hpp"

namespace {

using Type = engine::InputEvent::Type;

bool Live(const engine::Node* node) {
    return node && node->activeInHierarchy();
}

// A node under no interface root gives the point (0, 0).
engine::Vector2 ScreenPoint(const engine::Node& node) {
    const auto* root = node.GetComponentInParent<engine::ui::Root>();
    return root ? root->WorldToScreen(node.position()) : engine::Vector2(0.0f);
}

}  // namespace

IngameView* RacePadTouch::View() const {
    auto* view = node().GetComponent<IngameView>();
    return view && view->raceStarted() && !view->ended() ? view : nullptr;
}

engine::Vector2 RacePadTouch::FreeSpot() const {
    // The corner hold must land on no control: left of the middle, else right of it, as a
    // thumb would rest.
    const engine::Vector2 screen(static_cast<float>(engine::Screen::width(runtime())),
                                 static_cast<float>(engine::Screen::height(runtime())));
    // Shares of the screen's width and height, tried in order: on a 1000 by 500 screen the first
    // is (250, 275).
    const engine::Vector2 shares[] = {{0.25f, 0.55f}, {0.75f, 0.55f}, {0.5f, 0.7f}};
    auto* ui = engine::ui::UiSystem::Find(runtime());
    for (const engine::Vector2 share : shares) {
        if (!ui || !ui->Raycast(screen * share))
            return screen * share;
    }
    // With all three spots covered the first is returned, so the caller gets a point in any case.
    return screen * shares[0];
}

RacePadTouch::Aim RacePadTouch::AimNow() const {
    const IngameView* view = View();
    if (!view)
        return {};
    const LandingControl* landing = view->landingControl.get();
    // A control that shows but has no live button falls through to the next one.
    if (landing && landing->showing() && landing->objectRoot) {
        if (const engine::Node* button = landing->objectRoot->Find("Button"); Live(button))
            return {ScreenPoint(*button), true};
    }
    const BoostControl* boost = view->boostControl.get();
    if (boost && boost->showing()) {
        for (const engine::Node* button : {boost->bigButton.get(), boost->smallButton.get()}) {
            if (Live(button))
                return {ScreenPoint(*button), true};
        }
    }
    const NitroBoostUI* nitro = view->hud.nitroBoostUI.get();
    if (nitro && Live(nitro->nitroButton.get()))
        return {ScreenPoint(*nitro->nitroButton), true};
    return {FreeSpot(), false};
}

void RacePadTouch::OnPadAction(bool pressed) {
    auto* input = runtime().service<engine::InputState>();
    if (!input)
        return;
    // The release is handled before the View check, so a hold is lifted even when the race has
    // ended meanwhile; otherwise the finger would stay down.
    if (!pressed) {
        if (holding_)
            input->Push({Type::TouchUp, kHoldFinger, engine::Key::Escape, holdAt_});
        holding_ = false;
        return;
    }
    if (!View() || holding_)
        return;
    const Aim aim = AimNow();
    if (aim.tap) {
        // Down and up together: the input shows the press in the next frame and the lift in
        // the one after, as a quick tap.
        input->Push({Type::TouchDown, kTapFinger, engine::Key::Escape, aim.at});
        input->Push({Type::TouchUp, kTapFinger, engine::Key::Escape, aim.at});
        return;
    }
    // The point is kept because the free spot may be another one by the time the key comes up.
    holdAt_ = aim.at;
    holding_ = true;
    input->Push({Type::TouchDown, kHoldFinger, engine::Key::Escape, holdAt_});
}

// Does not go through View, so whether the race has started is not asked here.
void RacePadTouch::OnControllerRemoved() {
    auto* view = node().GetComponent<IngameView>();
    if (view && !view->ended() && UIManager::instance()->currentPopup.get() == nullptr)
        view->OnClickPause();
}
