#pragma once

#include "content/stages/stage_builder.hpp"
#include "content/stages/track_description.hpp"

namespace content {

/// A short test circuit (about 1.2 km) with every kind of piece: a long start straight with the
/// grid, right and left corners of 45, 90 and 120 degrees, a round sweeper, a jump out of a slow
/// corner with a long landing straight, a slow zone and boost pads.
[[nodiscard]] TrackDescription TestTrack();

/// Registers "Stage/TestStage".
void RegisterTestStage(engine::Resources& resources, TriggerFactory attach);

}  // namespace content
