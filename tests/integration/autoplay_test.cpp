// Whole games played by --autoplay through the real screens, headless, checked against the
// profile they leave.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/game_host.hpp"
#include "game/game_manager.hpp"
#include "tests/support/headless_game.hpp"
#include "tests/support/temp_directory.hpp"

namespace apex {
namespace {

struct Played {
    std::string csv;
    std::vector<std::vector<std::string>> lines;  ///< the fields of each race line
    int raceCount = 0;
    int coins = 0;
    std::size_t history = 0;
};

std::vector<std::string> Fields(const std::string& line) {
    std::vector<std::string> fields;
    std::stringstream in(line);
    for (std::string field; std::getline(in, field, ',');)
        fields.push_back(field);
    return fields;
}

/// `races` races from an empty data folder on a fixed clock (one day: no second attendance
/// reward), seed 1.
Played Play(int races, const std::string& name, AutoplayPlayer player = AutoplayPlayer::Good) {
    const engine::TempDirectory dir;
    Options options = HeadlessOptions(dir / "data");
    options.autoplay = true;
    options.player = player;
    options.races = races;
    options.report = (dir / (name + ".csv")).string();
    Played played;
    {
        GameHost host(options);
        EXPECT_TRUE(host.ready()) << host.error();
        host.Run(60 * 120 * races);  // two minutes of game a race at most; it quits before
        const User& user = *GameManager::instance()->user;
        played.raceCount = user.raceCount;
        played.coins = user.coin;
        played.history = user.raceHistoryList.size();
    }
    std::ifstream in(options.report);
    std::stringstream text;
    text << in.rdbuf();
    played.csv = text.str();
    std::stringstream lines(played.csv);
    std::string line;
    std::getline(lines, line);  // the header
    while (std::getline(lines, line))
        played.lines.push_back(Fields(line));
    return played;
}

TEST(AutoplayTest, RacesThroughTheScreensAndTheReportAgreesWithTheProfile) {
    const Played first = Play(3, "a");
    ASSERT_EQ(first.lines.size(), 3u) << first.csv;
    int finished = 0;
    int coins = 0;
    for (std::size_t i = 0; i < first.lines.size(); ++i) {
        const auto& fields = first.lines[i];
        ASSERT_EQ(fields.size(), 21u) << first.csv;
        EXPECT_EQ(fields[0], std::to_string(i + 1));
        finished += fields[5] == "0";
        // "<amount> COIN": results pay coins; nothing else on this one day does, and only
        // upgrades bought between the races spend them.
        const std::string& paid = fields[8];
        ASSERT_NE(paid.find(" COIN"), std::string::npos) << paid;
        coins += std::stoi(paid) - std::stoi(fields[13]);
        EXPECT_EQ(std::stoi(fields[9]), coins) << "coins after race " << i + 1;
    }
    EXPECT_EQ(first.raceCount, finished);
    EXPECT_EQ(first.coins, coins);
    EXPECT_LE(first.history, 5u);

    const Played second = Play(3, "b");
    EXPECT_EQ(second.csv, first.csv) << "the same seed plays the same races";
}

TEST(AutoplayTest, EachPlayerTouchesTheRaceAsItsColumnsSay) {
    // Columns from 14 on: resets, rollovers, landings shown and hit, perfect and good boosts,
    // nitro fired.
    const auto column = [](const Played& played, std::size_t index) {
        int sum = 0;
        for (const auto& fields : played.lines)
            sum += std::stoi(fields.at(index));
        return sum;
    };
    const Played good = Play(2, "good");
    const Played none = Play(2, "none", AutoplayPlayer::None);
    ASSERT_EQ(none.lines.size(), 2u) << none.csv;
    EXPECT_GT(column(good, 18) + column(good, 19), 0) << good.csv;
    EXPECT_GT(column(good, 20), 0) << good.csv;
    for (std::size_t touched : {17u, 18u, 19u, 20u})
        EXPECT_EQ(column(none, touched), 0) << "nobody touched: column " << touched << "\n"
                                            << none.csv;
    EXPECT_EQ(column(none, 16), column(good, 16)) << "both pass the same jumps";
}

}  // namespace
}  // namespace apex
