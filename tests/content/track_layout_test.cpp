/*
 * Lays out the test track and checks what is derived from it: the closed centre line, triggers,
 * starting grid and waypoints. Triggers are matched to the pieces that caused them by distance
 * along the track, comparing their positions with the start and end of each segment. The
 * description itself is also tested alone, for the angle of each corner type and the length of an
 * arc.
 */
#include "content/stages/track_layout.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "content/stages/test_stage.hpp"

namespace content {
namespace {

using Kind = TrackTrigger::Kind;

class TrackLayoutTest : public ::testing::Test {
  protected:
    // Laid out afresh for each test, as the fixture is rebuilt every time.
    TrackLayout layout = LayOut(TestTrack());

    /// Distance along the track of a trigger's centre.
    [[nodiscard]] float Along(const TrackTrigger& trigger) const {
        // The trigger's from is its near edge and size.z its depth along the road: from 100 with a
        // depth of 6 gives 103.
        return trigger.from + trigger.size.z * 0.5f;
    }
};

TEST_F(TrackLayoutTest, TheTestTrackClosesItsLoop) {
    EXPECT_LT(layout.closureError, 0.5f);
    // The heading adds up over the lap instead of wrapping to 0, so one full right-hand loop ends
    // at 360.
    EXPECT_NEAR(layout.samples.back().heading, 360.0f, 1e-3f);
    EXPECT_NEAR(glm::distance(layout.samples.back().position, layout.samples.front().position),
                0.0f, 1e-3f);
    EXPECT_NEAR(layout.length, 1228.5f, 1.0f);
}

TEST_F(TrackLayoutTest, EveryCornerTriggerCarriesTheTypeOfTheCornerAhead) {
    const auto& segments = layout.description.segments;
    int corners = 0;
    for (const TrackTrigger& trigger : layout.triggers) {
        if (trigger.kind != Kind::CornerEnter)
            continue;
        ++corners;
        // The first corner piece starting after the gate is the one it announces.
        for (std::size_t i = 0; i < segments.size(); ++i) {
            // Skips pieces that are not corners and corners that begin before the gate's centre.
            // The first one left is compared and must begin less than 35 m further on; the break
            // keeps later corners out of it.
            if (segments[i].piece != TrackSegment::Piece::Corner ||
                layout.SegmentStart(static_cast<int>(i)) < Along(trigger))
                continue;
            EXPECT_EQ(trigger.cornerType, segments[i].corner);
            EXPECT_FLOAT_EQ(TrackDescription::TurnOf(trigger.cornerType), segments[i].turn);
            EXPECT_LT(layout.SegmentStart(static_cast<int>(i)) - Along(trigger), 35.0f);
            break;
        }
    }
    EXPECT_EQ(corners, 6);
}

TEST(TrackDescription, CornerTypesTurnTheirWay) {
    struct Case {
        CornerType type;
        float turn;
    };
    for (const Case& c : {Case{CornerType::RIGHT_45, 45.0f}, Case{CornerType::RIGHT_90, 90.0f},
                          Case{CornerType::RIGHT_120, 120.0f}, Case{CornerType::RIGHT_180, 180.0f},
                          Case{CornerType::LEFT_45, -45.0f}, Case{CornerType::LEFT_90, -90.0f},
                          Case{CornerType::LEFT_120, -120.0f}, Case{CornerType::LEFT_180, -180.0f},
                          Case{CornerType::RIGHT_ROUND, 60.0f},
                          Case{CornerType::LEFT_ROUND, -60.0f}, Case{CornerType::NONE, 0.0f}}) {
        EXPECT_FLOAT_EQ(TrackDescription::TurnOf(c.type), c.turn);
    }
    TrackDescription track;
    track.Corner(CornerType::LEFT_90, 40.0f);
    // A quarter circle of radius 40 is 40 * pi / 2, about 62.83 m. The turn is -90 degrees, yet
    // the length must come out positive.
    EXPECT_NEAR(track.segments.back().length, 40.0f * 3.14159265f / 2.0f, 1e-3f);
}

TEST_F(TrackLayoutTest, TheGridStandsOnTheRoadBehindTheLapLine) {
    ASSERT_EQ(layout.startSlots.size(), 8u);
    float lapLine = 0.0f;
    for (const TrackTrigger& trigger : layout.triggers) {
        // With several lap triggers the last one would win; the grid is measured against its near
        // edge.
        if (trigger.kind == Kind::Lap)
            lapLine = trigger.from;
    }
    for (std::size_t i = 0; i < layout.startSlots.size(); ++i) {
        const StartSlot& slot = layout.startSlots[i];
        const float along = slot.position.z;  // the first piece runs along +z from the origin
        EXPECT_LT(along, lapLine) << i;
        EXPECT_GT(along, 5.0f) << "ahead of waypoint 0, so progress starts near 0";
        // Keeps the slot's centre more than 2 m inside the road's edge on either side.
        EXPECT_LT(std::abs(slot.position.x), layout.description.roadWidth * 0.5f - 2.0f);
        EXPECT_NEAR(slot.position.y, TrackLayout::kRideHeight, 1e-4f);
        EXPECT_NEAR((slot.rotation * engine::kForward).z, 1.0f, 1e-4f);
    }
    EXPECT_GT(layout.startSlots[0].position.z, layout.startSlots[7].position.z)
        << "slot 1 is the front";
    EXPECT_LT(lapLine - layout.startSlots[0].position.z, 15.0f);
}

TEST_F(TrackLayoutTest, ZonesSitWhereTheirPiecesAre) {
    const auto& segments = layout.description.segments;
    int jumps = 0, slows = 0, boosts = 0;
    for (const TrackTrigger& trigger : layout.triggers) {
        const float at = Along(trigger);
        // Every trigger is held against every segment, so the counters count matching pairs. One
        // jump pair means exactly one jump trigger and one jump piece; a second of either would
        // raise the count to 2 and fail.
        for (std::size_t i = 0; i < segments.size(); ++i) {
            const float start = layout.SegmentStart(static_cast<int>(i));
            const float end = layout.SegmentEnd(static_cast<int>(i));
            if (trigger.kind == Kind::Jump && segments[i].piece == TrackSegment::Piece::Jump) {
                ++jumps;
                EXPECT_GT(trigger.from, end) << "past the lip";
                EXPECT_LT(trigger.from, end + 5.0f);
            }
            if (trigger.kind == Kind::Speed && segments[i].slowSpeed > 0.0f) {
                ++slows;
                EXPECT_NEAR(at, (start + end) * 0.5f, 0.5f);
                EXPECT_FLOAT_EQ(trigger.areaSpeed, segments[i].slowSpeed);
            }
            // The track has more than one boost, so the kind alone would pair each trigger with
            // each boosted piece. Requiring the centre within the first 10 m of the piece leaves
            // each trigger its own.
            if (trigger.kind == Kind::Boost && segments[i].boostForce > 0.0f && at > start &&
                at < start + 10.0f) {
                ++boosts;
                EXPECT_FLOAT_EQ(trigger.boostForce, segments[i].boostForce);
            }
        }
    }
    EXPECT_EQ(jumps, 1);
    EXPECT_EQ(slows, 1);
    EXPECT_EQ(boosts, 2);
    // One tutorial of each kind.
    int tutorials[3] = {};
    for (const TrackTrigger& trigger : layout.triggers) {
        if (trigger.kind == Kind::Tutorial)
            ++tutorials[static_cast<int>(trigger.tutorial)];
    }
    EXPECT_EQ(tutorials[0] + tutorials[1] + tutorials[2], 3);
    // The sum alone would accept counts such as 2, 1 and 0; their product is 0, so only one of
    // each kind passes.
    EXPECT_EQ(tutorials[0] * tutorials[1] * tutorials[2], 1);
}

TEST_F(TrackLayoutTest, WaypointsFollowTheCentreLine) {
    // Waypoints start at 0 and stop where less than about a metre of lap would remain, so the last
    // does not crowd the first. With a spacing of 10 m, a 101 m lap would get ceil(100 / 10) = 10,
    // the last at 90 m; a 102 m lap would get 11.
    EXPECT_EQ(layout.waypoints.size(),
              static_cast<std::size_t>(
                  std::ceil((layout.length - 1.0f) / TrackLayout::kWaypointSpacing)));
    // Every seventh waypoint is enough of a sample; height is left out of the comparison.
    for (std::size_t i = 0; i < layout.waypoints.size(); i += 7) {
        const engine::Vector3 centre =
            layout.At(static_cast<float>(i) * TrackLayout::kWaypointSpacing).position;
        EXPECT_NEAR(layout.waypoints[i].x, centre.x, 1e-3f);
        EXPECT_NEAR(layout.waypoints[i].z, centre.z, 1e-3f);
    }
}

}  // namespace
}  // namespace content
