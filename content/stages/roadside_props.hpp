#pragma once

#include <memory>

#include "content/stages/stage_look.hpp"
#include "content/stages/track_layout.hpp"
#include "engine/render/mesh.hpp"

namespace content {

/// Small things close beside one round's road that stream past and give a sense of speed:
/// marker posts (canyon), telegraph poles (flats), hay bales (farm) or poplars (meadows). They
/// stand on the ground just beyond the barriers and never on the road of this round.
[[nodiscard]] std::shared_ptr<engine::Mesh> BuildRoadsideProps(const TrackLayout& layout,
                                                               const StageLook& look);

}  // namespace content
