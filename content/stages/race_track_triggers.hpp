#pragma once

#include "content/stages/stage_builder.hpp"

namespace content {

/// Gives each trigger volume the stage builder places its race trigger component, with the
/// volume's settings: the lap line, corner entry and exit gates, boost pads, jumps, slow zones,
/// off-track zones and the tutorial triggers.
void AttachRaceTrigger(engine::Node& node, const TrackTrigger& trigger);

}  // namespace content
