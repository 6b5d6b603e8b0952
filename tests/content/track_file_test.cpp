/*
 * Parses one small square lap written in the test and lays it out as a road to see that it closes,
 * forwards and backwards. Bad input is made by changing one piece of that good text, so the line
 * of each fault can be counted by hand; a line added to the sample would shift those numbers. The
 * later tests hold the game's own stage descriptions to similar rules: distinct places, closed
 * laps and bounded lengths.
 */
#include "content/stages/track_file.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "content/stages/stage_look.hpp"
#include "content/stages/stages.hpp"
#include "content/stages/track_layout.hpp"

namespace content {
namespace {

/// A square lap of four right-hand corners: 200 m straights, 40 m radius.
const char* const kSquare = R"(
stage Square
landscape grassland
round 1
straight 200
corner RIGHT_90 radius 40
straight 200
corner RIGHT_90 radius 40
straight 200
corner RIGHT_90 radius 40
straight 200
corner RIGHT_90 radius 40
end
round 2 reverse 1
round 3 reverse 1
round 4 reverse 1
)";

// The fixed name bad.track is what the expected messages start with. Only TrackFileError is
// caught, so another exception leaves this helper and fails the running test.
std::string ErrorOf(const std::string& text) {
    try {
        (void)ParseTrackFile(text, "bad.track");
    } catch (const TrackFileError& error) {
        return error.what();
    }
    return "";
}

// The text is a copy, so the sample stays as it is. Only the first match is replaced: a case that
// means the last corner adds the following 'end' to its search. The searched text must occur,
// since find otherwise gives npos and replace throws std::out_of_range.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
    text.replace(text.find(from), from.size(), to);
    return text;
}

TEST(TrackFile, ASquareLapParsesAndItsReverseTurnsTheOtherWay) {
    const StageDescription stage = ParseTrackFile(kSquare, "square.track");
    EXPECT_EQ(stage.name, "Square");
    EXPECT_EQ(stage.landscape, Landscape::Grassland);
    const TrackDescription& forward = stage.rounds[0];
    // Four straights and four corners; the assertion stops the test before the indexing below
    // could run past a shorter list.
    ASSERT_EQ(forward.segments.size(), 8u);
    EXPECT_EQ(forward.segments[1].corner, CornerType::RIGHT_90);
    EXPECT_EQ(forward.segments[1].line, 6);
    const TrackDescription& back = stage.rounds[1];
    // Reading the eight pieces backwards would put a corner first; a corner at index 1 shows that
    // the reversed lap still begins with a straight.
    EXPECT_EQ(back.segments[1].corner, CornerType::LEFT_90);
    EXPECT_FLOAT_EQ(back.segments[1].turn, -90.0f);
    EXPECT_FLOAT_EQ(back.startHeading, 180.0f);
    // Driven backwards the lap runs down the same road: it starts at the far end of the main
    // straight and comes back through the start of the forward lap.
    const TrackLayout there = LayOut(forward), back_ = LayOut(back);
    EXPECT_NEAR(glm::distance(back_.samples.front().position, there.At(200.0f).position), 0.0f,
                0.01f);
    EXPECT_NEAR(glm::distance(back_.At(200.0f).position, there.samples.front().position), 0.0f,
                0.01f);
    EXPECT_LT(back_.closureError, 0.5f);
}

TEST(TrackFile, AFaultStopsWithTheFileAndLineThatHoldIt) {
    struct Case {
        std::string text;
        std::string message;
    };
    const Case cases[] = {
        {Replace(kSquare, "straight 200\ncorner RIGHT_90 radius 40\nstraight 200",
                 "straight 200\ncorner RIGHT_90 radius 40\nstright 200"),
         "bad.track:7: unknown piece 'stright'"},
        {Replace(kSquare, "corner RIGHT_90 radius 40\nend", "corner radius 40\nend"),
         "bad.track:12: a corner needs its type first"},
        {Replace(kSquare, "corner RIGHT_90 radius 40\nend", "corner RIGHT_91 radius 40\nend"),
         "bad.track:12: unknown corner type 'RIGHT_91'"},
        {Replace(kSquare, "corner RIGHT_90 radius 40\nend", "corner RIGHT_45 radius 40\nend"),
         "bad.track:4: the lap does not close: its corners turn 315 degrees"},
        {Replace(kSquare, "straight 200\ncorner RIGHT_90 radius 40\nend",
                 "straight 230\ncorner RIGHT_90 radius 40\nend"),
         "bad.track:4: the lap does not close: it ends 30.0 m from its start"},
        {Replace(kSquare, "corner RIGHT_90 radius 40\nend",
                 "corner RIGHT_90 radius 40 turn 80\nend"),
         "bad.track:12: RIGHT_90 always turns 90 degrees"},
        {Replace(kSquare, "round 4 reverse 1", "round 5 reverse 1"),
         "bad.track:16: a stage has rounds 1 to 4, not 5"},
        {Replace(kSquare, "round 4 reverse 1", ""), "bad.track:16: round 4 is missing"},
        {Replace(kSquare, "round 3 reverse 1", "round 3 reverse 4"),
         "bad.track:15: round 3 reverses round 4, which is not described above it"},
        {Replace(kSquare, "straight 200\ncorner", "straight 200 boost\ncorner"),
         "bad.track:5: 'boost' needs a number after it"},
        {Replace(kSquare, "end\n", ""), "bad.track:13: the round on line 4 has no 'end'"},
        {Replace(kSquare, "landscape grassland", "landscape moon"),
         "bad.track:3: 'landscape' is desert or grassland"},
        {Replace(kSquare, "landscape grassland", "landscape grassland\nscenery beach"),
         "bad.track:4: 'scenery' is canyon, flats, farm or meadows"},
        {Replace(kSquare, "landscape grassland", "landscape grassland\nscenery"),
         "bad.track:4: 'scenery' is canyon, flats, farm or meadows"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        const std::string error = ErrorOf(c.text);
        // Only the start is compared, so the parser may add more after these words. A shorter
        // error is fine for substr, which clamps its count, and then simply differs.
        EXPECT_EQ(error.substr(0, c.message.size()), c.message) << error;
    }
}

TEST(TrackFile, ASceneryWordPicksThePlaceAndWithoutOneTheLandscapeGivesIt) {
    EXPECT_EQ(ParseTrackFile(kSquare, "square.track").scenery, Scenery::Farm);
    EXPECT_EQ(
        ParseTrackFile(Replace(kSquare, "landscape grassland", "landscape desert"), "a").scenery,
        Scenery::Canyon);
    // Grassland alone gives Farm, so Meadows can only come from the added word.
    EXPECT_EQ(
        ParseTrackFile(
            Replace(kSquare, "landscape grassland", "landscape grassland\nscenery meadows"), "a")
            .scenery,
        Scenery::Meadows);
    // Each of the game's four places is its own.
    std::vector<Scenery> places;
    for (const StageDescription& stage : StageDescriptions()) {
        EXPECT_EQ(LookOf(stage.scenery).landscape, stage.landscape) << stage.name;
        places.push_back(stage.scenery);
    }
    // Sorting puts equal places side by side, as adjacent_find needs; reaching the end means no
    // duplicate.
    std::sort(places.begin(), places.end());
    EXPECT_EQ(std::adjacent_find(places.begin(), places.end()), places.end()) << "a place twice";
}

TEST(TrackFile, EveryStageFileBuildsFourClosedRounds) {
    ASSERT_EQ(StageDescriptions().size(), 4u);
    for (const StageDescription& stage : StageDescriptions()) {
        for (std::size_t round = 0; round < 4; ++round) {
            SCOPED_TRACE(stage.name + " round " + std::to_string(round + 1));
            const TrackLayout layout = LayOut(stage.rounds[round]);
            EXPECT_LT(layout.closureError, 1.0f);
            EXPECT_GT(layout.length, 2200.0f);
            EXPECT_LT(layout.length, 3500.0f);
            // Comparing with the whole condition checks both ways: set on that one round, unset
            // elsewhere.
            EXPECT_EQ(stage.rounds[round].tutorials, stage.name == "Stage06" && round == 0)
                << "tutorials only on the first event's first round";
        }
    }
}

}  // namespace
}  // namespace content
