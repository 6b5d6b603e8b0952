#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/object.hpp"
#include "engine/render/color.hpp"
#include "engine/render/light.hpp"
#include "engine/render/material.hpp"
#include "engine/render/texture.hpp"

namespace engine {

class Runtime;

enum class FogMode : std::uint8_t { Linear, Exponential, ExponentialSquared };

/// One baked-light slot: the colour of the light reaching a surface and, optionally, the
/// dominant direction it comes from (xyz as 0..1 = -1..1, a = how directional it is).
struct LightmapData {
    std::shared_ptr<Texture> lightmapColor;
    std::shared_ptr<Texture> lightmapDir;
};

/// The renderer's global lighting state: fog, sky, ambient light, the sun and the baked-light
/// slots. One per Runtime; the lighting time zones replace it wholesale.
struct RenderSettings {
    bool fog = false;
    FogMode fogMode = FogMode::Linear;
    Color fogColor{0.5f, 0.5f, 0.5f, 1.0f};
    float fogStartDistance = 0.0f;     ///< metres from the camera (linear fog)
    float fogEndDistance = 300.0f;     ///< metres; fog is full from here on
    float fogDensity = 0.01f;          ///< per metre (exponential modes)
    std::shared_ptr<Material> skybox;  ///< a "Skybox" material, or null
    /// Ambient light from above, the horizon and below (added to the sun and lamps).
    Color ambientSkyColor{0.4f, 0.45f, 0.5f, 1.0f};
    Color ambientEquatorColor{0.3f, 0.3f, 0.3f, 1.0f};
    Color ambientGroundColor{0.15f, 0.13f, 0.1f, 1.0f};
    float ambientIntensity = 1.0f;
    Ref<Light> sun;
    std::vector<LightmapData> lightmaps;

    /// This runtime's settings (made on first use, so game code may set them with no renderer).
    [[nodiscard]] static RenderSettings& Current();
    [[nodiscard]] static RenderSettings& Of(Runtime& runtime);
    /// Derives the ambient colours from the sky material (its "_SkyTint", "_HorizonColor" and
    /// "_GroundColor"); keeps them when there is no sky.
    void UpdateEnvironment();
};

}  // namespace engine
