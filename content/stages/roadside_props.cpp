#include "content/stages/roadside_props.hpp"

#include <algorithm>
#include <cmath>

#include "content/stages/prop_kit.hpp"
#include "content/stages/terrain.hpp"

namespace content {
namespace {

using engine::Color;
using engine::Vector3;

/// How one place's roadside props repeat: metres between them, metres beyond the road's edge,
/// and whether they stand on both sides.
struct Spacing {
    float every, out;
    bool bothSides;
};

Spacing SpacingOf(Landmark landmark) {
    switch (landmark) {
        case Landmark::RockGate:
            return {24.0f, 2.5f, true};
        case Landmark::WaterTower:
            return {32.0f, 7.0f, false};
        case Landmark::Windmill:
            return {45.0f, 5.0f, true};
        case Landmark::Balloons:
            return {16.0f, 5.0f, true};
    }
    return {30.0f, 5.0f, true};
}

/// Square of the metres from `p` to the nearest point of the centre line (across the ground).
float NearestSquared(const TrackLayout& layout, const Vector3& p) {
    float best = 1e30f;
    for (const TrackSample& s : layout.samples) {
        const float dx = s.position.x - p.x, dz = s.position.z - p.z;
        best = std::min(best, dx * dx + dz * dz);
    }
    return best;
}

void Prop(PropKit& kit, Landmark landmark, const Vector3& p, float heading, const Vector3& out,
          int n) {
    switch (landmark) {
        case Landmark::RockGate:
            // A white marker post with a red reflector facing the cars.
            kit.Box(p, {0.25f, 1.4f, 0.25f}, heading, {0.95f, 0.95f, 0.93f});
            kit.Box(p + Vector3(0.0f, 1.0f, 0.0f), {0.28f, 0.25f, 0.28f}, heading,
                    {0.90f, 0.14f, 0.10f});
            if (n % 3 == 0)
                kit.Rock(p + Vector3(0.0f, 0.3f, 0.0f) + out * 2.0f, {1.2f, 0.8f, 1.1f},
                         static_cast<std::uint32_t>(n), {0.74f, 0.36f, 0.22f});
            break;
        case Landmark::WaterTower:
            // A telegraph pole with its cross arm.
            kit.Box(p, {0.35f, 8.0f, 0.35f}, heading, {0.40f, 0.30f, 0.22f});
            kit.Box(p + Vector3(0.0f, 7.2f, 0.0f), {2.6f, 0.22f, 0.22f}, heading,
                    {0.36f, 0.27f, 0.20f});
            break;
        case Landmark::Windmill:
            // Two round bales side by side.
            for (float along : {-1.0f, 1.0f})
                kit.Log(p + Vector3(0.0f, 0.85f, 0.0f) +
                            Vector3(std::sin(heading * engine::kDeg2Rad), 0.0f,
                                    std::cos(heading * engine::kDeg2Rad)) *
                                (along * 1.0f),
                        0.85f, 1.4f, 8, heading + 90.0f, {0.88f, 0.76f, 0.38f});
            break;
        case Landmark::Balloons:
            // A poplar: a tall narrow crown on a short trunk.
            kit.Frustum(p, 0.3f, 0.22f, 1.6f, 5, {0.40f, 0.28f, 0.18f});
            kit.Frustum(p + Vector3(0.0f, 1.2f, 0.0f), 1.5f, 0.0f, 8.5f + 1.5f * (n % 3), 6,
                        n % 2 == 0 ? Color{0.18f, 0.44f, 0.18f} : Color{0.24f, 0.52f, 0.20f});
            break;
    }
}

}  // namespace

std::shared_ptr<engine::Mesh> BuildRoadsideProps(const TrackLayout& layout, const StageLook& look) {
    auto mesh = std::make_shared<engine::Mesh>(layout.description.name + "_roadside");
    PropKit kit(*mesh);
    const Spacing spacing = SpacingOf(look.landmark);
    const float offset = layout.description.roadWidth * 0.5f + spacing.out;
    int n = 0;
    for (float d = spacing.every * 0.5f; d < layout.length; d += spacing.every, ++n) {
        const TrackSample at = layout.At(d);
        if (at.position.y > 0.05f)
            continue;  // beside a kicker's ramp
        for (float side : {-1.0f, 1.0f}) {
            if (!spacing.bothSides && side > 0.0f)
                continue;
            // Inside a tight corner the point would lie near the road again further round.
            const Vector3 p = at.position + at.right * (side * offset) +
                              Vector3(0.0f, Terrain::kFlat - 0.1f, 0.0f);
            if (NearestSquared(layout, p) < (offset - 1.0f) * (offset - 1.0f))
                continue;
            Prop(kit, look.landmark, p, at.heading, at.right * side, n);
        }
    }
    mesh->RecalculateBounds();
    return mesh;
}

}  // namespace content
