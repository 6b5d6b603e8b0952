/*
 * Spawns reward icons and moves each through two chained tweens: a random burst around the reward,
 * then a flight to the header counter. Each tween's finish callback starts the next stage, and the
 * last stage bumps the counter's icon and destroys the flying one. Targets are kept in world space
 * and turned into local space for the tween, so the icons' parent may sit anywhere.
 */
#include "ui/currency_effect_manager.hpp"

#include <algorithm>

#include "engine/core/random.hpp"
#include "engine/core/runtime.hpp"
#include "engine/ui/sprite.hpp"
#include "engine/ui/tweens.hpp"
#include "game/currency.hpp"
#include "ui/header_ui.hpp"
#include "ui/tween_restart.hpp"
#include "ui/ui_manager.hpp"

namespace {

constexpr int kMinimumIcons = 5;
constexpr int kAmountPerIcon = 100;
constexpr float kBurstRadius = 150.0f;   // UI units either way in x and y
constexpr float kBurstTime = 0.5f;       // seconds
constexpr float kFlightTimeMin = 0.45f;  // seconds
constexpr float kFlightTimeMax = 0.65f;

/// The header icon a currency flies to: diamonds to the diamond icon, all else to the coin.
engine::Node* CounterIcon(CurrencyType type) {
    HeaderUI* header = UIManager::instance()->headerUI.get();
    if (!header)
        return nullptr;
    return type == CurrencyType::DIAMOND ? header->diamondIconTransform.get()
                                         : header->coinIconTransform.get();
}

/// Plays a position tween once on the game's scaled time, as the reward flows are timed.
void Fly(engine::ui::TweenPosition& tween, const engine::Vector3& to, float seconds,
         std::function<void()> onFinished) {
    tween.worldSpace = false;
    // Read after worldSpace is set, so that start and end are in the same space.
    tween.SetStartToCurrentValue();
    tween.to = to;
    tween.duration = seconds;
    tween.delay = 0.0f;
    tween.style = engine::ui::Tweener::Style::Once;
    tween.ignoreTimeScale = false;
    tween.SetOnFinished(std::move(onFinished));
    // Restarted last, once the target, duration and callback of this stage are in place.
    RestartForward(tween);
}

}  // namespace

void CurrencyEffectManager::ShowCurrencyEffect(engine::Vector3 from, const Currency& currency) {
    // Whole hundreds count: 1250 gives 12 icons, while 300 would give 3 and is raised to 5. Zero
    // also gives 5.
    const int icons = std::max(kMinimumIcons, currency.amount / kAmountPerIcon);
    for (int i = 0; i < icons; ++i) {
        engine::Node* icon = engine::Instantiate(currencyEffectPrefab, &node());
        // Each pass uses the same prefab, so one failure ends the burst.
        if (!icon)
            return;
        icon->SetActive(true);
        engine::Node* target = CounterIcon(currency.type);
        // Without a header the icons fly to this manager's own position.
        const engine::Vector3 to = target ? target->position() : node().position();
        if (auto* effect = icon->GetComponent<CurrencyEffectObject>())
            effect->StartEffect(currency.type, from, to);
    }
}

void CurrencyEffectObject::StartEffect(CurrencyType currencyType, engine::Vector3 from,
                                       engine::Vector3 to) {
    // Kept in members because the later stages run from tween callbacks, after this call has
    // returned.
    currencyType_ = currencyType;
    to_ = to;
    if (iconSprite)
        iconSprite->setSpriteName(std::string(Currency::GetCurrencyIconSpriteName(currencyType)));
    node().setPosition(from);
    // With no tween there is no callback to end the icon's life, so it arrives at once instead of
    // staying on screen.
    if (!tweenPosition) {
        Arrive();
        return;
    }
    const engine::Vector3 burst{engine::Random::Range(-kBurstRadius, kBurstRadius),
                                engine::Random::Range(-kBurstRadius, kBurstRadius), 0.0f};
    // The node was placed in world space just above; its local position read now is the burst's
    // centre.
    Fly(*tweenPosition, node().localPosition() + burst, kBurstTime, [this] { FlyToCounter(); });
}

void CurrencyEffectObject::FlyToCounter() {
    engine::Node* parent = node().parent();
    // Converted only when the flight starts, so a parent that moved during the burst is accounted
    // for.
    const engine::Vector3 local = parent ? parent->InverseTransformPoint(to_) : to_;
    // The random time spreads the arrivals out: with the 0.5 s burst an icon lives 0.95 to 1.15 s.
    Fly(*tweenPosition, local, engine::Random::Range(kFlightTimeMin, kFlightTimeMax),
        [this] { Arrive(); });
}

void CurrencyEffectObject::Arrive() {
    // The counter is looked up afresh, since the header may have gone during the flight; the icon
    // is destroyed either way.
    if (engine::Node* icon = CounterIcon(currencyType_)) {
        if (auto* bump = icon->GetComponent<engine::ui::TweenScale>())
            RestartForward(*bump);
    }
    engine::Object::Destroy(&node());
}
