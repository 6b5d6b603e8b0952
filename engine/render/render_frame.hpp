#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/camera.hpp"
#include "engine/render/light.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/render_settings.hpp"

namespace engine {

/// Per-object values of one instance of an instanced draw.
struct InstanceData {
    static constexpr int kMaxLights = 4;

    Matrix4 model{1.0f};
    Vector4 lightmapScaleOffset{1.0f, 1.0f, 0.0f, 0.0f};
    /// The lamps that reach this object: indices into ViewFrame::lights, -1 past the last. Each
    /// pixel adds only these, so a night race costs about what a day race does.
    Vector4 lights{-1.0f};
};

/// A vertex of camera-facing or ribbon geometry built on the CPU each frame, world space.
struct DynamicVertex {
    Vector3 position{0.0f};
    Vector2 uv{0.0f};
    std::uint32_t rgba = 0xFFFFFFFFu;
};

/// One draw call. A mesh draw repeats one submesh with one material for `instanceCount`
/// instances (`ViewFrame::instances` from `firstInstance`); a dynamic draw takes `indexCount`
/// indices of the view's dynamic geometry from `firstIndex`.
struct DrawCommand {
    std::shared_ptr<Mesh> mesh;  ///< null for a dynamic draw
    int submesh = 0;
    const Material* material = nullptr;  ///< never null
    int lightmapIndex = -1;
    std::uint32_t firstInstance = 0;
    std::uint32_t instanceCount = 1;
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
};

/// A point or spot light, ready for the shaders.
struct LightSample {
    LightType type = LightType::Point;
    Vector3 position{0.0f};
    Vector3 direction{0.0f, 0.0f, 1.0f};  ///< where it shines (spot, directional)
    Vector3 color{1.0f};                  ///< colour times intensity
    float range = 10.0f;
    float spotCosine = 0.0f;  ///< cosine of half the cone angle
};

/// Everything one camera draws this frame, sorted and batched: what a backend needs and no more.
struct ViewFrame {
    std::shared_ptr<Texture> target;  ///< null for the screen
    int width = 0, height = 0;        ///< pixels
    Matrix4 view{1.0f}, projection{1.0f};
    Matrix4 previousViewProjection{1.0f};  ///< last frame's, for motion blur
    Vector3 cameraPosition{0.0f};
    float farClip = 1000.0f;
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor;
    const Material* skybox = nullptr;
    const RenderSettings* settings = nullptr;
    bool hasSun = false;
    LightSample sun;
    std::vector<LightSample> lights;
    std::vector<InstanceData> instances;
    std::vector<DynamicVertex> dynamicVertices;
    std::vector<std::uint32_t> dynamicIndices;
    std::vector<DrawCommand> opaque;       ///< in drawing order (by material)
    std::vector<DrawCommand> transparent;  ///< back to front
    bool motionBlur = false;
    float motionBlurAmount = 0.75f;  ///< shutter angle / 360
    int motionBlurSamples = 8;
    float motionBlurSharpDistance = 0.0f;  ///< metres; nearer pixels are not blurred

    void Clear();
};

/// Counts of the last frame drawn.
struct RenderStats {
    int drawCalls = 0;  ///< every draw the backend issued (sky, objects, post, interface)
    int triangles = 0;
    int views = 0;
    int instances = 0;  ///< objects drawn (instances summed over draws)
};

}  // namespace engine
