/*
 * Checks that OrderedMap iterates in insertion order while adding, replacing, removing and looking
 * up keys. Keys copies out the keys in iteration order, so a test can compare the whole order in
 * one step. The largest test grows a map to twice kIndexThreshold and shrinks it again, so that
 * lookups are tried on both sides of that size.
 */
#include "engine/core/ordered_map.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

enum class Upgrade { SPEED, TORQUE, BOOST };

template <class Map>
auto Keys(const Map& map) {
    std::vector<typename Map::key_type> keys;
    for (const auto& [key, value] : map)
        keys.push_back(key);
    return keys;
}

TEST(OrderedMapTest, KeepsInsertionOrderAndReplacesInPlace) {
    OrderedMap<Upgrade, int> levels;
    levels[Upgrade::SPEED] = 3;
    levels[Upgrade::TORQUE] = 0;
    levels[Upgrade::BOOST] = 1;
    levels[Upgrade::SPEED] = 7;  // an existing key keeps its place
    EXPECT_EQ(Keys(levels), (std::vector{Upgrade::SPEED, Upgrade::TORQUE, Upgrade::BOOST}));
    EXPECT_EQ(levels.At(Upgrade::SPEED), 7);
    EXPECT_EQ(levels.Count(), 3u);
}

TEST(OrderedMapTest, AddRejectsPresentKeysAndLookupsReportMissingOnes) {
    OrderedMap<std::string, int> counts{{"rally_bee", 2}};
    // A refused add, whether by TryAdd or by Add, leaves the stored value at 2, as the At below
    // confirms.
    EXPECT_FALSE(counts.TryAdd("rally_bee", 5));
    EXPECT_THROW(counts.Add("rally_bee", 5), std::invalid_argument);
    EXPECT_EQ(counts.At("rally_bee"), 2);
    EXPECT_THROW((void)counts.At("buggy_buggy"), std::out_of_range);
    // Looks up by string_view although the keys are strings. Find reports a missing key with null
    // where At throws.
    EXPECT_EQ(counts.Find(std::string_view("buggy_buggy")), nullptr);
    EXPECT_FALSE(counts.Contains("buggy_buggy"));
}

// Crossing the index threshold, removing and re-adding must keep lookups and order consistent.
TEST(OrderedMapTest, LookupsStayRightAcrossTheIndexThresholdAndRemovals) {
    OrderedMap<std::string, int> map;
    const int count = static_cast<int>(OrderedMap<std::string, int>::kIndexThreshold) * 2;
    for (int i = 0; i < count; ++i)
        map.Add("k" + std::to_string(i), i);
    // With a threshold of T the map holds 2T entries. This removal and the T even keys below leave
    // T - 1, and adding k3 again brings it back to T.
    EXPECT_TRUE(map.Remove("k3"));
    EXPECT_FALSE(map.Remove("k3"));
    for (int i = 0; i < count; i += 2)
        EXPECT_TRUE(map.Remove("k" + std::to_string(i)));
    map.Add("k3", 33);  // back at the end
    std::vector<std::string> expected;
    // The odd keys other than 3 keep their old order; k3 follows last because removal gave up its
    // place.
    for (int i = 1; i < count; i += 2) {
        if (i != 3)
            expected.push_back("k" + std::to_string(i));
    }
    expected.push_back("k3");
    EXPECT_EQ(Keys(map), expected);
    // Starts past k3, which no longer holds its own number.
    for (int i = 5; i < count; i += 2)
        EXPECT_EQ(map.At("k" + std::to_string(i)), i);
    EXPECT_EQ(map.At("k3"), 33);
    EXPECT_EQ(map.Find("k4"), nullptr);
}

TEST(OrderedMapTest, ValuesChangeThroughIteratorsAndEqualityFollowsOrder) {
    OrderedMap<int, int> a{{1, 10}, {2, 20}};
    // The loop writes through value(), so the change lands in the map itself and not in a copy.
    for (auto it = a.begin(); it != a.end(); ++it)
        it.value() += 1;
    EXPECT_EQ(a.At(1), 11);
    EXPECT_EQ(a.At(2), 21);
    OrderedMap<int, int> b{{2, 21}, {1, 11}};
    // The pairs are the same but stand in the other order, which makes the maps unequal. Removing
    // 2 and adding it again moves it to the end, and they match.
    EXPECT_FALSE(a == b);
    b.Remove(2);
    b.Add(2, 21);
    EXPECT_TRUE(a == b);
}

}  // namespace
}  // namespace engine
