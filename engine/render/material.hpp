#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/render/color.hpp"
#include "engine/render/texture.hpp"

namespace engine {

/// How a material's pixels combine with what is behind them.
enum class BlendMode : std::uint8_t {
    Opaque,      ///< writes depth, sorted by material to save state changes
    AlphaBlend,  ///< drawn after all opaque objects, back to front
    Additive,    ///< like AlphaBlend, light adds up (glows, sparks)
};

/// A shader and the values it reads. Built-in shaders: "Standard" (lit,
/// fog, lightmap, vertex colours; reads "_Colorscale" and "_Grayscale" to fade towards grey,
/// "_Glossiness" and "_EmissionColor"), "Unlit", "Particle", "Skybox" (reads "_SkyTint",
/// "_HorizonColor", "_GroundColor", "_SunSize", "_Stars"). Unknown names draw as "Standard".
///
/// Materials are shared through std::shared_ptr: changing one changes every renderer holding
/// it. Take a Clone() to change one object only.
class Material {
  public:
    explicit Material(std::string shader = "Standard", Color color = Color::white);
    [[nodiscard]] static std::shared_ptr<Material> Create(std::string shader,
                                                          Color color = Color::white);
    /// An independent copy (textures stay shared).
    [[nodiscard]] std::shared_ptr<Material> Clone() const;

    std::string name;
    std::string shader;
    Color color;  ///< "_Color": multiplies the texture and the vertex colours
    std::shared_ptr<Texture> mainTexture;  ///< "_MainTex"; null samples white
    Vector2 mainTextureScale{1.0f};
    Vector2 mainTextureOffset{0.0f};
    BlendMode blend = BlendMode::Opaque;
    bool doubleSided = false;
    /// Lower queues draw first within their pass (opaque or transparent); ties sort by material.
    int renderQueue = 0;

    void SetFloat(std::string_view name, float value);
    /// The named value, or `fallback` when it was never set.
    [[nodiscard]] float GetFloat(std::string_view name, float fallback = 0.0f) const;
    [[nodiscard]] bool HasFloat(std::string_view name) const;
    void SetColor(std::string_view name, Color value);
    [[nodiscard]] Color GetColor(std::string_view name, Color fallback = Color::black) const;
    void SetTexture(std::string_view name, std::shared_ptr<Texture> texture);
    [[nodiscard]] std::shared_ptr<Texture> GetTexture(std::string_view name) const;

    [[nodiscard]] const std::map<std::string, float, std::less<>>& floats() const {
        return floats_;
    }
    [[nodiscard]] const std::map<std::string, Color, std::less<>>& colors() const {
        return colors_;
    }
    [[nodiscard]] bool transparent() const { return blend != BlendMode::Opaque; }

  private:
    std::map<std::string, float, std::less<>> floats_;
    std::map<std::string, Color, std::less<>> colors_;
    std::map<std::string, std::shared_ptr<Texture>, std::less<>> textures_;
};

}  // namespace engine
