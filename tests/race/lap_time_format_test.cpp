/*
 * Checks the lap time text and the rank suffixes against fixed values.
 */
#include "race/lap_time_format.hpp"

#include <gtest/gtest.h>

namespace {

// Hundredths are cut, not rounded: 59999 shows as 00:59.99. A negative time shows as zero, and
// 3661010, one hour, 1 minute and 1.01 seconds, loses its hour.
TEST(LapTimeFormatTest, MinutesSecondsAndHundredthsWithTwoDigits) {
    const struct {
        float milliseconds;
        char separator;
        const char* shown;
    } cases[] = {
        {0.0f, '.', "00:00.00"},      {59999.0f, '.', "00:59.99"},
        {62340.0f, '.', "01:02.34"},  {62340.0f, ':', "01:02:34"},
        {605250.0f, '.', "10:05.25"}, {3600000.0f + 61010.0f, '.', "01:01.01"},  // hours dropped
        {-5.0f, '.', "00:00.00"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatLapTime(c.milliseconds, c.separator), c.shown) << c.milliseconds;
}

// Zero gets the same ending as fourth.
TEST(LapTimeFormatTest, RankSuffixes) {
    EXPECT_STREQ(RankSuffix(1), "st");
    EXPECT_STREQ(RankSuffix(2), "nd");
    EXPECT_STREQ(RankSuffix(3), "rd");
    EXPECT_STREQ(RankSuffix(4), "th");
    EXPECT_STREQ(RankSuffix(0), "th");
}

}  // namespace
