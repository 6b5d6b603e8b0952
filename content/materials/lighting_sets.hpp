#pragma once

#include <vector>

#include "engine/render/color.hpp"
#include "game/game_enums.hpp"
#include "services/light_map_switcher.hpp"

namespace engine {
class Node;
}

namespace content {

/// How one time zone looks: its sun, sky, fog, the baked light on the stage and the tyre smoke.
struct TimeZoneLook {
    LightTimeZone zone = LightTimeZone::DESERT_DAY;
    bool hasSun = true;
    float sunElevation = 45.0f;  ///< degrees above the horizon
    float sunAzimuth = 0.0f;     ///< degrees, the heading the light travels towards (0 = +z)
    engine::Color sunColor = engine::Color::white;
    float sunIntensity = 1.0f;
    float sunSize = 3.0f;  ///< degrees of the disc in the sky
    engine::Color skyTint, horizonColor, groundColor;
    float stars = 0.0f;  ///< 0 none, 1 a full night sky
    engine::Color fogColor;
    float fogStartDistance = 40.0f;  ///< metres
    float fogEndDistance = 350.0f;   ///< metres
    /// The light flat ground receives from the baked lightmap (sun and sky together).
    engine::Color groundLight = engine::Color::white;
    /// How much the baked light follows the sun's direction on slopes, 0 to 1.
    float bakedDirectionality = 0.6f;
    engine::Color smokeColor;  ///< tyre smoke, alpha = its thickness
};

/// The look of each zone: desert and grassland at morning, day, sunset and night, and the
/// neutral garage of the shop and tuning screens.
[[nodiscard]] const TimeZoneLook& LookOf(LightTimeZone zone);

/// The nine lighting sets in the enumeration's order, with their sky and smoke materials and
/// one baked-light slot each (slot 0: stage meshes use `lightmapIndex` 0 and their `uv2`).
[[nodiscard]] std::vector<LightSettingResource> CreateLightSettingResources();

/// Adds "Lights" under `stage` with one directional light per zone, named after the zone's
/// member ("Lights/DESERT_NIGHT"), each inactive until the lobby switches its zone on.
engine::Node& AddTimeZoneLights(engine::Node& stage);

/// Creates the persistent LightMapSwitcher with the nine sets. A scene that brings one calls it
/// only when `LightMapSwitcher::HasInstance()` is false (a second copy would destroy itself).
LightMapSwitcher& AddLightMapSwitcher();

}  // namespace content
