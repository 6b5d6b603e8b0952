/*
 * Builds a word as one shape, ready to be filled. Lettering places each character in a cell of
 * fixed width, takes its strokes from the tables in GlyphFor, scales, moves and slants the points,
 * and joins the stroked lines with Union. The glyph tables are built once, on the first call, and
 * are only read afterwards.
 */
#include "content/cars/decal_lettering.hpp"

#include <vector>

namespace content {
namespace {

using Line = std::vector<Vector2>;
using Glyph = std::vector<Line>;

// Strokes on a grid 4 wide and 6 tall, y down.
const Glyph* GlyphFor(char c) {
    // The first point is repeated at the end to close the outline. A glyph with several lines,
    // such as the 1, lifts the pen between them.
    static const Glyph k0 = {{{0, 0}, {4, 0}, {4, 6}, {0, 6}, {0, 0}}};
    static const Glyph k1 = {{{1, 1}, {2, 0}, {2, 6}}, {{1, 6}, {3, 6}}};
    static const Glyph k2 = {{{0, 0}, {4, 0}, {4, 3}, {0, 3}, {0, 6}, {4, 6}}};
    static const Glyph k3 = {{{0, 0}, {4, 0}, {4, 6}, {0, 6}}, {{1, 3}, {4, 3}}};
    static const Glyph k4 = {{{0, 0}, {0, 3}, {4, 3}}, {{3, 0}, {3, 6}}};
    static const Glyph k5 = {{{4, 0}, {0, 0}, {0, 3}, {4, 3}, {4, 6}, {0, 6}}};
    static const Glyph k6 = {{{4, 0}, {0, 0}, {0, 6}, {4, 6}, {4, 3}, {0, 3}}};
    static const Glyph k7 = {{{0, 0}, {4, 0}, {1.5f, 6}}};
    static const Glyph k8 = {{{0, 0}, {4, 0}, {4, 6}, {0, 6}, {0, 0}}, {{0, 3}, {4, 3}}};
    static const Glyph k9 = {{{4, 3}, {0, 3}, {0, 0}, {4, 0}, {4, 6}, {0, 6}}};
    static const Glyph kA = {{{0, 6}, {2, 0}, {4, 6}}, {{1, 3.8f}, {3, 3.8f}}};
    static const Glyph kB = {{{0, 6}, {0, 0}, {3, 0}, {3.6f, 1.5f}, {3, 3}, {0, 3}},
                             {{3, 3}, {4, 4.5f}, {3, 6}, {0, 6}}};
    static const Glyph kC = {{{4, 0}, {0, 0}, {0, 6}, {4, 6}}};
    static const Glyph kD = {{{0, 0}, {0, 6}, {3, 6}, {4, 4.5f}, {4, 1.5f}, {3, 0}, {0, 0}}};
    static const Glyph kE = {{{4, 0}, {0, 0}, {0, 6}, {4, 6}}, {{0, 3}, {3, 3}}};
    static const Glyph kF = {{{4, 0}, {0, 0}, {0, 6}}, {{0, 3}, {3, 3}}};
    static const Glyph kG = {{{4, 0}, {0, 0}, {0, 6}, {4, 6}, {4, 3}, {2, 3}}};
    static const Glyph kH = {{{0, 0}, {0, 6}}, {{4, 0}, {4, 6}}, {{0, 3}, {4, 3}}};
    static const Glyph kI = {{{2, 0}, {2, 6}}, {{1, 0}, {3, 0}}, {{1, 6}, {3, 6}}};
    static const Glyph kK = {{{0, 0}, {0, 6}}, {{4, 0}, {0, 3.5f}}, {{1.3f, 2.7f}, {4, 6}}};
    static const Glyph kL = {{{0, 0}, {0, 6}, {4, 6}}};
    static const Glyph kM = {{{0, 6}, {0, 0}, {2, 3}, {4, 0}, {4, 6}}};
    static const Glyph kN = {{{0, 6}, {0, 0}, {4, 6}, {4, 0}}};
    static const Glyph kP = {{{0, 6}, {0, 0}, {4, 0}, {4, 3}, {0, 3}}};
    static const Glyph kR = {{{0, 6}, {0, 0}, {4, 0}, {4, 3}, {0, 3}, {4, 6}}};
    static const Glyph kT = {{{0, 0}, {4, 0}}, {{2, 0}, {2, 6}}};
    static const Glyph kU = {{{0, 0}, {0, 6}, {4, 6}, {4, 0}}};
    static const Glyph kV = {{{0, 0}, {2, 6}, {4, 0}}};
    static const Glyph kW = {{{0, 0}, {1, 6}, {2, 3}, {3, 6}, {4, 0}}};
    static const Glyph kX = {{{0, 0}, {4, 6}}, {{4, 0}, {0, 6}}};
    static const Glyph kY = {{{0, 0}, {2, 3}, {4, 0}}, {{2, 3}, {2, 6}}};
    static const Glyph kZ = {{{0, 0}, {4, 0}, {0, 6}, {4, 6}}};
    static const Glyph* const kDigits[] = {&k0, &k1, &k2, &k3, &k4, &k5, &k6, &k7, &k8, &k9};
    // Indexed by distance from A, so the order and the 26 entries must stay. O borrows the zero
    // and S the five; J and Q have no drawing and are null.
    static const Glyph* const kLetters[] = {&kA,     &kB, &kC, &kD, &kE, &kF, &kG, &kH,     &kI,
                                            nullptr, &kK, &kL, &kM, &kN, &k0, &kP, nullptr, &kR,
                                            &k5,     &kT, &kU, &kV, &kW, &kX, &kY, &kZ};
    if (c >= '0' && c <= '9')
        return kDigits[c - '0'];
    if (c >= 'A' && c <= 'Z')
        return kLetters[c - 'A'];
    return nullptr;
}

}  // namespace

Shape Lettering(std::string_view text, Vector2 center, float height, float slant) {
    const float unit = height / 6.0f;
    const float advance = unit * 5.5f;
    // Each cell is 4 units of glyph and 1.5 of gap, and the gap after the last is taken off: two
    // characters at height 0.6 have unit 0.1, advance 0.55 and width 0.95.
    const float width = advance * static_cast<float>(text.size()) - unit * 1.5f;
    const Vector2 origin = center - Vector2(width * 0.5f, height * 0.5f);
    const float thickness = unit * 1.3f;
    // Stands for no shape: a distance of 1e9 everywhere and a box without size. An empty or wholly
    // unknown text returns it; otherwise the first stroke replaces it, so its box never joins the
    // union.
    Shape result{[](Vector2) { return 1e9f; }, Rect{center.x, center.y, 0.0f, 0.0f}};
    bool any = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const Glyph* glyph = GlyphFor(text[i]);
        // The cell stays empty but keeps its width, because positions come from i.
        if (!glyph)
            continue;
        for (const Line& line : *glyph) {
            std::vector<Vector2> points;
            for (const Vector2& p : line) {
                const Vector2 at =
                    origin + Vector2(advance * static_cast<float>(i), 0.0f) + p * unit;
                // Points above the centre move right and those below move left, so the text stays
                // centred: at slant 0.2 and height 0.6 the top shifts by 0.06 and the foot by
                // -0.06.
                points.push_back({at.x + (center.y - at.y) * slant, at.y});
            }
            Shape stroke = Stroke(std::move(points), thickness);
            result = any ? Union(result, stroke) : stroke;
            any = true;
        }
    }
    return result;
}

}  // namespace content
