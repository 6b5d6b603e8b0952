/*
 * Builds the display text for lap times and place numbers.
 */
#include "race/lap_time_format.hpp"

#include <cmath>
#include <cstdio>

std::string FormatLapTime(float milliseconds, char hundredthsSeparator) {
    // Zero, negative and NaN times become 0. A time of 83456.7 becomes 83456, which splits into 1
    // minute, 23 seconds and 45 hundredths: "01:23.45".
    const long long total = milliseconds > 0.0f ? std::llround(std::floor(milliseconds)) : 0;
    const int minutes = static_cast<int>(total / 60000 % 60);
    const int seconds = static_cast<int>(total / 1000 % 60);
    const int hundredths = static_cast<int>(total % 1000 / 10);
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d%c%02d", minutes, seconds, hundredthsSeparator,
                  hundredths);
    return text;
}

const char* RankSuffix(int rank) {
    switch (rank) {
        case 1:
            return "st";
        case 2:
            return "nd";
        case 3:
            return "rd";
        default:
            return "th";
    }
}
