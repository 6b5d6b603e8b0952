#pragma once

#include <memory>
#include <vector>

#include "content/stages/track_layout.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/mesh.hpp"

namespace content {

/// The drivable surface between the kerbs, with its kickers, one triangle pair per centre-line
/// interval, facing up; uv runs across the strip (u 0..1) and along it (v 1 per 8 m) for the
/// tarmac texture.
[[nodiscard]] std::shared_ptr<engine::Mesh> BuildRoadMesh(const TrackLayout& layout);
/// The kerb strips along both road edges: striped red and white in corners, concrete elsewhere.
[[nodiscard]] std::shared_ptr<engine::Mesh> BuildKerbMesh(const TrackLayout& layout);
/// Barriers along both road edges: 3 m thick blocks, so that a fast car cannot pass through, in
/// pieces of about `chunkLength` metres of track (a ray or a car then meets only nearby pieces).
[[nodiscard]] std::vector<std::shared_ptr<engine::Mesh>> BuildWallMeshes(const TrackLayout& layout,
                                                                         float chunkLength);
/// Paint on the road, a few centimetres above it: the checkered lap line, boost pads, slow-zone
/// stripes and kicker chevrons.
[[nodiscard]] std::shared_ptr<engine::Mesh> BuildMarkingMesh(const TrackLayout& layout);
/// The road's surface for its MeshCollider: the same surface as the road mesh, one triangle pair
/// per centre-line interval (the kerb strips lie in the road's plane), so ray casts test few
/// triangles.
[[nodiscard]] std::shared_ptr<engine::TriangleMesh> BuildRoadCollision(const TrackLayout& layout);
/// The same triangles for a MeshCollider.
[[nodiscard]] std::shared_ptr<engine::TriangleMesh> ToTriangleMesh(const engine::Mesh& mesh);

}  // namespace content
