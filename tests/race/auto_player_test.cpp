#include "race/auto_player.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "engine/input/input.hpp"
#include "race/ingame_view.hpp"
#include "tests/race/race_fixture.hpp"

namespace race_test {
namespace {

struct Outcome {
    int rank = 0;
    float lapMs = 0.0f;
    int perfect = 0, landing = 0, nitro = 0;
    bool retired = false;
    int resets = 0;
};

/// One race of `stage`'s first round, seed 7, with `Player` touching through the input layer.
template <class Player, class... Args>
Outcome Race(const std::string& stage, Args... args) {
    RaceFixture race(7, 30, false, stage);
    auto& player = race.runtime().AddService<Player>(args...);
    engine::InstallInput(race.runtime()).AddSource(player);
    IngameView& view = race.Start();
    EXPECT_TRUE(race.RunToHandOff());
    Outcome outcome;
    outcome.rank = view.session().userRank;
    outcome.lapMs = view.session().lapTime;
    outcome.perfect = view.session().history->perfectBoostCount;
    outcome.landing = view.session().history->landingBoostSuccessCount;
    outcome.nitro = view.nitroBoostUsed;
    outcome.retired = view.session().history->retire;
    outcome.resets = view.session().resetPositionCount;
    return outcome;
}

class ThreePlayers : public ::testing::TestWithParam<const char*> {};

TEST_P(ThreePlayers, TheGoodPlayerBeatsNoTouchesAndACarelessPlayer) {
    const std::string stage = GetParam();
    const Outcome none = Race<NoTouchPlayer>(stage);
    const Outcome good = Race<AutoPlayer>(stage);
    const Outcome careless = Race<CarelessPlayer>(stage, 3u);
    std::printf("%-8s player    rank  lap ms  perfect  landing  nitro  resets  retired\n",
                stage.c_str());
    for (const auto& [name, o] : {std::pair{"none", none}, {"good", good}, {"careless", careless}})
        std::printf("%-8s %-9s %4d  %6.0f  %7d  %7d  %5d  %6d  %7d\n", stage.c_str(), name, o.rank,
                    o.lapMs, o.perfect, o.landing, o.nitro, o.resets, o.retired);
    EXPECT_FALSE(good.retired);
    EXPECT_LT(good.rank, none.rank) << "no touches must not keep up with good play";
    // A careless player taps the nitro button whenever it shows: on its slower lap that can
    // come to as many as the good player's, but never to more.
    EXPECT_GT(good.nitro, none.nitro);
    for (const Outcome& other : {none, careless}) {
        EXPECT_FALSE(other.retired) << "a lap time needs a finish";
        EXPECT_GT(good.perfect, other.perfect);
        EXPECT_GE(good.nitro, other.nitro);
        // A jump the car clears lower than the landing window gives nobody a landing boost.
        EXPECT_GE(good.landing, other.landing);
        EXPECT_LT(good.lapMs, other.lapMs);
        // In the first races the expected place is first, and the rubber band slows every car
        // ahead of a player behind it: a careless player who stays clean can reach first too.
        EXPECT_LE(good.rank, other.rank);
    }
}

INSTANTIATE_TEST_SUITE_P(FirstRounds, ThreePlayers,
                         ::testing::Values("Stage06", "Stage07", "Stage08", "Stage09"));

}  // namespace
}  // namespace race_test
