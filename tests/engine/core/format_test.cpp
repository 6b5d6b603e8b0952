/*
 * Checks Format's indexed placeholders and its zero-padded, grouped and fixed-point number forms.
 */
#include <gtest/gtest.h>

#include "engine/core/format.hpp"

namespace engine {
namespace {

TEST(FormatTest, PlaceholdersAndNumberForms) {
    EXPECT_EQ(Format("ingame_end_race_{0}", 15), "ingame_end_race_15");
    EXPECT_EQ(Format("{0:00}:{1:00}.{2:00}", 1, 5, 7), "01:05.07");
    EXPECT_EQ(Format("{0:N0}", 1234567), "1,234,567");
    EXPECT_EQ(Format("{0:N1}", 1234.56), "1,234.6");
    EXPECT_EQ(Format("{0:N0}", -1000), "-1,000");
    EXPECT_EQ(Format("{0:N0}", 999), "999");
    EXPECT_EQ(Format("{0:F2}", 2.5), "2.50");
    // Doubled braces come out single, and a placeholder whose index has no argument stays in the
    // text as written.
    EXPECT_EQ(Format("{1} {0} {{x}} {5}", "a", "b"), "b a {x} {5}");
}

}  // namespace
}  // namespace engine
