#pragma once

#include <string>

#include "engine/core/component.hpp"
#include "engine/math/math.hpp"
#include "game/game_enums.hpp"

struct Currency;

namespace engine::ui {
class Sprite;
class TweenPosition;
}  // namespace engine::ui

/// One flying currency icon: bursts out from where a reward was collected, flies to its header
/// counter, bumps the counter's icon and destroys itself (about 1 s in all).
class CurrencyEffectObject final : public engine::Component {
  public:
    engine::Ref<engine::ui::Sprite> iconSprite;
    engine::Ref<engine::ui::TweenPosition> tweenPosition;

    /// Starts the flight from world position `from` to world position `to`.
    void StartEffect(CurrencyType currencyType, engine::Vector3 from, engine::Vector3 to);

  private:
    void FlyToCounter();
    void Arrive();

    CurrencyType currencyType_ = CurrencyType::COIN;
    engine::Vector3 to_{0.0f};
};

/// Sends a burst of coin or diamond icons from a reward to the header's counter, on the
/// "CurrencyEffectManager" node. The icons only decorate: the caller credits the reward and
/// counts the header up.
class CurrencyEffectManager final : public engine::Component {
  public:
    /// Resource path of the prefab of one flying icon (a node with a CurrencyEffectObject).
    std::string currencyEffectPrefab;

    /// At least 5 icons, one per 100 of the amount above that, from world position `from`.
    void ShowCurrencyEffect(engine::Vector3 from, const Currency& currency);
};
