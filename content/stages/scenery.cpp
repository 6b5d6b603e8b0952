/*
 * Fills meshes with a stage's props: scattered scenery, a ring of far hills, and the gantry, signs
 * and ramp sides of one round. The shape functions write through a PropKit into whichever mesh it
 * was given; for scenery, Batches picks that mesh by the ground cell the prop stands in. Variation
 * comes from a Dice that is passed along and drawn from in turn, so adding or removing one draw
 * changes what is placed after it. Each mesh has its bounds recalculated once its last prop is in.
 */
#include "content/stages/scenery.hpp"

#include <cmath>
#include <map>

#include "content/stages/landmarks.hpp"
#include "content/stages/prop_kit.hpp"
#include "content/stages/scenery_noise.hpp"

namespace content {
namespace {

using engine::Color;
using engine::Vector3;

/// Metres a side of one scenery batch.
constexpr float kBatchCell = 250.0f;
/// Scenery stands this far out beyond the roads' bounds.
constexpr float kSceneryMargin = 260.0f;

/// The batch meshes by cell, made as props arrive.
class Batches {
  public:
    // The terrain is kept by reference, so it must outlive this object.
    explicit Batches(const Terrain& terrain) : terrain_(terrain) {}
    PropKit At(const Vector3& p) {
        // Cells count from the terrain's lowest corner, so a prop 600 m along x from it gets cx =
        // 2. Rounding down rather than towards zero keeps a point just outside that corner out of
        // cell 0.
        const int cx = static_cast<int>(std::floor((p.x - terrain_.min().x) / kBatchCell));
        const int cz = static_cast<int>(std::floor((p.z - terrain_.min().z) / kBatchCell));
        // Row and column share one key, for example row 3, column 2 gives 3002. Keys stay distinct
        // while a row has fewer than 1000 cells. Looking up a new key inserts a null pointer,
        // which the next line takes as the sign to make the mesh.
        auto& mesh = cells_[cz * 1000 + cx];
        if (!mesh)
            mesh = std::make_shared<engine::Mesh>("scenery_" + std::to_string(cz * 1000 + cx));
        // The kit writes into the mesh that the map owns, so kits for the same cell all add to the
        // same mesh.
        return PropKit(*mesh);
    }
    // Call this after the last prop: the bounds cover only what the meshes hold at that moment.
    // The map is walked in key order, so the cells come out row by row, and a cell nobody asked
    // for has no mesh.
    SceneryBatches Finish() {
        SceneryBatches batches;
        for (auto& [key, mesh] : cells_) {
            mesh->RecalculateBounds();
            batches.cells.push_back(mesh);
        }
        return batches;
    }

  private:
    const Terrain& terrain_;
    std::map<int, std::shared_ptr<engine::Mesh>> cells_;
};

// A single draw scales the whole colour, so a prop gets lighter or darker without changing its
// tint; the default gives a factor from 0.88 to 1.12.
Color Vary(Dice& dice, Color c, float amount = 0.12f) {
    return c * dice.Range(1.0f - amount, 1.0f + amount);
}

// Draws a tapering trunk with up to two arms. Each arm is left out three times in ten, so a cactus
// can have none, one or two.
void Cactus(PropKit kit, const Vector3& p, Dice& dice) {
    const Color green = Vary(dice, {0.30f, 0.55f, 0.30f});
    const float h = dice.Range(2.5f, 5.0f);
    kit.Frustum(p, 0.38f, 0.3f, h, 6, green);
    for (float side : {-1.0f, 1.0f}) {
        if (dice.Next() < 0.3f)
            continue;
        // Arms leave the trunk between 35 and 60 percent of its height, for example 1.4 to 2.4 m
        // up on a 4 m cactus, so they start well below the top.
        const float at = dice.Range(0.35f, 0.6f) * h;
        const float yaw = dice.Range(0.0f, 360.0f);
        const Vector3 out =
            Vector3(std::sin(yaw * engine::kDeg2Rad), 0.0f, std::cos(yaw * engine::kDeg2Rad)) *
            side;
        kit.Log(p + out * 0.6f + Vector3(0.0f, at, 0.0f), 0.24f, 1.2f, 5, yaw + 90.0f, green);
        // The upright part starts 0.2 m below the axis of the level part and just short of its
        // end, so the two overlap and the elbow shows no gap.
        kit.Frustum(p + out * 1.1f + Vector3(0.0f, at - 0.2f, 0.0f), 0.24f, 0.2f,
                    dice.Range(1.0f, 1.8f), 5, green);
    }
}

// One scale drives every size and height, so big and small trees keep the same proportions and the
// crown stays on its trunk.
void Tree(PropKit kit, const Vector3& p, Dice& dice) {
    const float s = dice.Range(0.8f, 1.4f);
    kit.Frustum(p, 0.35f * s, 0.25f * s, 2.2f * s, 5, {0.42f, 0.30f, 0.20f});
    if (dice.Next() < 0.45f) {  // a pine
        const Color dark = Vary(dice, {0.16f, 0.40f, 0.22f});
        // The two cones overlap each other and the trunk. At scale 1 the trunk ends at 2.2 m, the
        // lower cone runs from 1.6 to 5.8 m and the upper one from 3.8 to 7.2 m.
        kit.Frustum(p + Vector3(0.0f, 1.6f * s, 0.0f), 2.6f * s, 0.0f, 4.2f * s, 7, dark);
        kit.Frustum(p + Vector3(0.0f, 3.8f * s, 0.0f), 1.9f * s, 0.0f, 3.4f * s, 7, dark * 1.1f);
    } else {
        const Color leaf = Vary(dice, {0.30f, 0.58f, 0.22f});
        kit.Rock(p + Vector3(0.0f, 4.0f * s, 0.0f), Vector3(2.8f, 2.4f, 2.8f) * s,
                 static_cast<std::uint32_t>(dice.Next() * 1e6f), leaf);
    }
}

void Grandstand(PropKit kit, const Vector3& front, float yaw, float length, Dice& dice) {
    // Rows rising away from the track, the crowd on them, a roof on posts.
    const float a = yaw * engine::kDeg2Rad;
    // Points away from the track: a yaw of 90 gives +x. The rows, the rear wall and the roof are
    // all placed along it from the front edge.
    const Vector3 back(std::sin(a), 0.0f, std::cos(a));
    constexpr int kRows = 5;
    const Color shirts[] = {{0.92f, 0.20f, 0.18f}, {0.20f, 0.45f, 0.92f}, {0.98f, 0.85f, 0.20f},
                            {0.95f, 0.95f, 0.95f}, {0.25f, 0.75f, 0.35f}, {0.95f, 0.50f, 0.15f}};
    for (int row = 0; row < kRows; ++row) {
        // Each row is a solid box from the ground up to its own seat height, 1.0 m for the first
        // and 4.6 m for the fifth, so nothing has to be built under the seats. The row spacing
        // equals the box depth, so the rows touch.
        const float h = 1.0f + static_cast<float>(row) * 0.9f;
        const Vector3 base = front + back * (1.5f + static_cast<float>(row) * 1.6f);
        kit.Box(base, {length, h, 1.6f}, yaw, {0.70f, 0.72f, 0.76f});
        const Vector3 along(back.z, 0.0f, -back.x);
        // The gap between people is at least 0.9 m and a body is 0.4 m wide, so neighbours never
        // overlap. The limits keep them off the ends of the row.
        for (float x = -length * 0.5f + 0.8f; x < length * 0.5f - 0.5f;
             x += dice.Range(0.9f, 1.6f)) {
            // The factor stays just under 6, so even a draw of exactly 1 gives index 5, the last
            // shirt. Change it together with the number of colours.
            const Color shirt = shirts[static_cast<int>(dice.Next() * 5.99f)];
            const Vector3 seat = base + along * x + Vector3(0.0f, h, 0.0f);
            kit.Box(seat, {0.4f, dice.Range(0.65f, 0.8f), 0.32f}, yaw, shirt);
        }
    }
    // With five rows the depth is 10 m and the roof height 8.1 m, which leaves 2.7 m above the
    // tallest person in the top row.
    const float depth = 1.6f * kRows + 2.0f;
    const float top = 1.0f + kRows * 0.9f + 2.6f;
    kit.Box(front + back * (depth + 0.5f), {length, top, 0.5f}, yaw, {0.55f, 0.20f, 0.20f});
    const Vector3 along(back.z, 0.0f, -back.x);
    for (float x : {-0.5f, 0.0f, 0.5f})
        kit.Box(front + back * 1.0f + along * (x * (length - 1.0f)), {0.35f, top, 0.35f}, yaw,
                {0.85f, 0.85f, 0.88f});
    // The roof is centred 5.5 m back and is 11.5 m deep, so it reaches from 0.25 m before the
    // front edge to 11.25 m behind it and covers both the posts and the rear wall.
    kit.Box(front + back * (depth * 0.5f + 0.5f) + Vector3(0.0f, top, 0.0f),
            {length + 1.0f, 0.3f, depth + 1.5f}, yaw, {0.92f, 0.92f, 0.95f});
}

void Farm(PropKit kit, const Vector3& p, float yaw, const Terrain& terrain) {
    const float a = yaw * engine::kDeg2Rad;
    const Vector3 along(std::sin(a), 0.0f, std::cos(a)), across(along.z, 0.0f, -along.x);
    // Each building takes the height under its own centre, since they stand up to 27 m apart on
    // uneven ground. Sinking it 0.3 m hides the gap that a slope would leave under an edge.
    const auto ground = [&](Vector3 q) {
        q.y = terrain.HeightAt(q.x, q.z) - 0.3f;
        return q;
    };
    const Vector3 barn = ground(p);
    kit.Box(barn, {11.0f, 7.0f, 16.0f}, yaw, {0.72f, 0.16f, 0.12f});
    kit.Roof(barn + Vector3(0.0f, 7.0f, 0.0f), {12.0f, 4.5f, 17.0f}, yaw, {0.35f, 0.33f, 0.32f});
    // The barn is 16 m long, so its end wall is 8 m from the centre. A door centred at 8.05 m
    // stands 0.15 m proud of the wall and does not flicker against it.
    kit.Box(barn + along * 8.05f, {5.0f, 5.0f, 0.2f}, yaw, {0.95f, 0.93f, 0.88f});
    const Vector3 silo = ground(p + across * 11.0f + along * 4.0f);
    kit.Frustum(silo, 3.0f, 3.0f, 13.0f, 10, {0.82f, 0.84f, 0.86f});
    kit.Frustum(silo + Vector3(0.0f, 13.0f, 0.0f), 3.1f, 0.0f, 2.5f, 10, {0.45f, 0.50f, 0.55f});
    const Vector3 house = ground(p - across * 16.0f - along * 6.0f);
    kit.Box(house, {8.0f, 5.0f, 10.0f}, yaw + 90.0f, {0.96f, 0.94f, 0.86f});
    kit.Roof(house + Vector3(0.0f, 5.0f, 0.0f), {9.0f, 3.2f, 11.0f}, yaw + 90.0f,
             {0.60f, 0.22f, 0.16f});
    for (int i = 0; i < 6; ++i) {
        // Six bales in two rows of three: the remainder gives the place along the row and the
        // whole division gives the row. Bale 4 lies 17 m behind the barn's centre and 9 m to the
        // side.
        const Vector3 bale = ground(p + along * (-14.0f - 3.0f * static_cast<float>(i % 3)) +
                                    across * (6.0f + 3.0f * static_cast<float>(i / 3)));
        kit.Log(bale + Vector3(0.0f, 1.0f, 0.0f), 0.9f, 1.5f, 8, yaw + 90.0f,
                {0.86f, 0.74f, 0.36f});
    }
}

/// A fence line along one side of a round's long straights, where the ground beside it is open.
void Fences(Batches& batches, const Terrain& terrain, const TrackLayout& layout) {
    const float offset = layout.description.roadWidth * 0.5f + 19.0f;
    for (std::size_t i = 0; i < layout.description.segments.size(); ++i) {
        const TrackSegment& s = layout.description.segments[i];
        if (s.piece != TrackSegment::Piece::Straight || s.length < 80.0f)
            continue;
        // Ten metres are left free at each end, where the bends begin. An 80 m straight, the
        // shortest that gets a fence, has 15 posts, from 10 m to 66 m.
        const float start = layout.SegmentStart(static_cast<int>(i)) + 10.0f;
        const float end = layout.SegmentEnd(static_cast<int>(i)) - 10.0f;
        for (float d = start; d < end; d += 4.0f) {
            const TrackSample at = layout.At(d);
            for (float side : {-1.0f, 1.0f}) {
                Vector3 p = at.position + at.right * (side * offset);
                // A post closer to a road than its own offset has come near some other stretch of
                // road, so it is left out. The metre of slack allows for small differences in the
                // measured distance.
                if (terrain.RoadDistance(p.x, p.z) < offset - 1.0f || terrain.InWater(p.x, p.z))
                    continue;
                p.y = terrain.HeightAt(p.x, p.z) - 0.2f;
                // The batch is looked up for each post because a long fence can cross from one
                // cell into the next.
                PropKit kit = batches.At(p);
                kit.Box(p, {0.18f, 1.3f, 0.18f}, at.heading, {0.92f, 0.90f, 0.84f});
                // Each rail is as long as the post spacing and centred half of it ahead, so it
                // runs from this post to the next.
                kit.Box(p + Vector3(0.0f, 0.5f, 0.0f) + at.forward * 2.0f, {0.08f, 0.16f, 4.0f},
                        at.heading, {0.90f, 0.88f, 0.82f});
                kit.Box(p + Vector3(0.0f, 1.0f, 0.0f) + at.forward * 2.0f, {0.08f, 0.16f, 4.0f},
                        at.heading, {0.90f, 0.88f, 0.82f});
            }
        }
    }
}

}  // namespace

SceneryBatches BuildScenery(const Terrain& terrain, const std::vector<const TrackLayout*>& rounds,
                            std::uint32_t seed) {
    Batches batches(terrain);
    Dice dice(seed);
    // The first round stands for the place: it sets the clearance from the road, the stands, the
    // fences, the farm and the landmark. The list must therefore hold at least one round.
    const TrackLayout& main = *rounds.front();
    const float half = main.description.roadWidth * 0.5f;
    const bool desert = terrain.landscape() == Landscape::Desert;
    const Vector3 lo = terrain.tracksMin() - kSceneryMargin;
    const Vector3 hi = terrain.tracksMax() + kSceneryMargin;
    const float area = (hi.x - lo.x) * (hi.z - lo.z);
    // This counts tries, not props. A square kilometre gets 1538 tries in the desert and 2631 on
    // grass; a try that lands near a road or in water is dropped without a replacement, so open
    // ground keeps the same density.
    const int count = static_cast<int>(area / (desert ? 650.0f : 380.0f));
    for (int i = 0; i < count; ++i) {
        Vector3 p(dice.Range(lo.x, hi.x), 0.0f, dice.Range(lo.z, hi.z));
        const float d = terrain.RoadDistance(p.x, p.z);
        if (d < half + 15.0f || terrain.InWater(p.x, p.z))
            continue;
        // The base goes slightly into the ground, so that it does not hover on the downhill side
        // of a slope.
        p.y = terrain.HeightAt(p.x, p.z) - 0.15f;
        PropKit kit = batches.At(p);
        // One draw picks the kind of prop. In the desert that means 42 percent rocks, 30 percent
        // cacti and 28 percent dry bushes; outside the woods grassland gets 35 percent trees, 45
        // percent bushes and 20 percent stones.
        const float pick = dice.Next();
        if (desert) {
            if (pick < 0.42f) {
                // Beyond 60 m from the road rocks double in size, so they still show from the
                // track.
                const float r = dice.Range(0.6f, 1.6f) * (d > 60.0f ? 2.0f : 1.0f);
                kit.Rock(p, Vector3(r, r * 0.7f, r * dice.Range(0.7f, 1.2f)),
                         static_cast<std::uint32_t>(i), Vary(dice, {0.78f, 0.46f, 0.30f}));
            } else if (pick < 0.72f) {
                Cactus(kit, p, dice);
            } else {
                kit.Rock(p, Vector3(0.9f, 0.6f, 0.9f) * dice.Range(0.6f, 1.3f),
                         static_cast<std::uint32_t>(i), Vary(dice, {0.60f, 0.55f, 0.32f}));
            }
        } else {
            // The noise changes slowly across the ground, so high values form connected patches.
            // Inside a patch every prop is a tree, which makes woods instead of evenly spread
            // trees.
            const bool wood = engine::PerlinNoise(p.x / 140.0f + 3.0f, p.z / 140.0f) > 0.55f;
            if (wood || pick < 0.35f) {
                Tree(kit, p, dice);
            } else if (pick < 0.8f) {
                kit.Rock(p + Vector3(0.0f, 0.4f, 0.0f),
                         Vector3(1.1f, 0.8f, 1.1f) * dice.Range(0.7f, 1.4f),
                         static_cast<std::uint32_t>(i), Vary(dice, {0.28f, 0.52f, 0.20f}));
            } else {
                kit.Rock(p, Vector3(0.8f, 0.5f, 0.8f) * dice.Range(0.7f, 1.5f),
                         static_cast<std::uint32_t>(i), Vary(dice, {0.62f, 0.62f, 0.60f}));
            }
        }
    }

    // The crowd on the outside of the main straight, which every round races down.
    float turns = 0.0f;
    // A positive turn bends to the right, so the sign of the sum tells which way the lap runs and
    // on which side of the straight its outside lies.
    for (const TrackSegment& s : main.description.segments)
        turns += s.turn;
    const float outside = turns > 0.0f ? -1.0f : 1.0f;
    for (float z : {70.0f, 112.0f, 154.0f}) {
        // These are world coordinates rather than distances along the lap, so the main straight
        // must run along z at x = 0. The stands are 42 m apart and their roofs 39 m long, which
        // leaves 3 m between them.
        Vector3 front(outside * (half + 9.0f), Terrain::kFlat, z);
        Grandstand(batches.At(front), front, outside > 0.0f ? 90.0f : -90.0f, 38.0f, dice);
    }
    if (!desert) {
        Fences(batches, terrain, main);
        // The farm on open ground beside the main straight, where the race camera sees it.
        Dice spot(seed + 7u);
        // Takes the first random spot that is clear of roads, dry and nearly level across 30 m. If
        // none of the 400 tries fits, the stage simply has no farm. The separate dice keep the
        // search independent of how many draws the scatter made.
        for (int attempt = 0; attempt < 400; ++attempt) {
            const TrackSample at = main.At(main.description.gridFront + spot.Range(60.0f, 260.0f));
            const Vector3 p = at.position + at.right * ((spot.Next() < 0.5f ? -1.0f : 1.0f) *
                                                        spot.Range(half + 50.0f, half + 110.0f));
            const float d = terrain.RoadDistance(p.x, p.z);
            if (d < half + 45.0f || terrain.InWater(p.x, p.z) ||
                std::fabs(terrain.HeightAt(p.x + 15.0f, p.z) - terrain.HeightAt(p.x - 15.0f, p.z)) >
                    2.0f)
                continue;
            Farm(batches.At(p), p, at.heading + spot.Range(-30.0f, 30.0f), terrain);
            break;
        }
    }
    // The landmark goes into the same batches, so it has to be added before they are finished.
    AddLandmark([&batches](const Vector3& p) { return batches.At(p); }, terrain, main);
    return batches.Finish();
}

std::shared_ptr<engine::Mesh> BuildSkyline(const StageLook& look, float radius,
                                           std::uint32_t seed) {
    auto mesh = std::make_shared<engine::Mesh>("skyline");
    PropKit kit(*mesh);
    Dice dice(seed);
    const bool desert = look.landscape == Landscape::Desert;
    // Low far buttes over the flats; rounded wooded hills over the meadows.
    const float lift = look.riseScale < 1.0f ? 0.55f : 1.0f;
    // Steps of 9 to 16 degrees put between 23 and 40 hills in the ring.
    for (float angle = 0.0f; angle < 360.0f; angle += dice.Range(9.0f, 16.0f)) {
        const float a = angle * engine::kDeg2Rad;
        const float r = radius * dice.Range(0.92f, 1.08f);
        // The feet are 8 m below zero, so the ground hides where the hills begin.
        const Vector3 p(std::sin(a) * r, -8.0f, std::cos(a) * r);
        if (desert) {
            // Mesas and buttes in bands of red rock.
            const float width = dice.Range(40.0f, 110.0f);
            const float height = dice.Range(45.0f, 110.0f) * lift;
            const Color rock = Vary(dice, look.skyline, 0.08f);
            kit.Frustum(p, width, width * 0.88f, height * 0.55f, 8, rock, angle);
            // The upper part starts at the height and width where the lower one ends. A butte 100
            // m high changes colour at 55 m with no step in its outline.
            kit.Frustum(p + Vector3(0.0f, height * 0.55f, 0.0f), width * 0.88f, width * 0.78f,
                        height * 0.45f, 8, Vary(dice, look.skylineTop, 0.05f), angle);
        } else if (lift < 1.0f) {
            // Here the lift only chose the shape; the heights are already low and are not scaled
            // by it.
            const float width = dice.Range(110.0f, 200.0f), height = dice.Range(50.0f, 90.0f);
            const Color hill = Vary(dice, look.skyline, 0.1f);
            kit.Frustum(p, width, width * 0.7f, height * 0.6f, 9, hill, angle);
            kit.Frustum(p + Vector3(0.0f, height * 0.6f, 0.0f), width * 0.7f, width * 0.3f,
                        height * 0.4f, 9, Vary(dice, look.skylineTop, 0.1f), angle);
        } else {
            const float width = dice.Range(90.0f, 190.0f), height = dice.Range(70.0f, 170.0f);
            const Color hill = Vary(dice, look.skyline, 0.08f);
            kit.Frustum(p, width, width * 0.18f, height, 9, hill, angle);
            // The cap sits over the peak like a sleeve. At 85 percent of the height the hill has
            // narrowed to about 0.30 of its width, so a cap of 0.32 just encloses it; on a 100 m
            // hill it runs from 85 to 115 m.
            kit.Frustum(p + Vector3(0.0f, height * 0.85f, 0.0f), width * 0.32f, 0.0f, height * 0.3f,
                        9, look.skylineTop, angle);
        }
    }
    mesh->RecalculateBounds();
    return mesh;
}

std::shared_ptr<engine::Mesh> BuildTrackside(const TrackLayout& layout) {
    auto mesh = std::make_shared<engine::Mesh>(layout.description.name + "_trackside");
    PropKit kit(*mesh);
    const float half = layout.description.roadWidth * 0.5f;
    const Color black{0.08f, 0.08f, 0.09f}, white{0.95f, 0.95f, 0.95f}, yellow{0.98f, 0.78f, 0.10f};
    for (const TrackTrigger& trigger : layout.triggers) {
        if (trigger.kind != TrackTrigger::Kind::Lap)
            continue;
        // The gantry: two towers and a checkered beam over the line.
        const TrackSample at = layout.At(trigger.from + 2.0f);
        for (float side : {-1.0f, 1.0f})
            kit.Box(at.position + at.right * (side * (half + 4.0f)) - Vector3(0.0f, 0.2f, 0.0f),
                    {1.2f, 9.0f, 1.2f}, at.heading, {0.85f, 0.12f, 0.12f});
        kit.Box(at.position + Vector3(0.0f, 7.2f, 0.0f), {2.0f * half + 9.0f, 1.8f, 1.0f},
                at.heading, {0.85f, 0.12f, 0.12f});
        for (int i = 0; i < 16; ++i) {
            // The squares share the road's width equally and x is the middle of each: on a 16 m
            // road they are 1 m wide, from -7.5 to 7.5. They stand slightly in front of the beam's
            // face, on the side the cars come from.
            const float x = -half + (static_cast<float>(i) + 0.5f) * (2.0f * half / 16.0f);
            for (int row = 0; row < 2; ++row)
                kit.Box(at.position + at.right * x - at.forward * 0.55f +
                            Vector3(0.0f, 7.3f + 0.8f * static_cast<float>(row), 0.0f),
                        {2.0f * half / 16.0f, 0.8f, 0.12f}, at.heading,
                        (i + row) % 2 == 0 ? white : black);
        }
    }
    for (std::size_t i = 0; i < layout.description.segments.size(); ++i) {
        const TrackSegment& s = layout.description.segments[i];
        const float start = layout.SegmentStart(static_cast<int>(i));
        if (s.piece == TrackSegment::Piece::Corner) {
            // A chevron board on the outside, facing the cars that come to the corner.
            const TrackSample at = layout.At(start - 12.0f);
            // A positive turn goes right, so the outside of the bend is on the left.
            const float outward = s.turn > 0.0f ? -1.0f : 1.0f;
            const Vector3 post = at.position + at.right * (outward * (half + 5.0f));
            kit.Box(post - Vector3(0.0f, 0.2f, 0.0f), {0.25f, 2.6f, 0.25f}, at.heading,
                    {0.5f, 0.5f, 0.52f});
            const Vector3 face = post + Vector3(0.0f, 2.4f, 0.0f) - at.forward * 0.2f;
            kit.Box(face - Vector3(0.0f, 0.9f, 0.0f), {3.4f, 1.8f, 0.2f}, at.heading, black);
            const float turn = s.turn > 0.0f ? 1.0f : -1.0f;
            for (int k = -1; k <= 1; ++k) {
                // The arrows lie 0.02 m in front of the board's face, close enough to look painted
                // on but not in the same plane, where they would flicker.
                const Vector3 c = face - at.forward * 0.12f + at.right * (0.95f * k);
                const Vector3 tip = c + at.right * (turn * 0.35f);
                // The tail is also passed as the quad's fourth corner. It lies on the line between
                // the first and third, so the quad comes out as a triangle with its point at the
                // tip.
                const Vector3 tail = c - at.right * (turn * 0.35f);
                // An arrow head pointing the way the corner turns.
                kit.Quad(tail + Vector3(0.0f, 0.65f, 0.0f), tip, tail - Vector3(0.0f, 0.65f, 0.0f),
                         tail, yellow, -at.forward);
            }
        }
        if (s.piece == TrackSegment::Piece::Jump) {
            // The kicker's sides, down to the ground, striped like the lip.
            const float end = layout.SegmentEnd(static_cast<int>(i));
            int stripe = 0;
            for (float d = start; d + 1.0f < end; d += 1.0f, ++stripe) {
                // The far sample stops 0.06 m before the segment's end, so that it is still taken
                // on the ramp. The face under the lip is built from that same distance.
                const TrackSample a = layout.At(d), b = layout.At(std::min(d + 1.0f, end - 0.06f));
                for (float side : {-1.0f, 1.0f}) {
                    const Vector3 edge = a.right * (side * (half + 0.05f));
                    Vector3 a0 = a.position + edge, b0 = b.position + edge;
                    kit.Quad(a0, b0, Vector3(b0.x, Terrain::kFlat, b0.z),
                             Vector3(a0.x, Terrain::kFlat, a0.z), stripe % 2 == 0 ? yellow : black,
                             a.right * side);
                }
            }
            const TrackSample lip = layout.At(end - 0.06f);
            kit.Quad(lip.position - lip.right * half, lip.position + lip.right * half,
                     Vector3(lip.position.x, 0.0f, lip.position.z) + lip.right * half,
                     Vector3(lip.position.x, 0.0f, lip.position.z) - lip.right * half,
                     {0.55f, 0.52f, 0.48f}, lip.forward);
        }
    }
    mesh->RecalculateBounds();
    return mesh;
}

}  // namespace content
