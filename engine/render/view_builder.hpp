#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/render/render_frame.hpp"

namespace engine {

class MeshRenderer;
class ParticleSystem;
class TrailRenderer;

/// What the renderer knows this frame, as the view builder reads it.
struct SceneLists {
    const std::vector<MeshRenderer*>* renderers = nullptr;
    const std::vector<Light*>* lights = nullptr;
    const std::vector<ParticleSystem*>* particleSystems = nullptr;
    const std::vector<TrailRenderer*>* trails = nullptr;
    const RenderSettings* settings = nullptr;
};

/// Turns one camera's view of the scene into a ViewFrame: culls renderers against the view
/// frustum and the culling mask, sorts opaque draws by material and mesh and joins equal ones
/// into instanced draws, sorts transparent draws back to front, builds particle billboards and
/// trail ribbons (one draw per material), picks the sun and the lamps nearest the camera, and
/// gives each object the few of those that reach it.
class ViewBuilder {
  public:
    static constexpr int kMaxLights = 16;

    void Build(const Camera& camera, const SceneLists& scene, ViewFrame& view);

  private:
    struct OpaqueEntry {
        std::shared_ptr<Mesh> mesh;
        const Material* material;
        int submesh;
        int lightmapIndex;
        InstanceData instance;
    };
    struct TransparentEntry {
        float distance;
        DrawCommand draw;
    };

    void CollectMeshes(const Camera& camera, const SceneLists& scene, ViewFrame& view);
    void CollectParticles(const Camera& camera, const SceneLists& scene, ViewFrame& view);
    void CollectTrails(const Camera& camera, const SceneLists& scene, ViewFrame& view);
    void CollectLights(const SceneLists& scene, ViewFrame& view);
    /// The view's lamps whose range reaches `bounds`, nearest the camera first, at most
    /// InstanceData::kMaxLights.
    [[nodiscard]] static Vector4 LightsReaching(const Bounds& bounds, const ViewFrame& view);
    /// Closes the dynamic geometry added since `firstIndex` into one transparent draw.
    void AddDynamicDraw(const Material* material, std::uint32_t firstIndex, float distance,
                        ViewFrame& view);

    std::vector<OpaqueEntry> opaque_;
    std::vector<TransparentEntry> transparent_;
    std::vector<std::pair<float, std::uint32_t>> order_;
    Material defaultMaterial_{"Standard"};
    Material defaultParticleMaterial_{"Particle"};
};

}  // namespace engine
