#pragma once

#include <memory>
#include <string_view>

#include "engine/math/math.hpp"
#include "engine/render/texture.hpp"

namespace content {

/// What a car's paint texture is painted from.
struct DecalRequest {
    std::string_view decalName{};  ///< the scheme: "blue", "safari", "default", ...
    int level = 1;                 ///< 1 (plain) to 5 (richest)
    int number = 1;                ///< the racing number on doors and roof
    int sponsor = 0;               ///< picks the car's two sponsors
    /// Heights of the car's painted flank (from its hull), where stripes and numbers go.
    engine::Vector2 panel{-0.2f, 0.3f};
};

/// Paints a car's texture (decal_layout.hpp): the scheme's colours, with each level adding to
/// the one below: 1 a pinstripe and a dark sill, 2 a side stripe, twin top stripes and numbers,
/// 3 sponsor stickers, 4 flames and a chequered band, 5 gold outlines and stars. Mipmapped.
[[nodiscard]] std::shared_ptr<engine::Texture> PaintDecal(const DecalRequest& request);

}  // namespace content
