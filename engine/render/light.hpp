#pragma once

#include <cstdint>

#include "engine/core/component.hpp"
#include "engine/render/color.hpp"

namespace engine {

enum class LightType : std::uint8_t {
    Directional,  ///< the sun: parallel rays along the node's forward
    Point,        ///< from the node's position in all directions, fading out at `range`
    Spot,         ///< a cone along the node's forward (headlights)
};

/// A light source at its node. One directional light is the sun (RenderSettings::sun, or the
/// brightest directional light when that is none); up to 16 point and spot lights near each
/// camera add to every object that is not lightmapped, and to lightmapped ones too.
class Light : public Component {
  public:
    LightType type = LightType::Directional;
    Color color = Color::white;
    float intensity = 1.0f;
    float range = 10.0f;      ///< metres (point and spot)
    float spotAngle = 30.0f;  ///< full cone angle, degrees (spot)

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
