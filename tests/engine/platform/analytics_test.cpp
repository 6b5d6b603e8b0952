/*
 * Logs analytics events into a database in a temporary directory and checks the stored rows, the
 * summary text, the trimming of old rows and the service's availability. A fixed clock makes the
 * timestamps predictable, and the tests read the table back with SQL, so they check what was
 * stored rather than what the logger returns. The fixture opens the database before any logger is
 * built on it.
 */
#include "engine/platform/analytics.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/support/temp_directory.hpp"

namespace engine {
namespace {

class AnalyticsTest : public ::testing::Test {
  protected:
    AnalyticsTest() {
        // The clock is set before the database opens, because opening takes the current time.
        runtime.SetClock(std::make_unique<FakeClock>(*DateTime::FromCivil(2026, 12, 23, 9, 30)));
        database.Open(dir / "game.db", Clock::LocalNow());
    }
    /// Each row as "time|name|parameter|type|value".
    std::vector<std::string> Rows() {
        std::vector<std::string> rows;
        // An event without a parameter has nulls in three columns; they become '-' so that each
        // row still gives five fields.
        Statement select = database.Prepare(
            "SELECT time, name, ifnull(parameter_name, '-'), ifnull(parameter_type, '-'),"
            " ifnull(value, '-') FROM analytics_events ORDER BY id");
        while (select.Step() == StepResult::Row) {
            std::string row;
            for (int column = 0; column < 5; ++column)
                row += (column ? "|" : "") + select.ColumnText(column);
            rows.push_back(row);
        }
        return rows;
    }

    // Declared before the database and so destroyed after it: the directory outlives the open
    // file.
    TempDirectory dir;
    Runtime runtime;
    Database database;
};

TEST_F(AnalyticsTest, EventsAreRowsWithTheirParameterTypeAndValue) {
    StoredAnalytics analytics(database);
    analytics.LogEvent("enter_shop");
    analytics.LogEvent("earn_currency", AnalyticsParameter{"COIN", 1500});
    // 2 to the power 40 does not fit in 32 bits, so this value is stored with type "long" where
    // 1500 is an "int".
    analytics.LogEvent("big", AnalyticsParameter{"n", std::int64_t{1} << 40});
    analytics.LogEvent("ratio", AnalyticsParameter{"r", 0.25});
    // The quote and the SQL words must come back unchanged, as plain text in the value column.
    analytics.LogEvent("car", AnalyticsParameter{"name", std::string("bee'); DROP TABLE x;--")});
    EXPECT_EQ(Rows(), (std::vector<std::string>{
                          "2026-12-23 09:30:00.000|enter_shop|-|-|-",
                          "2026-12-23 09:30:00.000|earn_currency|COIN|int|1500",
                          "2026-12-23 09:30:00.000|big|n|long|1099511627776",
                          "2026-12-23 09:30:00.000|ratio|r|double|0.25",
                          "2026-12-23 09:30:00.000|car|name|string|bee'); DROP TABLE x;--",
                      }));
    // A second "enter_shop" gives one name a count of 2. The summary puts the highest count first
    // and lists equal counts by name, not in the order logged.
    analytics.LogEvent("enter_shop");
    EXPECT_EQ(AnalyticsSummary(database),
              "6 analytics event(s)\n"
              "       2  enter_shop\n"
              "       1  big\n"
              "       1  car\n"
              "       1  earn_currency\n"
              "       1  ratio\n");
}

// The save keeps a window of the newest rows, so years of play do not fill a phone: past the
// window, the oldest rows go (within the hundred rows between trims) and the newest stay.
TEST_F(AnalyticsTest, OnlyTheNewestRowsAreKept) {
    StoredAnalytics analytics(database);
    constexpr int kLogged = 10'250;
    // Each value is the event's own sequence number, so the smallest and largest values left tell
    // which rows survived.
    for (int i = 1; i <= kLogged; ++i)
        analytics.LogEvent("race", AnalyticsParameter{"n", i});
    Statement range =
        database.Prepare("SELECT COUNT(*), MIN(value), MAX(value) FROM analytics_events");
    ASSERT_EQ(range.Step(), StepResult::Row);
    EXPECT_GE(range.ColumnInt(0), 10'000);
    EXPECT_LT(range.ColumnInt(0), 10'100);
    // This also needs the values to compare as numbers: as text, "9999" would beat "10250".
    EXPECT_EQ(range.ColumnInt(2), kLogged) << "the newest row is kept";
    // The rows left must be one unbroken run up to the newest: with 10,050 rows left, the smallest
    // value is 10,250 - 10,050 + 1 = 201.
    EXPECT_EQ(range.ColumnInt(1), kLogged - range.ColumnInt(0) + 1) << "the oldest go first";
}

TEST_F(AnalyticsTest, DependencyCheckAnswersOnceInALaterFrame) {
    auto& analytics = runtime.AddService<AnalyticsService, StoredAnalytics>(database);
    runtime.AddSystem(analytics, 10);
    std::vector<DependencyStatus> answers;
    analytics.CheckAndFixDependencies([&](DependencyStatus s) { answers.push_back(s); });
    EXPECT_TRUE(answers.empty());
    // Three frames, so an answer repeated in each frame would show up as extra entries.
    runtime.RunFrames(3, 0.02);
    EXPECT_EQ(answers, std::vector<DependencyStatus>{DependencyStatus::Available});
    EXPECT_EQ(Analytics(), &analytics);
}

TEST_F(AnalyticsTest, WithoutASaveFileTheServiceIsUnavailable) {
    // Left unopened, so the logger has to notice this when it is constructed. The summary below
    // reads the fixture's own database, which is open and has no events.
    Database closed;
    StoredAnalytics analytics(closed);
    EXPECT_EQ(analytics.status, DependencyStatus::UnavailableOther);
    EXPECT_EQ(ToString(analytics.status), "UnavailableOther");
    EXPECT_EQ(AnalyticsSummary(database), "0 analytics event(s)\n");
}

}  // namespace
}  // namespace engine
