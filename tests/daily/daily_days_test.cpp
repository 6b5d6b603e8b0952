#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "app/game_host.hpp"
#include "engine/store/database.hpp"
#include "engine/store/key_value_store.hpp"
#include "game/game_manager.hpp"
#include "tests/support/headless_game.hpp"
#include "tests/support/temp_directory.hpp"

namespace {

/// What one start of the whole game leaves in the save: balances, cars, the missions' text and
/// how often each analytics event was logged so far.
struct Saved {
    int coin = 0;
    int diamond = 0;
    std::size_t cars = 0;
    std::string missions;
    std::map<std::string, int> events;
};

/// Starts the game headless at local time `when` on the save in `dir`, lets the intro and the
/// lobby's first show run (the daily popups open, nobody presses anything), and quits.
Saved StartAt(const std::filesystem::path& dir, const char* when) {
    apex::GameHost host(apex::HeadlessOptions(dir, engine::DateTime::Parse(when)));
    EXPECT_TRUE(host.ready()) << host.error();
    host.Run(150);  // 2.5 s: the intro's 2 s, then the lobby opens the daily popups
    Saved saved;
    const User& user = *GameManager::instance()->user;
    saved.coin = user.coin;
    saved.diamond = user.diamond;
    saved.cars = user.userCarList.size();
    saved.missions = host.store().GetString("daily_mission");
    engine::Statement count = host.runtime().service<engine::Database>()->Prepare(
        "SELECT name, COUNT(*) FROM analytics_events GROUP BY name");
    while (count.Step() == engine::StepResult::Row)
        saved.events[count.ColumnText(0)] = count.ColumnInt(1);
    return saved;
}

/// The whole game on seven days and around them: days 1 to 7 pay once each, whatever the
/// clock does in between, and each day draws its missions once.
TEST(DailyDaysTest, SevenStartsOnSevenDaysPayEachDayOnce) {
    engine::TempDirectory dir;
    const int rewardDiamonds[] = {200, 0, 0, 300, 0, 0, 500};
    const int rewardCoins[] = {0, 1000, 0, 0, 0, 2000, 0};
    int coins = 0;
    int diamonds = 0;
    std::size_t cars = 1;
    std::string missions;
    for (int day = 1; day <= 7; ++day) {
        SCOPED_TRACE(day);
        const std::string morning = "2026-12-" + std::to_string(24 + day) + " 09:00";
        const Saved first = StartAt(dir / "save", morning.c_str());
        coins += rewardCoins[day - 1];
        diamonds += rewardDiamonds[day - 1];
        cars += day == 3 || day == 5 ? 1 : 0;
        EXPECT_EQ(first.coin, coins);
        EXPECT_EQ(first.diamond, diamonds);
        EXPECT_EQ(first.cars, cars);
        EXPECT_EQ(first.events.at("daily_reward_" + std::to_string(day)), 1);
        EXPECT_NE(first.missions, missions) << "a new day, new missions";
        missions = first.missions;

        // Again the same evening, and with the clock turned back a day: nothing more.
        const std::string evening = "2026-12-" + std::to_string(24 + day) + " 21:00";
        const std::string dayBefore = "2026-12-" + std::to_string(23 + day) + " 12:00";
        for (const std::string& when : {evening, dayBefore}) {
            SCOPED_TRACE(when);
            const Saved again = StartAt(dir / "save", when.c_str());
            EXPECT_EQ(again.coin, coins);
            EXPECT_EQ(again.diamond, diamonds);
            EXPECT_EQ(again.cars, cars);
            EXPECT_EQ(again.events.at("daily_reward_" + std::to_string(day)), 1);
            EXPECT_EQ(again.missions, missions) << "the day's missions are drawn once";
        }
    }
}

}  // namespace
