#pragma once

#include <memory>
#include <vector>

#include "content/stages/stage_look.hpp"
#include "content/stages/track_file.hpp"
#include "content/stages/track_layout.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/mesh.hpp"

namespace content {

/// The ground of a stage: a height field around all four rounds' roads, flat under and beside
/// every road, rising into canyon walls and mesas (desert) or rolling hills (grassland) away
/// from them as far and as high as the place's look says, in its colours, with the high rim at its
/// edge that hides the end of the world. Also answers where scenery may stand.
class Terrain {
  public:
    /// Metres between height samples.
    static constexpr float kCell = 10.0f;
    /// The ground's height beside the road: a little below it, so wheels find the road first.
    static constexpr float kFlat = -0.12f;

    Terrain(const StageLook& look, const std::vector<const TrackLayout*>& rounds, float roadWidth);

    [[nodiscard]] Landscape landscape() const { return look_.landscape; }
    [[nodiscard]] const StageLook& look() const { return look_; }
    /// The ground's height at a point (between samples).
    [[nodiscard]] float HeightAt(float x, float z) const;
    /// Metres from the point to the nearest road centre line of any round (capped at 100).
    [[nodiscard]] float RoadDistance(float x, float z) const;
    /// True inside the lake (grassland).
    [[nodiscard]] bool InWater(float x, float z) const;
    [[nodiscard]] bool hasLake() const { return lakeRadius_ > 0.0f; }
    [[nodiscard]] engine::Vector3 lakeCenter() const { return lakeCenter_; }
    [[nodiscard]] float lakeRadius() const { return lakeRadius_; }
    [[nodiscard]] engine::Vector3 min() const { return min_; }
    [[nodiscard]] engine::Vector3 max() const { return max_; }
    /// Where the roads are: the union of the rounds' bounds.
    [[nodiscard]] engine::Vector3 tracksMin() const { return tracksMin_; }
    [[nodiscard]] engine::Vector3 tracksMax() const { return tracksMax_; }

    /// The ground in square pieces (each drawn and culled on its own); vertex colours by height
    /// and slope, uv tiling every few metres for the detail texture, uv2 over the whole ground.
    [[nodiscard]] std::vector<std::shared_ptr<engine::Mesh>> BuildMeshes(int cellsPerChunk) const;
    /// The ground for its MeshColliders, in the same pieces: the landscape's own shape (the
    /// ground a car thrown over a barrier lands on is the same in both places of a landscape).
    [[nodiscard]] std::vector<std::shared_ptr<engine::TriangleMesh>> BuildColliders(
        int cellsPerChunk) const;
    /// The lake's surface, or null without a lake.
    [[nodiscard]] std::shared_ptr<engine::Mesh> BuildWater() const;

  private:
    [[nodiscard]] float Sample(const std::vector<float>& grid, float x, float z) const;
    [[nodiscard]] float Shape(float x, float z, float distance, const StageLook& look,
                              bool lakeBasin) const;
    [[nodiscard]] engine::Color ColorAt(float x, float z, float height, float slope) const;
    void FindLake(const TrackLayout& main);

    const StageLook& look_;
    float roadHalf_;
    engine::Vector3 min_, max_, tracksMin_, tracksMax_;
    int nx_ = 0, nz_ = 0;  ///< samples along x and z
    std::vector<float> distance_, height_, colliderHeight_;
    engine::Vector3 lakeCenter_{0.0f};
    float lakeRadius_ = 0.0f;
};

}  // namespace content
