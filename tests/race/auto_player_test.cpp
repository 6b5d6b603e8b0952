#include "race/auto_player.hpp"

#include <gtest/gtest.h>

#include <cstdio>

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

/// One race on the test stage, seed 7, with `Player` touching through the input layer.
template <class Player, class... Args>
Outcome Race(Args... args) {
    RaceFixture race;
    if constexpr (!std::is_void_v<Player>) {
        auto& player = race.runtime().AddService<Player>(args...);
        engine::InstallInput(race.runtime()).AddSource(player);
    }
    IngameView& view = race.Start();
    EXPECT_TRUE(race.RunToHandOff());
    Outcome outcome;
    outcome.rank = view.userRank;
    outcome.lapMs = view.lapTime;
    outcome.perfect = view.history->perfectBoostCount;
    outcome.landing = view.history->landingBoostSuccessCount;
    outcome.nitro = view.nitroBoostUsed;
    outcome.retired = view.history->retire;
    outcome.resets = view.resetPositionCount;
    return outcome;
}

TEST(AutoPlayerTest, TheGoodPlayerBeatsNoTouchesAndACarelessPlayer) {
    const Outcome none = Race<void>();
    const Outcome good = Race<AutoPlayer>();
    const Outcome careless = Race<CarelessPlayer>(3u);
    std::printf("player    rank  lap ms  perfect  landing  nitro  resets  retired\n");
    for (const auto& [name, o] : {std::pair{"none", none}, {"good", good}, {"careless", careless}})
        std::printf("%-9s %4d  %6.0f  %7d  %7d  %5d  %6d  %7d\n", name, o.rank, o.lapMs, o.perfect,
                    o.landing, o.nitro, o.resets, o.retired);
    EXPECT_FALSE(good.retired);
    for (const Outcome& other : {none, careless}) {
        EXPECT_GT(good.perfect + good.landing + good.nitro,
                  other.perfect + other.landing + other.nitro);
    }
    EXPECT_LT(good.lapMs, careless.lapMs);
    EXPECT_LE(good.rank, careless.rank);
}

}  // namespace
}  // namespace race_test
