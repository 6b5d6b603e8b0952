#pragma once

#include <memory>
#include <vector>

#include "engine/render/color.hpp"
#include "engine/render/material.hpp"
#include "engine/render/texture.hpp"
#include "game/game_enums.hpp"

/// One lighting set: what a time zone puts into the renderer's global state. Plain data, filled
/// by the scene's content.
struct LightSettingResource {
    LightTimeZone lightTimeZone = LightTimeZone::DESERT_MORNING;
    std::shared_ptr<engine::Material> skyboxMaterial;
    /// Directional baked-light textures, one per lightmap slot.
    std::vector<std::shared_ptr<engine::Texture>> lightmapDirs;
    /// Colour baked-light textures, one per lightmap slot; at least as many as `lightmapDirs`.
    std::vector<std::shared_ptr<engine::Texture>> lightmapColors;
    engine::Color fogColor;
    float fogStartDistance = 0.0f;  ///< metres
    float fogEndDistance = 350.0f;  ///< metres; fog is full from here on
    /// Material of the cars' tyre smoke in this zone.
    std::shared_ptr<engine::Material> carSmokeMaterial;
};
