/*
 * Builds the ground around a stage's roads as one regular grid of samples and cuts it into meshes
 * and colliders. The constructor does the costly work in order: it sizes the grid, fills distance_
 * with the distance to the nearest road, places a lake on grassland, then turns distance and noise
 * into two height grids. height_ is the ground that is drawn and answers HeightAt, while
 * colliderHeight_ goes only into BuildColliders. The Build methods and queries are const and read
 * these finished grids, so they can be called in any order and repeatedly.
 */
#include "content/stages/terrain.hpp"

#include <algorithm>
#include <cmath>

#include "content/stages/scenery_noise.hpp"

namespace content {
namespace {

using engine::Color;
using engine::Vector3;

/// Metres of ground beyond the roads on every side.
constexpr float kMargin = 380.0f;
/// Road distances are tracked this far out; beyond, the ground is simply "far from the road".
constexpr float kReach = 100.0f;
// Height of the flat lake surface. ColorAt's shore tint and the depths in Shape are written as
// their own numbers, so moving the surface means moving those too.
constexpr float kWaterLevel = -1.0f;

/// Two triangles a cell over a chunk of `cellsX` by `cellsZ` cells, its samples row by row.
std::vector<std::uint32_t> ChunkIndices(int cellsX, int cellsZ) {
    // With cellsX = 2 a row has 3 samples, so the first cell gives 0, 3, 1 and 1, 3, 4. Both
    // triangles run from +z towards +x, so the cross product of their edges points up; swapping
    // two indices would turn the ground's faces downwards.
    std::vector<std::uint32_t> indices;
    const int w = cellsX + 1;
    for (int z = 0; z < cellsZ; ++z) {
        for (int x = 0; x < cellsX; ++x) {
            const auto a = static_cast<std::uint32_t>(z * w + x);
            const auto b = a + 1, c = a + static_cast<std::uint32_t>(w), d = c + 1;
            indices.insert(indices.end(), {a, c, b, b, c, d});
        }
    }
    return indices;
}

}  // namespace

// `rounds` must hold at least one layout, and the first one is the lap FindLake works with. The
// roads of all rounds shape the same ground, so it stays clear of every round's road whichever is
// raced.
Terrain::Terrain(const StageLook& look, const std::vector<const TrackLayout*>& rounds,
                 float roadWidth)
    : look_(look), roadHalf_(roadWidth * 0.5f) {
    tracksMin_ = rounds.front()->boundsMin;
    tracksMax_ = rounds.front()->boundsMax;
    for (const TrackLayout* layout : rounds) {
        tracksMin_ = glm::min(tracksMin_, layout->boundsMin);
        tracksMax_ = glm::max(tracksMax_, layout->boundsMax);
    }
    // Snapping outwards to whole cells makes the extent an exact number of cells, so the rounding
    // below only removes float error. The + 1 is there because n cells need n + 1 samples.
    min_ = glm::floor((tracksMin_ - kMargin) / kCell) * kCell;
    max_ = glm::ceil((tracksMax_ + kMargin) / kCell) * kCell;
    min_.y = max_.y = 0.0f;
    nx_ = static_cast<int>(std::lround((max_.x - min_.x) / kCell)) + 1;
    nz_ = static_cast<int>(std::lround((max_.z - min_.z) / kCell)) + 1;
    // Every sample starts at the cap, and stamping can only lower it. A stored kReach therefore
    // means "this far or farther", not an exact distance.
    distance_.assign(static_cast<std::size_t>(nx_ * nz_), kReach);

    // Stamps the distance to points every few metres along each lap onto the grid around them.
    const int reach = static_cast<int>(std::ceil(kReach / kCell));
    for (const TrackLayout* layout : rounds) {
        // The gap between stamps makes distances read slightly long: halfway between two stamps,
        // 10 m from a straight, the result is sqrt(100 + 2.25), about 10.1 m. On the centre line
        // the error is at most about 1.5 m.
        for (float along = 0.0f; along < layout->length; along += 3.0f) {
            const Vector3 p = layout->At(along).position;
            const int cx = static_cast<int>(std::lround((p.x - min_.x) / kCell));
            const int cz = static_cast<int>(std::lround((p.z - min_.z) / kCell));
            for (int z = std::max(0, cz - reach); z <= std::min(nz_ - 1, cz + reach); ++z) {
                for (int x = std::max(0, cx - reach); x <= std::min(nx_ - 1, cx + reach); ++x) {
                    const float dx = min_.x + static_cast<float>(x) * kCell - p.x;
                    const float dz = min_.z + static_cast<float>(z) * kCell - p.z;
                    float& d = distance_[static_cast<std::size_t>(z * nx_ + x)];
                    d = std::min(d, std::sqrt(dx * dx + dz * dz));
                }
            }
        }
    }
    // The order matters here: FindLake needs the finished distances of all rounds, and Shape reads
    // the lake's centre and radius, so no height may be computed before this.
    if (look_.landscape == Landscape::Grassland)
        FindLake(*rounds.front());
    // Cars thrown over a barrier meet the landscape's own ground, whatever the place looks like,
    // so that every place's races run as its landscape's always have.
    const StageLook& plain =
        LookOf(look_.landscape == Landscape::Desert ? Scenery::Canyon : Scenery::Farm);
    height_.resize(distance_.size());
    colliderHeight_.resize(distance_.size());
    for (int z = 0; z < nz_; ++z) {
        for (int x = 0; x < nx_; ++x) {
            const auto i = static_cast<std::size_t>(z * nx_ + x);
            const float px = min_.x + static_cast<float>(x) * kCell;
            const float pz = min_.z + static_cast<float>(z) * kCell;
            height_[i] = Shape(px, pz, distance_[i], look_, true);
            // Without the basin the collider fields do not slope down towards the lake, but the
            // lake's own bowl is still there, since Shape makes it depend on the radius alone.
            colliderHeight_[i] = Shape(px, pz, distance_[i], plain, false);
        }
    }
}

namespace {

/// Whether `p` lies inside `lap`'s centre line, seen from above (an even-odd crossing count).
bool InsideLap(const TrackLayout& lap, const Vector3& p) {
    // Each edge joins a sample to the one before it, and the first joins the last, which closes
    // the lap. An edge counts only if its ends lie on different sides of p.z, so the division
    // never meets an edge with equal z.
    bool inside = false;
    for (std::size_t i = 0, j = lap.samples.size() - 1; i < lap.samples.size(); j = i++) {
        const Vector3& a = lap.samples[i].position;
        const Vector3& b = lap.samples[j].position;
        if ((a.z > p.z) != (b.z > p.z) && p.x < a.x + (p.z - a.z) / (b.z - a.z) * (b.x - a.x))
            inside = !inside;
    }
    return inside;
}

}  // namespace

void Terrain::FindLake(const TrackLayout& main) {
    // Inside the first round's lap, on the open ground farthest from every road; of the ground
    // that is all that far (distances stop at kReach), the part nearest the way on past the end
    // of the main straight, so that the race camera sees the lake ahead all along the straight.
    const TrackSample end = main.At(main.SegmentEnd(0));
    const Vector3 aim = end.position + end.forward * 60.0f;
    float best = 0.0f, bestFromAim = 0.0f;
    for (int z = 0; z < nz_; ++z) {
        for (int x = 0; x < nx_; ++x) {
            const Vector3 p(min_.x + static_cast<float>(x) * kCell, 0.0f,
                            min_.z + static_cast<float>(z) * kCell);
            const float d = distance_[static_cast<std::size_t>(z * nx_ + x)];
            const float fromAim = std::hypot(p.x - aim.x, p.z - aim.z);
            // A larger distance always wins; equal distances, common at the cap, go to the sample
            // nearer the aim. Starting from zero rules out samples on a road, and the crossing
            // count comes last because it walks the whole lap.
            if (d < best || (d == best && fromAim >= bestFromAim) || !InsideLap(main, p))
                continue;
            best = d;
            bestFromAim = fromAim;
            lakeCenter_ = p;
        }
    }
    // Keeps the shore at least 15 m from the road's edge. On a 10 m wide road a best distance of
    // 100 gives 100 - 5 - 15 = 80 m, while anything below 50 gives less than 30 m and so no lake.
    // The same happens if no sample lay inside the lap.
    lakeRadius_ = std::min(95.0f, best - roadHalf_ - 15.0f);
    if (lakeRadius_ < 30.0f)
        lakeRadius_ = 0.0f;
}

// Height of one point from its road distance, shared by the drawn and the collider grid. Close to
// the road `rise` is zero, which keeps the ground there level whatever the noise says.
float Terrain::Shape(float x, float z, float distance, const StageLook& look,
                     bool lakeBasin) const {
    const float toEdge = std::min({x - min_.x, max_.x - x, z - min_.z, max_.z - z});
    // Grows from 0 at 240 m inside the grid's border to 1 at 40 m, closing the horizon with high
    // ground. The roads' bounds lie at least 380 m inside, so the rim cannot reach them.
    const float rim = Smooth(240.0f, 40.0f, toEdge);
    float h = 0.0f;
    const float rise =
        Smooth(roadHalf_ + look.riseFrom, roadHalf_ + look.riseTo, distance) * look.riseScale;
    if (look.landscape == Landscape::Desert) {
        // Canyon walls that level off into mesas, with rubble on their faces.
        const float wall = rise;
        const float canyon = 8.0f + 34.0f * Fbm(x / 220.0f, z / 220.0f);
        const float plateau =
            15.0f + 16.0f * engine::PerlinNoise(x / 400.0f + 7.3f, z / 400.0f + 3.1f);
        // The lower of the two heights wins, which cuts the tops flat. With Fbm at 0.5 the canyon
        // is 25 m high; plateau noise of 0.25 gives 19 m, so the ground levels off at 19.
        h = (std::min(canyon, plateau) + 1.5f * engine::PerlinNoise(x / 23.0f, z / 23.0f)) * wall;
        h += rim * (45.0f + 30.0f * engine::PerlinNoise(x / 90.0f, z / 90.0f));
    } else {
        float hills = rise;
        float basin = 0.0f;  // 1 at the lake's shore, 0 from 140 m off it
        if (lakeRadius_ > 0.0f && lakeBasin) {
            const float fromLake = std::hypot(x - lakeCenter_.x, z - lakeCenter_.z);
            basin = 1.0f - Smooth(lakeRadius_, lakeRadius_ + 140.0f, fromLake);
            // Hills fade out towards the shore, otherwise they could stand between the road and
            // the water.
            hills *= 1.0f - basin;
        }
        h = (2.0f + 16.0f * Fbm(x / 260.0f + 11.0f, z / 260.0f + 5.0f)) * hills;
        h += 0.5f * engine::PerlinNoise(x / 31.0f, z / 31.0f) * hills;
        // The fields slope down to the water from beside the road, so that it shows from the
        // road over them; at the shore they meet the water (1 m below the road).
        h -= 0.8f * basin * Smooth(roadHalf_ + 6.0f, roadHalf_ + 30.0f, distance);
        h += rim * (30.0f + 25.0f * engine::PerlinNoise(x / 120.0f, z / 120.0f));
        if (lakeRadius_ > 0.0f) {
            const float fromLake = std::hypot(x - lakeCenter_.x, z - lakeCenter_.z);
            // Blended in last so that it overrides hills and rim: within 55% of the radius the bed
            // is flat at -3.2, and from there it climbs to the surrounding ground at the shore.
            h = engine::LerpUnclamped(h, -3.2f,
                                      1.0f - Smooth(lakeRadius_ * 0.55f, lakeRadius_, fromLake));
        }
    }
    return kFlat + h;
}

float Terrain::Sample(const std::vector<float>& grid, float x, float z) const {
    // Stopping just short of the last sample keeps ix + 1 inside the grid. Points outside the
    // terrain get the value at its border.
    const float fx = std::clamp((x - min_.x) / kCell, 0.0f, static_cast<float>(nx_ - 1) - 1e-3f);
    const float fz = std::clamp((z - min_.z) / kCell, 0.0f, static_cast<float>(nz_ - 1) - 1e-3f);
    const int ix = static_cast<int>(fx), iz = static_cast<int>(fz);
    const float tx = fx - static_cast<float>(ix), tz = fz - static_cast<float>(iz);
    const auto at = [&](int dx, int dz) {
        return grid[static_cast<std::size_t>((iz + dz) * nx_ + ix + dx)];
    };
    return engine::LerpUnclamped(engine::LerpUnclamped(at(0, 0), at(1, 0), tx),
                                 engine::LerpUnclamped(at(0, 1), at(1, 1), tx), tz);
}

// Height of the drawn ground; the colliders can differ from it where the look's rise or the lake
// basin does.
float Terrain::HeightAt(float x, float z) const {
    return Sample(height_, x, z);
}

float Terrain::RoadDistance(float x, float z) const {
    return Sample(distance_, x, z);
}

// The limit lies a little outside the drawn disc, which ends at 0.93 of the radius.
bool Terrain::InWater(float x, float z) const {
    return lakeRadius_ > 0.0f &&
           std::hypot(x - lakeCenter_.x, z - lakeCenter_.z) < lakeRadius_ * 0.95f;
}

// `slope` is the squared sine of the ground's angle: 0 when flat, 0.25 at 30 degrees, 0.5 at 45.
// The shoulder is mixed over rock and grass so that the roadside strip stays visible on steep
// ground too.
Color Terrain::ColorAt(float x, float z, float height, float slope) const {
    const float d = RoadDistance(x, z);
    const float grain = engine::PerlinNoise(x / 17.0f, z / 17.0f);
    const float patch = engine::PerlinNoise(x / 70.0f + 5.0f, z / 70.0f + 9.0f);
    const float shoulder = Smooth(roadHalf_ + 9.0f, roadHalf_ + 3.0f, d);
    if (look_.landscape == Landscape::Desert) {
        const Color sand = Mix(look_.groundA, look_.groundB, patch);
        // Bands 4.5 m thick alternate with height: 3 m gives slopeA, 6 m slopeB and 10 m slopeA
        // again.
        const bool band = std::fmod(std::max(0.0f, height) / 4.5f, 2.0f) < 1.0f;
        const Color rock = band ? look_.slopeA : look_.slopeB;
        Color c = Mix(sand, rock, Smooth(0.25f, 0.55f, slope) * Smooth(2.0f, 5.0f, height));
        c = Mix(c, look_.shoulder, shoulder);
        return c * (0.92f + 0.16f * grain);
    }
    Color grass = Mix(look_.groundA, look_.groundB, patch);
    grass = Mix(grass, look_.slopeA, Smooth(0.15f, 0.45f, slope));
    Color c = Mix(grass, look_.shoulder, shoulder);
    // Sand starts 0.3 m below zero and is full at the water's level.
    if (lakeRadius_ > 0.0f)
        c = Mix(c, {0.78f, 0.72f, 0.55f}, Smooth(-0.3f, -1.0f, height));
    return c * (0.92f + 0.16f * grain);
}

// `cellsPerChunk` must be above zero or the loops never advance. Chunks at the far sides take the
// cells left over: 100 cells in chunks of 32 end with one of 4.
std::vector<std::shared_ptr<engine::Mesh>> Terrain::BuildMeshes(int cellsPerChunk) const {
    std::vector<std::shared_ptr<engine::Mesh>> chunks;
    const Vector3 size = max_ - min_;
    const auto height = [&](int x, int z) {
        x = std::clamp(x, 0, nx_ - 1);
        z = std::clamp(z, 0, nz_ - 1);
        return height_[static_cast<std::size_t>(z * nx_ + x)];
    };
    for (int cz = 0; cz < nz_ - 1; cz += cellsPerChunk) {
        for (int cx = 0; cx < nx_ - 1; cx += cellsPerChunk) {
            auto mesh = std::make_shared<engine::Mesh>("ground_" + std::to_string(chunks.size()));
            const int x1 = std::min(cx + cellsPerChunk, nx_ - 1);
            const int z1 = std::min(cz + cellsPerChunk, nz_ - 1);
            // The inclusive ends repeat the border samples in both neighbouring chunks, so their
            // edges meet without gaps.
            for (int z = cz; z <= z1; ++z) {
                for (int x = cx; x <= x1; ++x) {
                    const float px = min_.x + static_cast<float>(x) * kCell;
                    const float pz = min_.z + static_cast<float>(z) * kCell;
                    const float h = height(x, z);
                    // Taken from the neighbours in the whole grid, not the chunk, so shared border
                    // samples get equal normals and no lighting seam shows. At the terrain's
                    // border the clamp in `height` repeats the outermost sample.
                    const Vector3 normal =
                        glm::normalize(Vector3(height(x - 1, z) - height(x + 1, z), 2.0f * kCell,
                                               height(x, z - 1) - height(x, z + 1)));
                    mesh->positions.emplace_back(px, h, pz);
                    mesh->normals.push_back(normal);
                    mesh->uv.emplace_back(px / 8.0f, pz / 8.0f);
                    mesh->uv2.emplace_back((px - min_.x) / size.x, (pz - min_.z) / size.z);
                    mesh->colors.push_back(ColorAt(px, pz, h, 1.0f - normal.y * normal.y));
                }
            }
            mesh->indices = ChunkIndices(x1 - cx, z1 - cz);
            mesh->RecalculateBounds();
            chunks.push_back(std::move(mesh));
        }
    }
    return chunks;
}

// Walks the chunks in the same order as BuildMeshes, so with an equal `cellsPerChunk` the nth
// collider lies under the nth mesh.
std::vector<std::shared_ptr<engine::TriangleMesh>> Terrain::BuildColliders(
    int cellsPerChunk) const {
    std::vector<std::shared_ptr<engine::TriangleMesh>> chunks;
    for (int cz = 0; cz < nz_ - 1; cz += cellsPerChunk) {
        for (int cx = 0; cx < nx_ - 1; cx += cellsPerChunk) {
            auto chunk = std::make_shared<engine::TriangleMesh>();
            const int x1 = std::min(cx + cellsPerChunk, nx_ - 1);
            const int z1 = std::min(cz + cellsPerChunk, nz_ - 1);
            for (int z = cz; z <= z1; ++z) {
                for (int x = cx; x <= x1; ++x)
                    chunk->vertices.emplace_back(
                        min_.x + static_cast<float>(x) * kCell,
                        colliderHeight_[static_cast<std::size_t>(z * nx_ + x)],
                        min_.z + static_cast<float>(z) * kCell);
            }
            chunk->indices = ChunkIndices(x1 - cx, z1 - cz);
            chunks.push_back(std::move(chunk));
        }
    }
    return chunks;
}

// Returns null when the stage has no lake, so callers must check.
std::shared_ptr<engine::Mesh> Terrain::BuildWater() const {
    if (lakeRadius_ <= 0.0f)
        return nullptr;
    auto mesh = std::make_shared<engine::Mesh>("lake");
    constexpr int kSides = 40;
    const Vector3 centre(lakeCenter_.x, kWaterLevel, lakeCenter_.z);
    mesh->positions.push_back(centre);
    // The last rim point repeats the first, giving 42 vertices with the centre, so the fan below
    // can use i + 1 up to 41 without wrapping round.
    for (int i = 0; i <= kSides; ++i) {
        const float a = static_cast<float>(i) / kSides * 6.2831853f;
        mesh->positions.push_back(centre +
                                  Vector3(std::sin(a), 0.0f, std::cos(a)) * lakeRadius_ * 0.93f);
    }
    for (std::size_t i = 0; i < mesh->positions.size(); ++i) {
        mesh->normals.emplace_back(0.0f, 1.0f, 0.0f);
        mesh->uv.emplace_back(mesh->positions[i].x / 12.0f, mesh->positions[i].z / 12.0f);
        mesh->colors.push_back(i == 0 ? Color{0.20f, 0.42f, 0.62f} : Color{0.34f, 0.60f, 0.74f});
    }
    for (std::uint32_t i = 1; i <= kSides; ++i)
        mesh->indices.insert(mesh->indices.end(), {0u, i, i + 1});
    mesh->RecalculateBounds();
    return mesh;
}

}  // namespace content
