#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/core/component.hpp"

namespace engine::ui {
class Label;
}

/// Turns the text label on its node into a number that counts to a new value: every count takes
/// `playTime` seconds of scaled time whatever its distance, after an optional delay. Used by the
/// header's coin and diamond counters and the mission progress counters.
class CountingLabel final : public engine::Component {
  public:
    std::optional<std::string> previousWord;  ///< put before the number; none puts nothing
    std::optional<std::string> rearWord;      ///< put after the number
    float initialValue = 0.0f;                ///< where the current count started
    float valueNum = 0.0f;                    ///< the value shown
    float destinationNum = 0.0f;              ///< the value counted to
    int decimalPoint = 0;                     ///< decimals shown while counting
    float playTime = 0.0f;                    ///< seconds one count takes
    float speed = 0.0f;                       ///< the last frame's step
    std::function<void()> EndEvent;           ///< runs when a count ends; may be empty
    bool showCounting = false;                ///< a count is under way
    float delayTime = 0.0f;                   ///< seconds left before the count moves
    /// Number format ("N0", "F1", "00"); empty: "N" with `decimalPoint` decimals while counting,
    /// "N0" for SetValue.
    std::string formatString;

    /// Counts from the shown value (from 0 with `doInitial`) to `destVal`; keeps `delayTime`.
    void StartLabelCounting(bool doInitial, float destVal, int decimalPointCount, float time);
    /// As above, starting to move after `delay` seconds.
    void StartLabelCounting(bool doInitial, float destVal, int decimalPointCount, float time,
                            float delay);
    /// As the first form, with text before and after the number.
    void StartLabelCounting(bool doInitial, std::optional<std::string> previous, float destVal,
                            std::optional<std::string> rear, int decimalPointCount, float time);
    /// Shows `val` at once (no prefix or suffix) and makes it the start of the next count.
    void SetValue(float val);
    /// Sets the label text directly.
    void SetText(const std::string& text);
    [[nodiscard]] float GetValue() const { return valueNum; }
    /// One counting step of the current frame.
    void ShowLabelCounting();

    /// The label this counter writes to (the one on its node); null when there is none.
    [[nodiscard]] engine::ui::Label* label();

    void Update() override;

  private:
    void Begin(bool doInitial, float destVal, int decimalPointCount, float time);
    [[nodiscard]] std::string FormatValue(float value, const std::string& fallback) const;

    engine::Ref<engine::ui::Label> label_;
};
