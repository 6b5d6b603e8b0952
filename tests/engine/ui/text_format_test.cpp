/*
 * Pins the text made from whole amounts and from lap times, which are given in milliseconds and
 * split into minutes, seconds and hundredths.
 */
#include "engine/ui/text_format.hpp"

#include <gtest/gtest.h>

namespace engine::ui {
namespace {

TEST(TextFormatTest, AmountsHaveThousandsSeparators) {
    EXPECT_EQ(FormatAmount(0), "0");
    EXPECT_EQ(FormatAmount(999), "999");
    EXPECT_EQ(FormatAmount(1000), "1,000");
    EXPECT_EQ(FormatAmount(100000), "100,000");
    EXPECT_EQ(FormatAmount(-1234567), "-1,234,567");
}

TEST(TextFormatTest, LapTimesShowMinutesSecondsAndHundredths) {
    const char* kLap = "{0:00}:{1:00}.{2:00}";
    EXPECT_EQ(FormatLapTime(kLap, 83456.0), "01:23.45");
    EXPECT_EQ(FormatLapTime(kLap, 0.0), "00:00.00");
    // The last 999 ms are 99.9 hundredths, cut to 99, so the seconds do not roll over.
    EXPECT_EQ(FormatLapTime(kLap, 59999.0), "00:59.99") << "hundredths are cut, not rounded";
    EXPECT_EQ(FormatLapTime(kLap, 1999.6), "00:02.00") << "to the nearest millisecond first";
    // This is 61 minutes and 1 second; the full hour is dropped.
    EXPECT_EQ(FormatLapTime(kLap, 3600000.0 + 61000.0), "01:01.00") << "minutes part only";
    EXPECT_EQ(FormatLapTime("Best {0:00}:{1:00}:{2:00}", 65430.0), "Best 01:05:43");
    EXPECT_EQ(FormatLapTime(kLap, -5.0), "00:00.00");
}

}  // namespace
}  // namespace engine::ui
