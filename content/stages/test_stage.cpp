/*
 * Describes one closed circuit in code and registers it as a stage.
 */
#include "content/stages/test_stage.hpp"

namespace content {

TrackDescription TestTrack() {
    // The straight lengths close the loop exactly (the turns add up to 360 degrees).
    TrackDescription track;
    track.name = "TestStage";
    // The turns are 90 - 45 + 45 + 120 + 60 + 90 = 360. The 23.126 and 156.959 straights run at
    // headings 210 and 270, so together they can take up a gap in both x and z when another piece
    // changes.
    track.Straight(150.0f)
        .Corner(CornerType::RIGHT_90, 45.0f)
        .Straight(80.0f)
        .Boost(20.0f)
        .Corner(CornerType::LEFT_45, 110.0f)
        .Straight(40.0f)
        .Corner(CornerType::RIGHT_45, 110.0f)
        .Straight(60.0f)
        .Corner(CornerType::RIGHT_120, 40.0f)
        .Straight(40.0f)
        .Jump(24.0f, 1.8f)
        .Straight(110.0f)
        .Slow(60.0f, 110.0f)
        .Straight(23.126f)
        .Corner(CornerType::RIGHT_ROUND, 90.0f)
        .Straight(156.959f)
        .Boost(20.0f)
        .Corner(CornerType::RIGHT_90, 40.0f);
    return track;
}

void RegisterTestStage(engine::Resources& resources, TriggerFactory attach) {
    RegisterStage(resources, TestTrack(), std::move(attach));
}

}  // namespace content
