#pragma once

#include <memory>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh.hpp"

namespace engine {

/// Draws a mesh at its node's transform: submesh i with `materials[i]` (the last material serves
/// any further submeshes). Drawn by every camera whose culling mask holds the node's layer.
/// A renderer with a `lightmapIndex` >= 0 takes its light from that slot of
/// RenderSettings::lightmaps, sampled at the mesh's `uv2` * scale + offset; otherwise the sun,
/// the ambient light and the point and spot lights light it.
class MeshRenderer : public Component {
  public:
    MeshRenderer() = default;
    explicit MeshRenderer(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material = {});

    std::shared_ptr<Mesh> mesh;
    std::vector<std::shared_ptr<Material>> materials;
    int lightmapIndex = -1;
    /// xy scale and zw offset applied to `uv2` to find this object's part of the lightmap.
    Vector4 lightmapScaleOffset{1.0f, 1.0f, 0.0f, 0.0f};

    /// The first material, or null.
    [[nodiscard]] std::shared_ptr<Material> material() const;
    /// Replaces the first material (adds one when there is none).
    void setMaterial(std::shared_ptr<Material> material);
    /// The mesh bounds in world space (empty box at the node when there is no mesh).
    [[nodiscard]] Bounds worldBounds() const;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
