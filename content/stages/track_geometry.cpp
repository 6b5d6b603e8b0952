/*
 * Turns a finished TrackLayout into render and collision geometry by walking neighbouring pairs of
 * centre-line samples and offsetting them sideways along their right vectors. Road, kerbs and
 * paint become flat quads through AddStrip and AddQuad, walls become boxes through AddBlock, and
 * the collision surface is written directly as shared vertices. The layout is only read, so its
 * samples, bounds and triggers must be filled in beforehand. Its last sample lies on the first, so
 * plain pairs i, i + 1 close the ring without wrapping the index.
 */
#include "content/stages/track_geometry.hpp"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/primitives.hpp"

namespace content {
namespace {

using engine::Color;
using engine::Mesh;
using engine::Vector2;
using engine::Vector3;

constexpr Color kKerbRed{0.82f, 0.12f, 0.10f};
constexpr Color kKerbWhite{0.92f, 0.92f, 0.90f};
constexpr Color kConcrete{0.46f, 0.47f, 0.50f};
constexpr Color kBoost{0.10f, 0.85f, 0.95f};
constexpr Color kCaution{0.98f, 0.80f, 0.10f};
constexpr Color kBlack{0.06f, 0.06f, 0.06f};
/// Metres the kerb strips take of each road edge.
constexpr float kKerbWidth = 1.0f;
/// Paint floats this far above the road, metres.
constexpr float kPaintLift = 0.03f;

/// Adds the quad a, b, c, d (a and b along one edge, c and d along the other, front facing the
/// side cross(b - a, c - a) points to) with its own four vertices and one colour.
void AddQuad(Mesh& mesh, const TrackLayout& layout, const Vector3& a, const Vector3& b,
             const Vector3& c, const Vector3& d, float vFrom, float vTo, Color color) {
    // Indices are relative to the vertices already in the mesh, so this must be read before the
    // corners are pushed.
    const auto base = static_cast<std::uint32_t>(mesh.positions.size());
    // Only a, b and c decide the normal; d is taken to lie in about the same plane.
    const Vector3 normal = engine::SafeNormalize(glm::cross(b - a, c - a));
    const Vector3 size = layout.boundsMax - layout.boundsMin;
    const Vector3 corners[4] = {a, b, c, d};
    const Vector2 uvs[4] = {{0.0f, vFrom}, {0.0f, vTo}, {1.0f, vFrom}, {1.0f, vTo}};
    for (int i = 0; i < 4; ++i) {
        mesh.positions.push_back(corners[i]);
        mesh.normals.push_back(normal);
        mesh.uv.push_back(uvs[i]);
        // The second uv set is the corner's place in the track's bounds seen from above, 0..1 on x
        // and z. It divides by the bounds' size, which LayOut keeps above zero by adding a road
        // width on each side.
        mesh.uv2.push_back({(corners[i].x - layout.boundsMin.x) / size.x,
                            (corners[i].z - layout.boundsMin.z) / size.z});
        mesh.colors.push_back(color);
    }
    // The triangles a, b, c and c, b, d wind the same way, so both face along the normal.
    mesh.indices.insert(mesh.indices.end(),
                        {base, base + 1, base + 2, base + 2, base + 1, base + 3});
}

/// A strip across the road from `x0` to `x1` metres right of the centre line, between two
/// samples.
void AddStrip(Mesh& mesh, const TrackLayout& layout, const TrackSample& s0, const TrackSample& s1,
              float x0, float x1, float lift, Color color) {
    // x0 must be less than x1: the quad runs forward first and then right, and that order makes it
    // face up. Swapped values would turn it face down.
    const Vector3 up(0.0f, lift, 0.0f);
    AddQuad(mesh, layout, s0.position + s0.right * x0 + up, s1.position + s1.right * x0 + up,
            s0.position + s0.right * x1 + up, s1.position + s1.right * x1 + up, s0.distance / 8.0f,
            s1.distance / 8.0f, color);
}

/// Paint on the road from distance d0 to d1 and from x0 to x1 across.
void AddPaint(Mesh& mesh, const TrackLayout& layout, float d0, float d1, float x0, float x1,
              Color color) {
    // The ends are interpolated with At, so paint need not start or stop on a sample, and
    // distances beyond the lap wrap. The result is one flat quad, so d0 and d1 should be close
    // together where the road bends.
    AddStrip(mesh, layout, layout.At(d0), layout.At(d1), x0, x1, kPaintLift, color);
}

// Lays a box from one point to the other, turned so that its length follows the line between them
// and its up side is square to both that line and `right`; on a kicker it therefore tilts with the
// ramp. The points must differ, because a zero-length direction cannot be normalised.
void AddBlock(Mesh& mesh, const Vector3& from, const Vector3& to, const Vector3& right, float width,
              float height, Color color) {
    const Vector3 along = to - from;
    // The extra 0.3 m makes the box stick out 0.15 m at each end, so that neighbouring blocks
    // overlap instead of leaving a gap where the wall turns.
    const float length = glm::length(along) + 0.3f;
    const auto box = engine::primitives::Box({width, height, length});
    const engine::Quaternion rotation =
        engine::LookRotation(along, glm::cross(glm::normalize(along), right));
    const Vector3 centre = (from + to) * 0.5f;
    const engine::Matrix4 transform =
        glm::translate(engine::Matrix4(1.0f), centre) * glm::mat4_cast(rotation);
    // Remembers where the appended vertices begin, so that the recolouring below leaves earlier
    // blocks in the same mesh alone.
    const std::size_t first = mesh.positions.size();
    mesh.Append(*box, transform, true);
    for (std::size_t i = first; i < mesh.colors.size(); ++i)
        mesh.colors[i] = color;
}

// The range check also covers a description without segments, where the first sample still carries
// index 0.
bool InCorner(const TrackLayout& layout, const TrackSample& sample) {
    const auto& segments = layout.description.segments;
    return static_cast<std::size_t>(sample.segment) < segments.size() &&
           segments[static_cast<std::size_t>(sample.segment)].piece == TrackSegment::Piece::Corner;
}

}  // namespace

// The strip stops one kerb width short of each edge, where BuildKerbMesh takes over: a 12 m road
// gets tarmac from -5 to 5.
std::shared_ptr<Mesh> BuildRoadMesh(const TrackLayout& layout) {
    auto mesh = std::make_shared<Mesh>(layout.description.name + "_road");
    const float half = layout.description.roadWidth * 0.5f;
    for (std::size_t i = 0; i + 1 < layout.samples.size(); ++i)
        AddStrip(*mesh, layout, layout.samples[i], layout.samples[i + 1], -half + kKerbWidth,
                 half - kKerbWidth, 0.0f, Color::white);
    mesh->RecalculateBounds();
    return mesh;
}

std::shared_ptr<Mesh> BuildKerbMesh(const TrackLayout& layout) {
    auto mesh = std::make_shared<Mesh>(layout.description.name + "_kerbs");
    const float half = layout.description.roadWidth * 0.5f;
    for (std::size_t i = 0; i + 1 < layout.samples.size(); ++i) {
        const TrackSample& s0 = layout.samples[i];
        const TrackSample& s1 = layout.samples[i + 1];
        // Testing s1 is deliberate: a sample carries the piece of the step that ends at it, so the
        // interval belongs to its far end. Stripes are two intervals long, i = 0, 1 red, 2, 3
        // white, 4, 5 red, counted along the whole lap rather than from each corner's start.
        const bool striped = InCorner(layout, s1) && (i / 2) % 2 == 0;
        const Color kerb = InCorner(layout, s1) ? (striped ? kKerbRed : kKerbWhite) : kConcrete;
        AddStrip(*mesh, layout, s0, s1, -half, -half + kKerbWidth, 0.0f, kerb);
        AddStrip(*mesh, layout, s0, s1, half - kKerbWidth, half, 0.0f, kerb);
    }
    mesh->RecalculateBounds();
    return mesh;
}

// Merges samples into straight runs, sets one block per run on each side and collects the blocks
// in chunks. Blocks are never split, so a straight longer than chunkLength stays whole and its
// chunk is longer too. The result holds at least one mesh, which is empty if there are fewer than
// two samples.
std::vector<std::shared_ptr<Mesh>> BuildWallMeshes(const TrackLayout& layout, float chunkLength) {
    std::vector<std::shared_ptr<Mesh>> chunks;
    const auto startChunk = [&] {
        chunks.push_back(std::make_shared<Mesh>(layout.description.name + "_walls_" +
                                                std::to_string(chunks.size())));
    };
    startChunk();
    // The extra metre is sunk below the road. With a wallHeight of 1.2 the block is 2.2 high and
    // its centre is lifted by 0.1, so it spans -1 to 1.2.
    const float height = layout.description.wallHeight + 1.0f;
    // Half of the 3 m block thickness, which puts the inner face exactly on the road edge.
    const float offset = layout.description.roadWidth * 0.5f + 1.5f;
    const auto& samples = layout.samples;
    // One block per run of samples that keeps its heading and height.
    std::size_t start = 0;
    float chunkStart = 0.0f;
    for (std::size_t i = 1; i < samples.size(); ++i) {
        const bool last = i + 1 == samples.size();
        // Looks one sample ahead, so a run ends at the last sample that still fits. Comparing
        // heights exactly works because flat samples share one y; closing the lap shifts only x
        // and z. The lip test matters for a kicker of a single step: the samples before and after
        // its top are equally high, and the run would otherwise pass straight over it.
        const bool bends =
            !last && (std::fabs(samples[i + 1].heading - samples[start].heading) > 0.5f ||
                      samples[i + 1].position.y != samples[start].position.y || samples[i].lip);
        if (!bends && !last)
            continue;
        const TrackSample& a = samples[start];
        const TrackSample& b = samples[i];
        const Color color =
            InCorner(layout, b) ? ((i / 2) % 2 == 0 ? kKerbRed : kKerbWhite) : kConcrete;
        // With a chunkLength of 50 and blocks ending at 30, 45 and 60, the third opens a new chunk
        // that counts from 45. The empty test keeps an overlong first block from leaving an empty
        // chunk behind.
        if (b.distance - chunkStart > chunkLength && !chunks.back()->positions.empty()) {
            startChunk();
            chunkStart = a.distance;
        }
        for (float side : {-1.0f, 1.0f}) {
            const Vector3 lift(0.0f, height * 0.5f - 1.0f, 0.0f);
            AddBlock(*chunks.back(), a.position + a.right * side * offset + lift,
                     b.position + b.right * side * offset + lift, a.right, 3.0f, height, color);
        }
        // The next run starts at the sample where this one ended, which keeps the wall continuous.
        start = i;
    }
    for (const auto& chunk : chunks)
        chunk->RecalculateBounds();
    return chunks;
}

// Paints from the triggers, so moving a gate in PlaceTriggers moves its paint as well. Tutorial
// gates copy another gate's box but have their own kind, so they fall to the default case and
// nothing is painted twice.
std::shared_ptr<Mesh> BuildMarkingMesh(const TrackLayout& layout) {
    auto mesh = std::make_shared<Mesh>(layout.description.name + "_markings");
    const float half = layout.description.roadWidth * 0.5f - kKerbWidth;
    for (const TrackTrigger& trigger : layout.triggers) {
        const float from = trigger.from;
        const float depth = trigger.size.z;
        switch (trigger.kind) {
            case TrackTrigger::Kind::Lap:
                for (int row = 0; row < 2; ++row) {
                    for (int col = 0; col < 8; ++col) {
                        // Eight columns share the width between the kerbs: with half = 5 each is
                        // 1.25 m wide, the first from -5 to -3.75.
                        const float x0 = -half + 2.0f * half * static_cast<float>(col) / 8.0f;
                        const float x1 = -half + 2.0f * half * static_cast<float>(col + 1) / 8.0f;
                        AddPaint(*mesh, layout, from + row * 2.0f, from + row * 2.0f + 2.0f, x0, x1,
                                 (row + col) % 2 == 0 ? kKerbWhite : kBlack);
                    }
                }
                break;
            case TrackTrigger::Kind::Boost:
                // Three bars 0.8 m deep, 1.5 m apart, end 3.8 m after `from`, just inside the 4 m
                // deep pad.
                for (int chevron = 0; chevron < 3; ++chevron)
                    AddPaint(*mesh, layout, from + chevron * 1.5f, from + chevron * 1.5f + 0.8f,
                             -half * 0.6f, half * 0.6f, kBoost);
                break;
            case TrackTrigger::Kind::Speed:
                // A stripe only has to start inside the zone, so the last one may reach up to a
                // metre past its end.
                for (float d = from; d < from + depth; d += 6.0f)
                    AddPaint(*mesh, layout, d, d + 1.0f, -half, half, kCaution);
                break;
            default:
                break;
        }
    }
    // Marks the last ramp step before each lip. This reads the samples themselves because At
    // clears the lip flag.
    for (std::size_t i = 0; i + 1 < layout.samples.size(); ++i) {
        if (layout.samples[i + 1].lip)
            AddStrip(*mesh, layout, layout.samples[i], layout.samples[i + 1], -half, half,
                     kPaintLift, kCaution);
    }
    mesh->RecalculateBounds();
    return mesh;
}

// Spans the full road width, kerbs included. Each sample adds a left and a right vertex that
// neighbouring intervals share, so n samples give 2n vertices and 2(n - 1) triangles.
std::shared_ptr<engine::TriangleMesh> BuildRoadCollision(const TrackLayout& layout) {
    auto surface = std::make_shared<engine::TriangleMesh>();
    const float half = layout.description.roadWidth * 0.5f;
    for (const TrackSample& s : layout.samples) {
        surface->vertices.push_back(s.position - s.right * half);
        surface->vertices.push_back(s.position + s.right * half);
    }
    for (std::uint32_t i = 0; i + 1 < layout.samples.size(); ++i) {
        // a and b are the left and right vertices of sample i, c and d those of the next: i = 1
        // gives 2, 3, 4, 5. The order a, c, b and b, c, d makes both triangles face up.
        const std::uint32_t a = 2 * i, b = a + 1, c = a + 2, d = a + 3;
        surface->indices.insert(surface->indices.end(), {a, c, b, b, c, d});
    }
    return surface;
}

// Copies positions and indices unchanged, so the triangles keep their facing; normals, uvs and
// colours are dropped.
std::shared_ptr<engine::TriangleMesh> ToTriangleMesh(const Mesh& mesh) {
    auto triangles = std::make_shared<engine::TriangleMesh>();
    triangles->vertices = mesh.positions;
    triangles->indices = mesh.indices;
    return triangles;
}

}  // namespace content
