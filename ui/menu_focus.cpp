/*
 * Turns key edges into focus moves and presses once a frame. Update's order matters: a touch hides
 * the ring, a changed screen moves the focus, then either the pad owner gets the action key or the
 * arrows and action key work on the buttons, and PlaceRing draws the outcome. Gather collects
 * fresh targets for each search, so their raw button pointers stay within one call; what lasts
 * between frames is held in Refs. FocusDefaultOf is the fallback when the ring was hidden or the
 * focused button is gone.
 */
#include "ui/menu_focus.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/node.hpp"
#include "engine/core/time.hpp"
#include "engine/input/input.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/collider2d.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/root.hpp"
#include "engine/ui/scroll_view.hpp"
#include "engine/ui/sprite.hpp"
#include "engine/ui/ui_system.hpp"
#include "ui/footer_ui.hpp"
#include "ui/header_ui.hpp"
#include "ui/ui_manager.hpp"

namespace {

using engine::Input;
using engine::Key;
using engine::ui::FocusMove;

/// The box of a button's collider in UI space.
engine::ui::Rect WorldRect(const engine::ui::Button& button) {
    // The collider is used without a null check, so the button must have one; Gather tests for it
    // before it asks for the box.
    const auto* collider = button.node().GetComponent<engine::ui::BoxCollider2D>();
    const engine::ui::Rect local = collider->localRect();
    const engine::Vector3 a = button.node().TransformPoint({local.min(), 0.0f});
    const engine::Vector3 b = button.node().TransformPoint({local.max(), 0.0f});
    // Sorted again after the transform, because a negative scale swaps the corners.
    return engine::ui::Rect::FromMinMax(glm::min(engine::Vector2(a), engine::Vector2(b)),
                                        glm::max(engine::Vector2(a), engine::Vector2(b)));
}

bool Usable(const engine::ui::Button& button) {
    return button.node().activeInHierarchy() && button.isActiveAndEnabled() && button.isEnabled();
}

}  // namespace

engine::Node* MenuFocus::Scope() const {
    if (!UIManager::HasInstance())
        return nullptr;
    const UIManager& manager = *UIManager::instance();
    if (PopupBase* popup = manager.currentPopup.get())
        return &popup->node();
    ViewBase* view = manager.GetCurrentView();
    return view ? &view->node() : nullptr;
}

PadInputOwner* MenuFocus::ViewOwner() const {
    // An open popup suspends the owner, so the action key then works on the popup's buttons.
    if (!UIManager::HasInstance() || UIManager::instance()->currentPopup)
        return nullptr;
    ViewBase* view = UIManager::instance()->GetCurrentView();
    auto* owner = view ? view->node().GetComponent<PadInputOwner>() : nullptr;
    return owner && owner->isActiveAndEnabled() ? owner : nullptr;
}

bool MenuFocus::Reachable(const engine::ui::Button& button) const {
    // What a finger on the button's centre would press: nothing in front of it, not clipped.
    auto* ui = engine::ui::UiSystem::Find(runtime());
    const auto* root = node().GetComponentInParent<engine::ui::Root>();
    // Without a UI system or a root no ray can be cast, and the button counts as out of reach.
    if (!ui || !root)
        return false;
    const engine::Vector2 centre = WorldRect(button).center();
    return ui->Raycast(root->WorldToScreen({centre, 0.0f})) == &button.node();
}

std::vector<MenuFocus::Target> MenuFocus::Gather() const {
    std::vector<Target> targets;
    engine::Node* scope = Scope();
    if (!scope)
        return targets;
    std::vector<engine::Node*> parts = {scope};
    // A popup is searched alone, which keeps the focus from stepping to the bars behind it. A
    // non-null scope already proves that the UIManager exists.
    if (!UIManager::instance()->currentPopup) {
        // A view shares the screen with the header and footer bars.
        const UIManager& manager = *UIManager::instance();
        if (HeaderUI* header = manager.headerUI.get())
            parts.push_back(&header->node());
        if (FooterUI* footer = manager.footerUI.get())
            parts.push_back(&footer->node());
    }
    for (engine::Node* part : parts) {
        if (!part->activeInHierarchy())
            continue;
        for (engine::ui::Button* button : part->GetComponentsInChildren<engine::ui::Button>()) {
            // The collider test must stay ahead of Reachable, which measures the collider's box;
            // the raycast also comes last so that unusable buttons cost none.
            if (Usable(*button) && button->node().GetComponent<engine::ui::BoxCollider2D>() &&
                Reachable(*button))
                targets.push_back({button, WorldRect(*button)});
        }
    }
    return targets;
}

void MenuFocus::FocusDefaultOf(const std::vector<Target>& targets) {
    const Target* best = nullptr;
    // Compares by mark, then area, then height on screen, then leftmost. Areas within 1 % count as
    // equal: 10000 and 10050 differ by 50, less than 100.5, so position decides between them.
    auto better = [](const Target& a, const Target& b) {
        const bool aMarked = a.button->node().GetComponent<FocusDefault>() != nullptr;
        const bool bMarked = b.button->node().GetComponent<FocusDefault>() != nullptr;
        if (aMarked != bMarked)
            return aMarked;
        const float aArea = a.rect.width * a.rect.height;
        const float bArea = b.rect.width * b.rect.height;
        if (std::abs(aArea - bArea) > 0.01f * std::max(aArea, bArea))
            return aArea > bArea;
        if (a.rect.center().y != b.rect.center().y)
            return a.rect.center().y > b.rect.center().y;
        return a.rect.center().x < b.rect.center().x;
    };
    for (const Target& target : targets) {
        if (!best || better(target, *best))
            best = &target;
    }
    // With no targets the focus becomes null and the ring stays hidden.
    focused_ = best ? &best->button->node() : nullptr;
}

void MenuFocus::Step(FocusMove move) {
    const std::vector<Target> targets = Gather();
    const auto current = std::find_if(targets.begin(), targets.end(), [this](const Target& t) {
        return &t.button->node() == focused_.get();
    });
    // The focused button may have been hidden, covered or clipped since the last key; this key
    // then only picks a new start.
    if (current == targets.end()) {
        FocusDefaultOf(targets);
        return;
    }
    // Built in the order of targets, so the index found in rects also names the button.
    std::vector<engine::ui::Rect> rects;
    for (const Target& target : targets)
        rects.push_back(target.rect);
    const auto next = engine::ui::NearestInDirection(current->rect, rects, move);
    // A step out of a scrolling list while it can scroll further that way scrolls it by one
    // button instead, and takes the step once the list has shown its next button.
    auto* scroll = focused_->GetComponentInParent<engine::ui::ScrollView>();
    // Finding no neighbour at all also counts as leaving, so the last visible button of a list can
    // still scroll it.
    const bool leaves =
        scroll && (!next || !targets[*next].button->node().IsChildOf(scroll->node()));
    // retrying_ lets the delayed step scroll no second time: if the list has shown no further
    // button, the step leaves the list or stays put.
    if (leaves && !retrying_ && ScrollToward(*scroll, move, current->rect)) {
        pendingStep_ = move;
        return;
    }
    if (next)
        focused_ = &targets[*next].button->node();
}

bool MenuFocus::ScrollToward(engine::ui::ScrollView& scroll, FocusMove move,
                             const engine::ui::Rect& button) {
    const bool horizontal = move == FocusMove::Left || move == FocusMove::Right;
    if (horizontal ? !scroll.canMoveHorizontally() : !scroll.canMoveVertically())
        return false;
    constexpr float kGap = 10.0f;  // UI units past the button: its neighbour's padding
    const float reach = (horizontal ? button.width : button.height) + kGap;
    // The content moves against the step: Right shifts it left and Down shifts it up. For a button
    // 120 high, Down moves it by +130.
    const float sign = move == FocusMove::Right || move == FocusMove::Up ? -1.0f : 1.0f;
    const engine::Vector3 before = scroll.node().localPosition();
    scroll.MoveRelative(horizontal ? engine::Vector3(sign * reach, 0.0f, 0.0f)
                                   : engine::Vector3(0.0f, sign * reach, 0.0f));
    scroll.RestrictWithinBounds(true);
    // Compared after the bounds are applied: at the end of the list the move is undone, the result
    // is false and Step carries on out of the list.
    return scroll.node().localPosition() != before;
}

void MenuFocus::Press() {
    engine::Node* target = focused_.get();
    auto* button = target ? target->GetComponent<engine::ui::Button>() : nullptr;
    // A lost focus is replaced without pressing, so the key cannot trigger a button the player has
    // not seen marked.
    if (!button || !Usable(*button)) {
        FocusDefaultOf(Gather());
        return;
    }
    if (!Reachable(*button))
        return;  // covered (an ad's touch cover): a finger would not reach it either
    // A press and its release over the button, as a finger's tap reaches it.
    const engine::Ref<engine::Node> pressed(target);
    engine::ui::SendPress(*target, true);
    if (pressed)
        engine::ui::SendPress(*target, false);
    if (pressed && target->activeInHierarchy())
        engine::ui::SendClick(*target);
}

void MenuFocus::FollowScopeChange() {
    engine::Node* scope = Scope();
    if (scope == scope_.get())
        return;
    const bool toPopup = UIManager::HasInstance() && UIManager::instance()->currentPopup;
    // False when one popup follows another, so viewFocus_ keeps the view's button until the last
    // popup closes.
    const bool fromView = scope_ && !scope_->GetComponent<PopupBase>();
    if (toPopup && fromView)
        viewFocus_ = focused_;
    scope_ = scope;
    // Between two views viewFocus_ is empty, so the new view starts without a focus.
    focused_ = toPopup ? nullptr : viewFocus_.get();
    if (!toPopup)
        viewFocus_.reset();
    if (PadInputOwner* owner = pressedOwner_.get(); owner && toPopup) {
        owner->OnPadAction(false);  // the race stops under the popup; the hold ends with it
        pressedOwner_.reset();
    }
    // With the ring hidden no buttons are gathered here; the next key chooses the default.
    if (shown_) {
        auto* button = focused_ ? focused_->GetComponent<engine::ui::Button>() : nullptr;
        if (!button || !Usable(*button))
            FocusDefaultOf(Gather());
    }
}

void MenuFocus::RouteToOwner(bool actionDown, bool actionUp) {
    // The release goes to whoever got the press, even if another view is current by now. It runs
    // before the press so that an old hold ends before a new one starts.
    if (actionUp && pressedOwner_) {
        pressedOwner_->OnPadAction(false);
        pressedOwner_.reset();
    }
    if (PadInputOwner* owner = ViewOwner()) {
        if (actionDown) {
            owner->OnPadAction(true);
            pressedOwner_ = owner;
        }
        if (Input::ControllerRemoved())
            owner->OnControllerRemoved();
    }
}

bool MenuFocus::PlayerTouched() {
    const engine::Vector2 mouse = Input::mousePosition();
    bool touched = mouse != lastMouse_;
    // Stored on each call, so one mouse move counts for one frame only.
    lastMouse_ = mouse;
    for (int button = 0; button < 3; ++button)
        touched = touched || Input::GetMouseButtonDown(button);
    for (int i = 0; i < Input::touchCount(); ++i) {
        const engine::Touch touch = Input::GetTouch(i);
        touched = touched || (touch.fingerId < PadInputOwner::kPadFinger &&
                              touch.phase == engine::TouchPhase::Began);
    }
    return touched;
}

void MenuFocus::Update() {
    // Both keys form one hold: pressing the second while the first is down makes no new press, and
    // the release comes when both are up.
    const bool held = Input::GetKey(Key::Space) || Input::GetKey(Key::Submit);
    const bool actionDown = held && !actionHeld_;
    const bool actionUp = !held && actionHeld_;
    actionHeld_ = held;
    // Runs before the keys are handled, so a key pressed in the same frame as a touch shows the
    // ring again.
    if (PlayerTouched())
        SetShown(false);
    FollowScopeChange();

    // pressedOwner_ keeps this branch open after its view is gone, until the key comes up and the
    // owed release is delivered.
    if (ViewOwner() || pressedOwner_) {
        // The race takes the keys (its pause and back key come through the view itself). The
        // keys are in use, so a popup that opens over it shows the ring at once.
        if (actionDown)
            shown_ = true;
        if (ring)
            ring->node().SetActive(false);
        RouteToOwner(actionDown, actionUp);
        return;
    }
    const struct {
        Key key;
        FocusMove move;
    } arrows[] = {{Key::Left, FocusMove::Left},
                  {Key::Right, FocusMove::Right},
                  {Key::Up, FocusMove::Up},
                  {Key::Down, FocusMove::Down}};
    // The list lays its items out again in its own update: the step waits two frames for it.
    if (pendingStep_ && ++pendingFrames_ >= 2) {
        const FocusMove move = *std::exchange(pendingStep_, std::nullopt);
        pendingFrames_ = 0;
        retrying_ = true;
        Step(move);
        retrying_ = false;
    }
    for (const auto& arrow : arrows) {
        // Called before the key-down test because it also records the new press; skipped on that
        // frame, the hold would never start repeating.
        const bool repeated = Repeats(arrow.key);
        if (!Input::GetKeyDown(arrow.key) && !repeated)
            continue;
        if (shown_)
            Step(arrow.move);
        else
            FocusDefaultOf(Gather());
        SetShown(true);
    }
    if (actionDown) {
        if (shown_)
            Press();
        else
            FocusDefaultOf(Gather());
        SetShown(true);
    }
    PlaceRing();
}

bool MenuFocus::Repeats(engine::Key key) {
    // A held arrow steps again after kRepeatDelay and then every kRepeatEvery, in real time (a
    // paused race's popup repeats too).
    if (Input::GetKeyDown(key)) {
        heldArrow_ = key;
        heldSeconds_ = 0.0f;
        return false;
    }
    // Only the arrow pressed last repeats, even if an older one is still held.
    if (key != heldArrow_)
        return false;
    if (!Input::GetKey(key)) {
        heldArrow_.reset();
        return false;
    }
    const float before = heldSeconds_;
    heldSeconds_ += engine::Time::unscaledDeltaTime();
    const auto repeats = [](float seconds) {
        return seconds < kRepeatDelay ? -1
                                      : static_cast<int>((seconds - kRepeatDelay) / kRepeatEvery);
    };
    // Compares the repeats due before and after this frame: passing 0.4 s goes from -1 to 0 and
    // steps, passing 0.52 s goes to 1 and steps again. A long frame from 0.41 s to 0.70 s goes
    // from 0 to 2 but gives one step.
    return repeats(heldSeconds_) > repeats(before);
}

void MenuFocus::SetShown(bool shown) {
    shown_ = shown;
    // Hiding takes effect here at once; showing waits for PlaceRing, which first checks that there
    // is a usable button.
    if (!shown && ring)
        ring->node().SetActive(false);
}

void MenuFocus::PlaceRing() {
    engine::ui::Sprite* sprite = ring.get();
    if (!sprite)
        return;
    engine::Node* target = focused_.get();
    auto* button = target ? target->GetComponent<engine::ui::Button>() : nullptr;
    // Tested each time, so the ring disappears when its button is disabled or hidden, while
    // focused_ stays as it is until a key or a new screen changes it.
    const bool visible = shown_ && button && Usable(*button);
    sprite->node().SetActive(visible);
    if (!visible)
        return;
    const engine::ui::Rect rect = WorldRect(*button);
    const engine::Vector3 centre(rect.center(), 0.0f);
    if (sprite->node().position() != centre)  // an unmoved ring keeps its drawn geometry
        sprite->node().setPosition(centre);
    // The margin counts on both sides: a button 200 wide with a margin of 10 gets a ring 220 wide,
    // and fractions are cut off.
    sprite->SetDimensions(static_cast<int>(rect.width + 2.0f * ringMargin),
                          static_cast<int>(rect.height + 2.0f * ringMargin));
}
