#pragma once

#include "engine/core/component.hpp"
#include "engine/core/object.hpp"
#include "engine/core/sequence.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/sprite.hpp"
#include "race/controls/race_control_host.hpp"

/// How well a tap on the boost gauge was timed.
enum class BoostResult { None, Bad, Good, Perfect };

/// The boost gauge a boost trigger opens: a needle runs across a bar in the trigger's ready
/// time and the player taps while it crosses the good or perfect zones. The better the timing,
/// the stronger the one-second boost; a needle that reaches the end gives nothing. Runs on
/// scaled frame time, so it stands still while the game is paused. Its node is the gauge.
class BoostControl final : public engine::Component {
  public:
    /// Needle positions that score: taps at or below kIgnoredUpTo are ignored; each zone is
    /// [lower, upper), lower bound included.
    static constexpr float kIgnoredUpTo = 0.2f;
    static constexpr float kGoodFrom = 0.47f;
    static constexpr float kPerfectFrom = 0.62f;
    static constexpr float kPerfectTo = 0.78f;
    static constexpr float kGoodTo = 0.93f;

    RaceHostRef ingameView;
    engine::Ref<engine::Node> bigButton;    ///< shown while the needle is in the scoring range
    engine::Ref<engine::Node> smallButton;  ///< shown otherwise
    engine::Ref<engine::ui::Sprite> zoneColorSprite;  ///< tinted with the result
    engine::Ref<engine::Node> effectObject;           ///< success effect
    engine::Ref<engine::ui::Label> resultLabel;       ///< "PERFECT!", "GOOD!" or "BAD" after a tap
    engine::Ref<engine::Node> needleObject;           ///< moved along local X
    float maxNeedleMoveX = 360.0f;                    ///< needle travel at a full gauge, UI units
    float gaugefillAmount = 0.0f;                     ///< needle position, 0 to 1
    float boostForceAmountBase = 50.0f;               ///< acceleration of a perfect boost, m/s²
    bool boostGaugeOn = false;
    bool boostPossible = false;

    /// Opens the gauge for `timeAmount` seconds with a perfect boost of `force`; ignored while
    /// a gauge runs.
    void StartBoostGauge(float timeAmount, float force);
    /// Bound to both boost buttons.
    void OnClickBoost();
    void HideAndReset();

    /// The result of a tap at needle position `position`.
    [[nodiscard]] static BoostResult Classify(float position);
    /// The force share of a result: 1 perfect, 0.75 good, 0.5 bad.
    [[nodiscard]] static float ForceShare(BoostResult result);
    /// The last tap's result while it shows; None otherwise.
    [[nodiscard]] BoostResult shownResult() const { return shownResult_; }
    [[nodiscard]] bool showing() const;

  private:
    engine::Sequence StartGauge(float timeAmount);
    engine::Sequence ShowResult();
    void UpdateNeedle();
    [[nodiscard]] RaceControlHost* Host();

    BoostResult shownResult_ = BoostResult::None;
};
