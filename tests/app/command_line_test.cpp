#include <gtest/gtest.h>

#include "app/command_line.hpp"

namespace apex {
namespace {

const std::string kZones =
    "DESERT_MORNING, DESERT_DAY, DESERT_SUNSET, DESERT_NIGHT, GRASSLAND_MORNING, GRASSLAND_DAY, "
    "GRASSLAND_SUNSET, GRASSLAND_NIGHT, GARAGE";

TEST(CommandLineTest, GoodValuesAreTaken) {
    const ParseResult result = ParseCommandLine(
        {"--headless", "--frames", "120", "--seed", "7", "--ads", "no-fill", "--clock",
         "2026-12-23 05:59", "--data-dir", "/tmp/x", "--demo-stage", "--zone", "GRASSLAND_NIGHT"});
    ASSERT_EQ(result.error, "");
    EXPECT_TRUE(result.options.headless);
    EXPECT_EQ(result.options.frames, 120);
    EXPECT_EQ(result.options.seed, 7u);
    EXPECT_EQ(result.options.ads, "no-fill");
    EXPECT_EQ(result.options.clock->hour(), 5);
    EXPECT_EQ(result.options.dataDir, "/tmp/x");
    EXPECT_TRUE(result.options.demoStage);
    EXPECT_EQ(result.options.zone, LightTimeZone::GRASSLAND_NIGHT);
}

TEST(CommandLineTest, BadInputGivesOneClearLine) {
    const struct {
        std::vector<std::string> arguments;
        std::string error;
    } cases[] = {
        {{"--fly"}, "unknown option '--fly' (see --help)"},
        {{"--frames"}, "--frames needs a value: N"},
        {{"--frames", "-3"}, "--frames expects a whole number of at least 0, not '-3'"},
        {{"--frames", "12x"}, "--frames expects a whole number of at least 0, not '12x'"},
        {{"--races", "0"}, "--races expects a whole number of at least 1, not '0'"},
        {{"--ads", "maybe"}, "--ads expects fill, no-fill, fail-show or no-answer, not 'maybe'"},
        {{"--clock", "tomorrow"},
         "--clock expects a local time like \"2026-12-23 09:30\", not 'tomorrow'"},
        {{"--zone", "NOON"}, "--zone expects a lighting zone, one of " + kZones + "; not 'NOON'"},
        {{"--zone", "3"}, "--zone expects a lighting zone, one of " + kZones + "; not '3'"},
        // A forgotten value is not taken from the next option.
        {{"--data-dir", "--headless"},
         "--data-dir needs a value: DIR, not the option '--headless'"},
        {{"--screenshot", "--frames", "3"},
         "--screenshot needs a value: FILE, not the option '--frames'"},
        // An option that only works beside another is not ignored alone, in either order.
        {{"--zone", "GARAGE", "--headless"}, "--zone does nothing without --demo-stage"},
        {{"--races", "2", "--headless"}, "--races does nothing without --autoplay"},
        {{"--report", "r.csv", "--headless"}, "--report does nothing without --autoplay"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ParseCommandLine(c.arguments).error, c.error);
    }
    EXPECT_EQ(ParseCommandLine({"--races", "2", "--autoplay"}).error, "");
}

TEST(CommandLineTest, HelpListsEveryLightingZone) {
    EXPECT_NE(HelpText().find("lighting zones (--zone): " + kZones + "\n"), std::string::npos);
}

}  // namespace
}  // namespace apex
