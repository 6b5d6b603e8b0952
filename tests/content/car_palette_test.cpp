// Each car's paint is its own, and each decal level adds to the one below where it shows.
#include "content/cars/car_palette.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "content/cars/decal_art.hpp"
#include "game/static_game_data.hpp"

namespace content {
namespace {

// Colour distance in 0..255 units per channel: beyond 60 two bodies are told apart at a glance.
float Distance(const Color& a, const Color& b) {
    return 255.0f * std::sqrt((a.r - b.r) * (a.r - b.r) + (a.g - b.g) * (a.g - b.g) +
                              (a.b - b.b) * (a.b - b.b));
}

TEST(CarPaletteTest, NoTwoCarsShareAFirstPaintAndEachWonPaintDiffersFromTheFirst) {
    const auto& cars = StaticGameData::carDataList();
    for (std::size_t i = 0; i < cars.size(); ++i) {
        const Scheme mine = SchemeFor(cars[i]->name, cars[i]->carDecals[0]->decalName, true);
        for (std::size_t j = i + 1; j < cars.size(); ++j) {
            const Scheme other = SchemeFor(cars[j]->name, cars[j]->carDecals[0]->decalName, true);
            EXPECT_GT(Distance(mine.base, other.base), 60.0f)
                << cars[i]->name << " and " << cars[j]->name;
        }
        const Scheme won = SchemeFor(cars[i]->name, cars[i]->carDecals[1]->decalName, false);
        EXPECT_GT(Distance(mine.base, won.base), 60.0f) << cars[i]->name;
    }
}

TEST(CarPaletteTest, EveryLevelStepRepaintsAGoodShareOfTheSides) {
    // The share of the sides and top (rows 0..240) that a step must change.
    constexpr double kVisibleStep = 0.09;
    for (const auto& car : StaticGameData::carDataList()) {
        for (std::size_t paint = 0; paint < car->carDecals.size(); ++paint) {
            DecalRequest request{.carName = car->name,
                                 .decalName = car->carDecals[paint]->decalName,
                                 .firstPaint = paint == 0,
                                 .motif = PaletteFor(car->name).motif};
            auto below = PaintDecal(request);
            for (int level = 2; level <= 5; ++level) {
                request.level = level;
                auto above = PaintDecal(request);
                int changed = 0, all = 0;
                for (int y = 0; y < 240; y += 2) {
                    for (int x = 0; x < 240; x += 2, ++all)
                        changed += (above->GetPixel(x, y) & 0xF0F0F000u) !=
                                   (below->GetPixel(x, y) & 0xF0F0F000u);
                }
                EXPECT_GT(static_cast<double>(changed) / all, kVisibleStep)
                    << car->name << " paint " << paint + 1 << " level " << level - 1 << " to "
                    << level;
                below = above;
            }
        }
    }
}

}  // namespace
}  // namespace content
