/*
 * Holds the colour tables of the cars and of the named paints, and settles which three colours a
 * given paint uses on a given car. SchemeFor either returns the car's own first scheme or takes a
 * named scheme and swaps its accent for the car's base colour when the two bodies differ enough in
 * brightness. Both tables are searched in order by exact name, and their first row serves as the
 * fallback, so moving that row changes what unknown names get.
 */
#include "content/cars/car_palette.hpp"

#include <cmath>

namespace content {
namespace {

// Colours in a row follow Scheme's order: base, accent, third. These rows leave camouflage at its
// default of false.
struct NamedPalette {
    std::string_view car;
    CarPalette palette;
};

// Twenty first paints spread round the colour wheel, light enough to read from the race
// camera; the motifs take turns so that neighbours in the shop differ at the top levels too.
const NamedPalette kPalettes[] = {
    {"buggy", {{Hex(0x2F7DE1), Hex(0xFFFFFF), Hex(0xFFC83A)}, Motif::Flames}},
    {"cybertruck", {{Hex(0xB8BEC8), Hex(0xE23B3B), Hex(0x26262B)}, Motif::Bolts}},
    {"trophytruck", {{Hex(0xD8B060), Hex(0x4A2F18), Hex(0xFFFFFF)}, Motif::Chevrons}},
    {"classicbuggy", {{Hex(0xF2DDA8), Hex(0x1FA39A), Hex(0xE23B3B)}, Motif::Waves}},
    {"hatchback", {{Hex(0xE23B3B), Hex(0xFFFFFF), Hex(0x26262B)}, Motif::Bolts}},
    {"buggywing", {{Hex(0x3FBF4A), Hex(0xFFE04A), Hex(0x1E3A24)}, Motif::Chevrons}},
    {"bee", {{Hex(0x4A4D57), Hex(0xFFD03A), Hex(0xFFFFFF)}, Motif::Waves}},  // a bee's stripes
    {"nemo", {{Hex(0xFF7A2E), Hex(0xFFFFFF), Hex(0x26262B)}, Motif::Flames}},
    {"retrorally", {{Hex(0xA3223A), Hex(0xFFD24A), Hex(0xFFFFFF)}, Motif::Chevrons}},
    {"buggytruck", {{Hex(0x8E5CF6), Hex(0xFFD03A), Hex(0xFFFFFF)}, Motif::Bolts}},
    {"sixeyes", {{Hex(0x6A3FC8), Hex(0xFFFFFF), Hex(0xFF8A1F)}, Motif::Flames}},
    {"wrangler", {{Hex(0x7E8F3A), Hex(0xD8C08A), Hex(0x3A3A22)}, Motif::Waves}},
    {"frog", {{Hex(0x9BE03C), Hex(0x26262B), Hex(0xFFFFFF)}, Motif::Bolts}},
    {"monster", {{Hex(0xFF4FA0), Hex(0x26262B), Hex(0xFFD03A)}, Motif::Flames}},
    {"eldorado", {{Hex(0x7EC8F0), Hex(0xFFFFFF), Hex(0xFF7FB8)}, Motif::Waves}},
    {"policecar", {{Hex(0xF0F1F4), Hex(0x26262B), Hex(0x2F6FD8)}, Motif::Chevrons}},
    {"nuxcar", {{Hex(0x2EC4C4), Hex(0x7A3AC8), Hex(0xFFFFFF)}, Motif::Flames}},
    {"delorean", {{Hex(0x8C939E), Hex(0x3CF0E8), Hex(0x26262B)}, Motif::Bolts}},
    {"bigmonster", {{Hex(0x1A3A8A), Hex(0xFF8A1F), Hex(0xFFD03A)}, Motif::Chevrons}},
    {"trailer", {{Hex(0x6FE3B0), Hex(0x26262B), Hex(0xFFFFFF)}, Motif::Waves}},
};

// An unknown name gets the first row, "blue"; the row called "default" is an ordinary entry found
// only by that name. "safari" alone sets the fourth field, which adds the camouflage blotches.
Scheme NamedScheme(std::string_view name) {
    struct Named {
        std::string_view name;
        Scheme scheme;
    };
    static const Named kSchemes[] = {
        {"blue", {Hex(0x2F7DE1), Hex(0xFFFFFF), Hex(0xFFC83A)}},
        {"red", {Hex(0xE23B3B), Hex(0xFFFFFF), Hex(0x26262B)}},
        {"white", {Hex(0xF0F1F4), Hex(0xE23B3B), Hex(0x2F6FD8)}},
        {"black", {Hex(0x2B2C33), Hex(0xFF8A1F), Hex(0xFFD03A)}},
        {"orange", {Hex(0xFF8A1F), Hex(0x26262B), Hex(0xFFFFFF)}},
        {"green", {Hex(0x3FBF4A), Hex(0xFFE04A), Hex(0x1E3A24)}},
        {"yellow", {Hex(0xFFD03A), Hex(0x26262B), Hex(0xE23B3B)}},
        {"safari", {Hex(0xD8C08A), Hex(0x6E7B3A), Hex(0x4A3A22), true}},
        {"gray", {Hex(0x8C939E), Hex(0xB6F03C), Hex(0x26262B)}},
        {"pink", {Hex(0xFF7FB8), Hex(0xFFFFFF), Hex(0x7A3AC8)}},
        {"default", {Hex(0x2EC4C4), Hex(0x7A3AC8), Hex(0xFFFFFF)}},
    };
    for (const Named& named : kSchemes) {
        if (named.name == name)
            return named.scheme;
    }
    return kSchemes[0].scheme;
}

// Rec. 601 brightness, 0 to 1: enough to tell a stripe that would vanish on its body.
float Brightness(const Color& c) {
    // The weights add up to 1, so white gives 1 and black 0.
    return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
}

}  // namespace

// The reference points into the static table, so callers may keep it.
const CarPalette& PaletteFor(std::string_view carName) {
    for (const NamedPalette& named : kPalettes) {
        if (named.car == carName)
            return named.palette;
    }
    return kPalettes[0].palette;
}

// Only the accent can change here; the third colour and camouflage stay with the named scheme. The
// hatchback's base equals that of "red", so the difference is 0 and that paint keeps its white
// accent. On "white" the brightnesses are about 0.43 and 0.95, more than 0.2 apart, so the stripes
// turn the hatchback's red.
Scheme SchemeFor(std::string_view carName, std::string_view decalName, bool first) {
    const CarPalette& palette = PaletteFor(carName);
    if (first)
        return palette.first;
    Scheme scheme = NamedScheme(decalName);
    // The car's own colour stripes its won paints, unless it would melt into the body.
    if (std::abs(Brightness(palette.first.base) - Brightness(scheme.base)) > 0.2f)
        scheme.accent = palette.first.base;
    return scheme;
}

}  // namespace content
