#include "content/stages/barriers.hpp"

#include <array>
#include <cmath>
#include <string>

#include "content/stages/prop_kit.hpp"

namespace content {
namespace {

using engine::Color;
using engine::Vector3;

/// A barrier's cross-section, metres: its inner face stands on the road's edge.
struct Profile {
    float height;     ///< top above the road
    float thickness;  ///< from the road's edge outwards
    float band;       ///< depth of the trim band along the top of the inner face
    float block;      ///< metres along the road between the two body shades
    Color bodyA, bodyB, trim;
};

const Profile& ProfileOf(BarrierStyle style) {
    static const std::array<Profile, 4> kProfiles = {{
        // Sandstone blocks under a dark red capping.
        {1.0f,
         1.0f,
         0.2f,
         3.0f,
         {0.90f, 0.70f, 0.48f},
         {0.82f, 0.60f, 0.40f},
         {0.56f, 0.26f, 0.16f}},
        // Stacked tyres with a white belt.
        {0.85f,
         0.9f,
         0.22f,
         0.9f,
         {0.13f, 0.13f, 0.14f},
         {0.22f, 0.22f, 0.24f},
         {0.95f, 0.95f, 0.93f}},
        // Painted boards with a white top rail.
        {1.1f,
         0.35f,
         0.18f,
         2.4f,
         {0.62f, 0.38f, 0.20f},
         {0.52f, 0.31f, 0.16f},
         {0.96f, 0.95f, 0.90f}},
        // A clipped hedge with its lighter top growth.
        {1.2f,
         1.0f,
         0.22f,
         2.0f,
         {0.20f, 0.44f, 0.16f},
         {0.16f, 0.37f, 0.13f},
         {0.40f, 0.64f, 0.24f}},
    }};
    return kProfiles[static_cast<std::size_t>(style)];
}

constexpr Color kStripeRed{0.86f, 0.14f, 0.12f};
constexpr Color kStripeWhite{0.95f, 0.95f, 0.93f};
/// The barrier reaches this far below the road, metres, so that it meets the ground beside it.
constexpr float kFoot = 1.0f;
/// Metres of each red or white stripe of a corner's trim.
constexpr float kStripe = 3.0f;

/// A point of the barrier: `x` metres outwards from the road's edge on `side`, `y` above the road.
Vector3 At(const TrackSample& s, float half, float side, float x, float y) {
    return s.position + s.right * (side * (half + x)) + Vector3(0.0f, y, 0.0f);
}

bool InCorner(const TrackLayout& layout, const TrackSample& s) {
    const auto& segments = layout.description.segments;
    return static_cast<std::size_t>(s.segment) < segments.size() &&
           segments[static_cast<std::size_t>(s.segment)].piece == TrackSegment::Piece::Corner;
}

/// The barrier between two neighbouring samples on one side: inner face, trim, top and back.
void AddPiece(PropKit& kit, const TrackLayout& layout, const TrackSample& a, const TrackSample& b,
              float side, const Profile& p) {
    const float half = layout.description.roadWidth * 0.5f;
    const bool second = static_cast<int>(std::floor(a.distance / p.block)) % 2 == 1;
    const Color body = second ? p.bodyB : p.bodyA;
    Color trim = p.trim;
    if (InCorner(layout, b))
        trim =
            static_cast<int>(std::floor(a.distance / kStripe)) % 2 == 0 ? kStripeRed : kStripeWhite;
    const float top = p.height, band = p.height - p.band;
    const auto quad = [&](float x0, float y0, float x1, float y1, Color color,
                          const Vector3& normal) {
        kit.Quad(At(a, half, side, x0, y0), At(b, half, side, x0, y0), At(b, half, side, x1, y1),
                 At(a, half, side, x1, y1), color, normal);
    };
    const Vector3 inward = a.right * -side, up(0.0f, 1.0f, 0.0f);
    quad(0.0f, -kFoot, 0.0f, band, body, inward);
    quad(0.0f, band, 0.0f, top, trim, inward);
    quad(0.0f, top, p.thickness, top, trim, up);
    quad(p.thickness, top, p.thickness, -kFoot, body * 0.85f, -inward);
}

}  // namespace

std::vector<std::shared_ptr<engine::Mesh>> BuildBarrierMeshes(const TrackLayout& layout,
                                                              BarrierStyle style,
                                                              float chunkLength) {
    std::vector<std::shared_ptr<engine::Mesh>> chunks;
    const Profile& profile = ProfileOf(style);
    const auto& samples = layout.samples;
    float chunkStart = 0.0f;
    for (std::size_t i = 0; i + 1 < samples.size(); ++i) {
        const TrackSample &a = samples[i], &b = samples[i + 1];
        if (a.lip)
            continue;  // the drop from a kicker's lip back to the road
        if (chunks.empty() || a.distance - chunkStart > chunkLength) {
            chunks.push_back(std::make_shared<engine::Mesh>(layout.description.name + "_walls_" +
                                                            std::to_string(chunks.size())));
            chunkStart = a.distance;
        }
        PropKit kit(*chunks.back());
        for (float side : {-1.0f, 1.0f})
            AddPiece(kit, layout, a, b, side, profile);
    }
    for (const auto& chunk : chunks)
        chunk->RecalculateBounds();
    return chunks;
}

}  // namespace content
