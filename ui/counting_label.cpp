/*
 * Runs a number towards a target one frame at a time and writes it to the label. The
 * StartLabelCounting forms record the count through Begin, and Update then waits out the delay,
 * steps the value and finally reports the end. The shown value persists between counts, so a new
 * count can take over from wherever the last one stands.
 */
#include "ui/counting_label.hpp"

#include "engine/core/format.hpp"
#include "engine/core/node.hpp"
#include "engine/core/time.hpp"
#include "engine/math/math.hpp"
#include "engine/ui/label.hpp"

engine::ui::Label* CountingLabel::label() {
    if (!label_)
        label_ = GetComponent<engine::ui::Label>();
    return label_.get();
}

// Only records the count; nothing is drawn until Update runs. Without doInitial the start is the
// value now shown, even in mid-count, so a re-targeted counter doesn't jump.
void CountingLabel::Begin(bool doInitial, float destVal, int decimalPointCount, float time) {
    initialValue = valueNum;
    if (doInitial) {
        initialValue = 0.0f;
        valueNum = 0.0f;
    }
    destinationNum = destVal;
    decimalPoint = decimalPointCount;
    playTime = time;
    showCounting = true;
}

void CountingLabel::StartLabelCounting(bool doInitial, float destVal, int decimalPointCount,
                                       float time) {
    Begin(doInitial, destVal, decimalPointCount, time);
}

void CountingLabel::StartLabelCounting(bool doInitial, float destVal, int decimalPointCount,
                                       float time, float delay) {
    Begin(doInitial, destVal, decimalPointCount, time);
    delayTime = delay;
}

void CountingLabel::StartLabelCounting(bool doInitial, std::optional<std::string> previous,
                                       float destVal, std::optional<std::string> rear,
                                       int decimalPointCount, float time) {
    Begin(doInitial, destVal, decimalPointCount, time);
    // An empty optional clears the earlier word, while the forms without words leave both as they
    // were.
    previousWord = std::move(previous);
    rearWord = std::move(rear);
}

void CountingLabel::Update() {
    if (!showCounting)
        return;
    if (delayTime > 0.0f) {
        delayTime -= engine::Time::deltaTime();
        // The frame that uses up the delay doesn't count yet; movement begins on the next one.
        return;
    }
    // Exact comparison works because MoveTowards lands on the target instead of passing it. The
    // end is noticed one frame after the last step.
    if (valueNum != destinationNum) {
        ShowLabelCounting();
        return;
    }
    // Cleared before the callback, so an EndEvent that starts another count isn't undone here.
    showCounting = false;
    if (EndEvent)
        EndEvent();
}

void CountingLabel::ShowLabelCounting() {
    // A zero play time jumps; it would otherwise make the step 0/0 on a frozen frame.
    speed = playTime > 0.0f
                ? std::abs(destinationNum - initialValue) * engine::Time::deltaTime() / playTime
                : std::abs(destinationNum - valueNum);
    valueNum = engine::MoveTowards(valueNum, destinationNum, speed);
    SetText(previousWord.value_or("") + FormatValue(valueNum, "N" + std::to_string(decimalPoint)) +
            rearWord.value_or(""));
}

void CountingLabel::SetValue(float val) {
    valueNum = val;
    initialValue = val;
    SetText(FormatValue(val, "N0"));
}

void CountingLabel::SetText(const std::string& text) {
    if (engine::ui::Label* target = label())
        target->setText(text);
}

std::string CountingLabel::FormatValue(float value, const std::string& fallback) const {
    // A set formatString wins over the caller's fallback, so decimalPoint then has no effect.
    const std::string& format = formatString.empty() ? fallback : formatString;
    return engine::Format("{0:" + format + "}", static_cast<double>(value));
}
