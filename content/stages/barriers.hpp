#pragma once

#include <memory>
#include <vector>

#include "content/stages/stage_look.hpp"
#include "content/stages/track_layout.hpp"
#include "engine/render/mesh.hpp"

namespace content {

/// The barriers along both road edges as they are seen: low walls in the place's style with a
/// trim band along their top (striped red and white in corners), in pieces of about
/// `chunkLength` metres. Each side is one band swept along the road, so neighbouring pieces
/// share their edges and no joint opens. Their colliders are built apart, taller and plain.
[[nodiscard]] std::vector<std::shared_ptr<engine::Mesh>> BuildBarrierMeshes(
    const TrackLayout& layout, BarrierStyle style, float chunkLength);

}  // namespace content
