/*
 * Checks how DateTime builds civil dates, does arithmetic, converts between local time and UTC,
 * and reads and writes text. FromCivil and Parse return a value that tests false on bad input, so
 * a test dereferences it only where success is expected.
 */
#include <gtest/gtest.h>

#include "engine/core/date_time.hpp"

namespace engine {
namespace {

// Tests run with TZ=Europe/Berlin (UTC+1 in winter, UTC+2 in summer).
TEST(DateTimeTest, CivilFieldsAndArithmetic) {
    const DateTime d = *DateTime::FromCivil(2024, 2, 29, 23, 59, 30);
    EXPECT_EQ(d.year(), 2024);
    EXPECT_EQ(d.month(), 2);
    EXPECT_EQ(d.day(), 29);
    // date() drops the 23:59:30, so the result equals midnight on 1 March.
    EXPECT_EQ(d.AddDays(1).date(), *DateTime::FromCivil(2024, 3, 1));
    EXPECT_EQ(d.AddSeconds(30).hour(), 0);
    EXPECT_FALSE(DateTime::FromCivil(2023, 2, 29));
    // A Wednesday: days count from Sunday as 0.
    EXPECT_EQ(DateTime::FromCivil(2026, 12, 23)->dayOfWeek(), 3);
}

TEST(DateTimeTest, LocalAndUtcConvertBothWaysAcrossDaylightSaving) {
    const DateTime winter = *DateTime::FromCivil(2024, 1, 10, 6, 0, 0);
    EXPECT_EQ(winter.ToUniversalTime().hour(), 5);
    const DateTime summer = *DateTime::FromCivil(2024, 5, 4, 23, 0, 0);
    EXPECT_EQ(summer.ToUniversalTime().ToString("yyyy'-'MM'-'dd'T'HH':'mm':'ss'Z'"),
              "2024-05-04T21:00:00Z");
    EXPECT_EQ(summer.ToUniversalTime().ToLocalTime(), summer);
    // 00:30 and 01:30 UTC on 27 Oct 2024 are both 02:30 local; each converts back to itself.
    for (const char* utc : {"2024-10-27T00:30:00Z", "2024-10-27T01:30:00Z"}) {
        const DateTime instant = *DateTime::Parse(utc);
        EXPECT_EQ(instant.ToLocalTime().hour(), 2);
        EXPECT_EQ(instant.ToLocalTime().ToUniversalTime(), instant) << utc;
    }
}

TEST(DateTimeTest, ParsesTheFormsItWrites) {
    const DateTime d = *DateTime::FromCivil(2026, 12, 23, 6, 5, 4);
    EXPECT_EQ(DateTime::Parse(d.ToString()), d);
    EXPECT_EQ(d.ToString(), "12/23/2026 06:05:04");
    EXPECT_EQ(DateTime::Parse("2026-12-23 06:05")->minute(), 5);
    EXPECT_EQ(DateTime::Parse("2024-05-04T21:00:00Z")->kind(), DateTime::Kind::Utc);
    // The fourth fails for its one-digit hour, the last for the text after Z.
    for (const char* bad :
         {"", "garbage", "2026-13-01", "12/23/2026 6:05:04", "2026-12-23T06:05:04Zx"}) {
        EXPECT_FALSE(DateTime::Parse(bad)) << bad;
    }
}

}  // namespace
}  // namespace engine
