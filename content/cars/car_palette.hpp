#pragma once

#include <cstdint>
#include <string_view>

#include "content/sprites/canvas.hpp"

namespace content {

/// A paint's colours: the body, its stripes, and a third for outlines, numbers and the lower
/// body's second tone.
struct Scheme {
    Color base, accent, third;
    bool camouflage = false;
};

/// The big pattern a car's paint gains at level 4 (and gilds at 5); each car has its own, so
/// two cars in the same colours still differ at the top levels.
enum class Motif : std::uint8_t { Flames, Bolts, Chevrons, Waves };

/// How one car is painted: its first paint is its own (no two cars share one), its other paints
/// are the schemes named by their decal with the car's own colour as their stripes.
struct CarPalette {
    Scheme first;
    Motif motif = Motif::Flames;
};

/// The palette of the car called `carName`; the first car's for a name the table lacks.
[[nodiscard]] const CarPalette& PaletteFor(std::string_view carName);

/// The colours of paint `decalName` on car `carName`: the car's own first paint when `first`,
/// else the named scheme striped in the car's colour.
[[nodiscard]] Scheme SchemeFor(std::string_view carName, std::string_view decalName, bool first);

}  // namespace content
