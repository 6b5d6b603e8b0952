#pragma once

#include <memory>
#include <string_view>

#include "content/cars/car_palette.hpp"
#include "engine/math/math.hpp"
#include "engine/render/texture.hpp"

namespace content {

/// What a car's paint texture is painted from.
struct DecalRequest {
    std::string_view carName{};    ///< whose paint: the first paint is the car's own
    std::string_view decalName{};  ///< the scheme: "blue", "safari", "default", ...
    bool firstPaint = true;        ///< the car's first (free) decal
    Motif motif = Motif::Flames;   ///< the car's pattern at levels 4 and 5
    int level = 1;                 ///< 1 (plain) to 5 (richest)
    int number = 1;                ///< the racing number on doors and roof
    int sponsor = 0;               ///< picks the car's two sponsors
    /// Heights of the car's painted flank (from its hull), where stripes and numbers go.
    engine::Vector2 panel{-0.2f, 0.3f};
};

/// Paints a car's texture (decal_layout.hpp): the scheme's colours, with each level adding to
/// the one below: 1 a pinstripe and a dark sill, 2 a side stripe, twin top stripes and numbers,
/// 3 a two-tone lower body and sponsor stickers, 4 the car's motif (flames, bolts, chevrons or
/// waves) and a chequered band, 5 the motif gilded, gold outlines, stars and a gold roof band.
/// Mipmapped.
[[nodiscard]] std::shared_ptr<engine::Texture> PaintDecal(const DecalRequest& request);

}  // namespace content
