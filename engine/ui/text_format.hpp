#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace engine::ui {

/// An amount with thousands separators and no decimals ("N0"): 12345 -> "12,345".
[[nodiscard]] std::string FormatAmount(std::int64_t amount);

/// A lap or race time given in milliseconds, written with a pattern whose {0}, {1} and {2}
/// are the minutes (the minutes part of the time, 0 to 59), seconds and hundredths, all
/// truncated: FormatLapTime("{0:00}:{1:00}.{2:00}", 83456) -> "01:23.45". Negative times
/// count as 0.
[[nodiscard]] std::string FormatLapTime(std::string_view pattern, double milliseconds);

}  // namespace engine::ui
