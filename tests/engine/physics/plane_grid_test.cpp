#include "engine/physics/detail/plane_grid.hpp"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <vector>

namespace engine::detail {
namespace {

bool Overlap(const PlaneBox& a, const PlaneBox& b) {
    return a.lo.x <= b.hi.x && b.lo.x <= a.hi.x && a.lo.y <= b.hi.y && b.lo.y <= a.hi.y;
}

// Every item whose bounds meet a query box is visited: items of every size (a road across the
// whole stage, small props, boxes that only touch a cell's border), queries from a point to
// several cells wide, and queries beside the items.
TEST(PlaneGrid, VisitsEveryItemThatMeetsTheQuery) {
    std::mt19937 random(3);
    std::uniform_real_distribution<float> at(-200.0f, 200.0f);
    std::uniform_real_distribution<float> size(0.0f, 30.0f);
    std::vector<PlaneBox> items{{Vector2(-200.0f), Vector2(200.0f)},
                                {Vector2(0.0f, 0.0f), Vector2(10.0f, 10.0f)},
                                {Vector2(10.0f, 0.0f), Vector2(20.0f, 10.0f)}};
    for (int i = 0; i < 300; ++i) {
        const Vector2 lo(at(random), at(random));
        items.push_back({lo, lo + Vector2(size(random), size(random))});
    }
    const PlaneGrid grid(items);
    for (int q = 0; q < 2000; ++q) {
        const Vector2 lo(at(random) * 1.2f, at(random) * 1.2f);
        const PlaneBox query{lo, lo + (q % 2 ? Vector2(0.0f) : Vector2(size(random) * 2.0f))};
        std::set<std::uint32_t> seen;
        grid.ForEach(query, [&](std::uint32_t index) { seen.insert(index); });
        for (std::uint32_t i = 0; i < items.size(); ++i) {
            if (Overlap(items[i], query)) {
                ASSERT_TRUE(seen.count(i)) << "item " << i << ", query " << q;
            }
        }
    }
    int borderVisits = 0;
    grid.ForEach({Vector2(10.0f, 5.0f), Vector2(10.0f, 5.0f)},
                 [&](std::uint32_t index) { borderVisits += index == 1 || index == 2; });
    EXPECT_EQ(borderVisits, 2) << "a point on the border of two items finds both";
}

TEST(PlaneGrid, AnEmptyGridVisitsNothing) {
    const PlaneGrid grid(std::vector<PlaneBox>{});
    int visits = 0;
    grid.ForEach({Vector2(-1.0f), Vector2(1.0f)}, [&](std::uint32_t) { ++visits; });
    EXPECT_EQ(visits, 0);
}

}  // namespace
}  // namespace engine::detail
