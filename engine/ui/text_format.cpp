/*
 * Turns amounts and lap times into display text.
 */
#include "engine/ui/text_format.hpp"

#include <cmath>

#include "engine/core/format.hpp"

namespace engine::ui {

std::string FormatAmount(std::int64_t amount) {
    return FormatNumber(static_cast<double>(amount), 0);
}

std::string FormatLapTime(std::string_view pattern, double milliseconds) {
    // Whole milliseconds first, so 1999.6 ms reads as 2.00 s, not 1.99.
    const auto total = static_cast<std::int64_t>(std::llround(std::max(0.0, milliseconds)));
    // Hours are dropped: 3,725,678 ms is 62 minutes, passed on as 2, then 5 seconds and 67
    // hundredths, cut and not rounded.
    const std::int64_t minutes = total / 60'000 % 60;
    const std::int64_t seconds = total / 1000 % 60;
    const std::int64_t hundredths = total % 1000 / 10;
    return Format(pattern, minutes, seconds, hundredths);
}

}  // namespace engine::ui
