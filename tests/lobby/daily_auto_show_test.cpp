/*
 * Checks how DecideDailyAutoShow sorts a saved time text and the current time into FirstRun,
 * NewDay, SameDay or Restamp. Both inputs are passed in, so a clock set forward or back is played
 * out with plain values and the rows do not depend on each other.
 */
#include "lobby/daily_auto_show.hpp"

#include <gtest/gtest.h>

namespace {

// The result is dereferenced unchecked, so callers must pass a date and time that exist.
engine::DateTime At(int year, int month, int day, int hour, int minute = 0) {
    return *engine::DateTime::FromCivil(year, month, day, hour, minute);
}

TEST(DailyAutoShowTest, OneCountPerCalendarDayWhateverTheClockDoes) {
    const engine::DateTime last = At(2026, 12, 25, 23, 30);
    const std::string saved = last.ToString();
    // The date decides, not the hours gone by: from 23:30, 23:59 is still the same day but 0:01 is
    // a new one. Going back one day counts as the same day, while going back ten years asks for a
    // restamp.
    const struct {
        const char* name;
        std::optional<std::string> saved;
        engine::DateTime now;
        DailyAutoShow expected;
    } cases[] = {
        {"first run", std::nullopt, last, DailyAutoShow::FirstRun},
        {"empty text", std::string(), last, DailyAutoShow::FirstRun},
        {"unreadable text", std::string("yesterday-ish"), last, DailyAutoShow::NewDay},
        {"same day later", saved, At(2026, 12, 25, 23, 59), DailyAutoShow::SameDay},
        {"past midnight", saved, At(2026, 12, 26, 0, 1), DailyAutoShow::NewDay},
        {"new year", At(2026, 12, 31, 22).ToString(), At(2027, 1, 1, 8), DailyAutoShow::NewDay},
        {"forward a month", saved, At(2027, 1, 25, 9), DailyAutoShow::NewDay},
        {"forward ten years", saved, At(2036, 12, 25, 9), DailyAutoShow::NewDay},
        {"back an hour across midnight", At(2026, 12, 26, 0, 30).ToString(),
         At(2026, 12, 25, 23, 30), DailyAutoShow::SameDay},
        {"back a day", saved, At(2026, 12, 24, 23, 30), DailyAutoShow::SameDay},
        {"back from ten years ahead", At(2036, 12, 25, 9).ToString(), last, DailyAutoShow::Restamp},
    };
    for (const auto& row : cases)
        EXPECT_EQ(DecideDailyAutoShow(row.saved, row.now), row.expected) << row.name;
}

TEST(DailyAutoShowTest, AClockTurnedBackADayWaitsForTheSavedMomentAndADateChange) {
    const engine::DateTime saved = At(2026, 12, 26, 10);
    const std::string text = saved.ToString();
    // Back to the 25th, then on through the 26th: the 26th was counted already.
    EXPECT_EQ(DecideDailyAutoShow(text, At(2026, 12, 25, 12)), DailyAutoShow::SameDay);
    // Thirteen hours past the saved moment, yet still on its date, so nothing new is counted.
    EXPECT_EQ(DecideDailyAutoShow(text, At(2026, 12, 26, 23)), DailyAutoShow::SameDay);
    EXPECT_EQ(DecideDailyAutoShow(text, At(2026, 12, 27, 0, 5)), DailyAutoShow::NewDay);
}

}  // namespace
