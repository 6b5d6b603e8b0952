/*
 * Checks ParseCommandLine and HelpText from the outside: a list of arguments goes in, and the
 * resulting options or the exact error line are compared. An empty error means the arguments were
 * accepted. The zone names are written out once and shared by the error cases and the help test,
 * so both messages must list the same zones in the same order.
 */
#include <gtest/gtest.h>

#include "app/command_line.hpp"

namespace apex {
namespace {

// Spelled out by hand rather than built from the enumeration, so adding, renaming or reordering a
// zone fails these tests until this list follows.
const std::string kZones =
    "DESERT_MORNING, DESERT_DAY, DESERT_SUNSET, DESERT_NIGHT, GRASSLAND_MORNING, GRASSLAND_DAY, "
    "GRASSLAND_SUNSET, GRASSLAND_NIGHT, GARAGE";

TEST(CommandLineTest, GoodValuesAreTaken) {
    // One accepted line mixes switches that take no value, such as --headless and --fps, with
    // options that take the next argument. --demo-stage has to be present, as --zone is refused
    // without it.
    const ParseResult result = ParseCommandLine(
        {"--headless", "--frames", "120", "--seed", "7", "--ads", "no-fill", "--clock",
         "2026-12-23 05:59", "--data-dir", "/tmp/x", "--demo-stage", "--zone", "GRASSLAND_NIGHT",
         "--fps", "--store-id", "org.example.apex_sprint2"});
    // An assertion, not an expectation: the checks below read through result.options.clock, which
    // needs a parse that succeeded.
    ASSERT_EQ(result.error, "");
    EXPECT_TRUE(result.options.headless);
    EXPECT_EQ(result.options.frames, 120);
    EXPECT_EQ(result.options.seed, 7u);
    EXPECT_EQ(result.options.ads, "no-fill");
    EXPECT_EQ(result.options.clock->hour(), 5);
    EXPECT_EQ(result.options.dataDir, "/tmp/x");
    EXPECT_TRUE(result.options.demoStage);
    EXPECT_EQ(result.options.zone, LightTimeZone::GRASSLAND_NIGHT);
    EXPECT_TRUE(result.options.fps);
    EXPECT_EQ(result.options.storeId, "org.example.apex_sprint2");
    // With no arguments the parse still yields usable options, which shows the defaults.
    const Options plain = ParseCommandLine({}).options;
    EXPECT_FALSE(plain.fps);
    EXPECT_EQ(plain.storeId, "") << "no --store-id: the game's own id";
}

TEST(CommandLineTest, BadInputGivesOneClearLine) {
    // Each case pairs arguments with the whole expected line, so a change of wording in the parser
    // has to be made here too. "-3" after --frames is reported as a bad number, while "-h" after
    // --data-dir is reported as an option in the value's place. In the conflict cases the option
    // given later is named first.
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
        // Nor is a value starting with a single dash a folder or a file: "-h" is a mistyped
        // option, "-" no name at all.
        {{"--data-dir", "-h"}, "--data-dir needs a value: DIR, not the option '-h'"},
        {{"--autoplay", "--report", "-x"}, "--report needs a value: FILE, not the option '-x'"},
        {{"--record", "-"}, "--record needs a value: FILE, not the option '-'"},
        // Two things to run instead of the game are not settled by picking one in silence.
        {{"--ui-gallery", "--car-sheet"},
         "--car-sheet cannot be used with --ui-gallery: each runs something else; choose one"},
        {{"--analytics", "--autoplay"},
         "--autoplay cannot be used with --analytics: each runs something else; choose one"},
        {{"--demo-stage", "--headless", "--notifications"},
         "--notifications cannot be used with --demo-stage: each runs something else; choose one"},
        // An option that only works beside another is not ignored alone, in either order.
        {{"--zone", "GARAGE", "--headless"}, "--zone does nothing without --demo-stage"},
        {{"--races", "2", "--headless"}, "--races does nothing without --autoplay"},
        {{"--report", "r.csv", "--headless"}, "--report does nothing without --autoplay"},
        {{"--player", "none", "--headless"}, "--player does nothing without --autoplay"},
        {{"--player", "bad", "--autoplay"}, "--player expects good, careless or none, not 'bad'"},
        // The store id ends up in a link the desktop opens: a package name and nothing else.
        {{"--store-id", "game"},
         "--store-id expects a package id like com.example.game, not 'game'"},
        {{"--store-id", "com..game"},
         "--store-id expects a package id like com.example.game, not 'com..game'"},
        {{"--store-id", "com.9lives"},
         "--store-id expects a package id like com.example.game, not 'com.9lives'"},
        {{"--store-id", "com.game&x=1"},
         "--store-id expects a package id like com.example.game, not 'com.game&x=1'"},
        {{"--store-id", "com.game."},
         "--store-id expects a package id like com.example.game, not 'com.game.'"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ParseCommandLine(c.arguments).error, c.error);
    }
    // --races comes before the --autoplay it depends on, so that dependency can only be judged
    // once all arguments are read.
    EXPECT_EQ(ParseCommandLine({"--races", "2", "--autoplay"}).error, "");
    // These two are accepted together, although --analytics with --autoplay is refused above.
    EXPECT_EQ(ParseCommandLine({"--analytics", "--notifications"}).error, "") << "one listing";
    // A dash inside a folder name is no option, and "-0" passes as a whole number of at least 0.
    EXPECT_EQ(ParseCommandLine({"--data-dir", "a-b", "--seed", "-0"}).error, "");
}

TEST(CommandLineTest, TheAutoplayPlayerIsGoodUnlessNamed) {
    // --player is left out here, so the value seen is the default.
    EXPECT_EQ(ParseCommandLine({"--autoplay"}).options.player, AutoplayPlayer::Good);
    const struct {
        const char* name;
        AutoplayPlayer player;
    } cases[] = {{"good", AutoplayPlayer::Good},
                 {"careless", AutoplayPlayer::Careless},
                 {"none", AutoplayPlayer::None}};
    // The name is attached to each expectation because the loop shares its lines, and a failure
    // would otherwise not tell which player was parsed.
    for (const auto& c : cases) {
        const ParseResult result = ParseCommandLine({"--autoplay", "--player", c.name});
        EXPECT_EQ(result.error, "") << c.name;
        EXPECT_EQ(result.options.player, c.player) << c.name;
    }
}

TEST(CommandLineTest, HelpListsEveryLightingZone) {
    // The closing newline is part of the search, so the help line must end right after GARAGE; an
    // extra zone at the end would fail.
    EXPECT_NE(HelpText().find("lighting zones (--zone): " + kZones + "\n"), std::string::npos);
}

TEST(CommandLineTest, HelpNamesTheFrameRateAndTheStoreIdWithItsDefault) {
    EXPECT_NE(HelpText().find("--fps"), std::string::npos);
    // Without --store-id the parser leaves storeId empty, so the default id itself is checked only
    // in the help text.
    EXPECT_NE(HelpText().find("(default com.apexsprint.game)"), std::string::npos);
}

}  // namespace
}  // namespace apex
