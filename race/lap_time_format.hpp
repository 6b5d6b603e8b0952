#pragma once

#include <string>

/// A lap time in milliseconds as "mm:ss.hh": the minutes (hours dropped), seconds and
/// hundredths (milliseconds / 10, rounded down), two digits each. `hundredthsSeparator` is the
/// character before the hundredths (the finish panel's best time uses ':').
[[nodiscard]] std::string FormatLapTime(float milliseconds, char hundredthsSeparator = '.');

/// "st", "nd", "rd" for places 1 to 3, "th" otherwise.
[[nodiscard]] const char* RankSuffix(int rank);
