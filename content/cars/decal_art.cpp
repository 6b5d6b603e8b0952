/*
 * Paints a car's two flanks and its top on separate canvases and packs them into one texture that
 * the whole body shares. PaintDecal picks the colours, runs the side painter twice and the top
 * painter once, then copies their pixels into three stacked bands, with flat colour patches below.
 * The painters work in car metres and View turns these into canvas points, so the same motifs
 * serve all three canvases. Fills cover what lies beneath them, so the order of calls is the order
 * of the layers, and the level decides which layers are added.
 */
#include "content/cars/decal_art.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "content/cars/car_palette.hpp"
#include "content/cars/decal_layout.hpp"
#include "content/cars/decal_lettering.hpp"
#include "content/sprites/canvas.hpp"

namespace content {
namespace {

using engine::ui::kWhite;

struct Sponsor {
    const char* name;
    Color background, text;
};

constexpr int kSponsorCount = 8;
// C++ keeps the sign of a remainder, so the second modulo brings negative indices into range: -1
// becomes 7. Indices past the end wrap, 9 becoming 1.
Sponsor SponsorFor(int index) {
    static const std::array<Sponsor, kSponsorCount> kSponsors = {{
        {"APEX", Hex(0x26262B), Hex(0xFFD03A)},
        {"VOLT", Hex(0xFFE04A), Hex(0x26262B)},
        {"ZOOM", Hex(0xFFFFFF), Hex(0xE23B3B)},
        {"NITRO", Hex(0x2F6FD8), Hex(0xFFFFFF)},
        {"TURBO", Hex(0xE23B3B), Hex(0xFFFFFF)},
        {"KIWI", Hex(0x3FBF4A), Hex(0xFFFFFF)},
        {"DUNE", Hex(0xFF8A1F), Hex(0x26262B)},
        {"GRIP", Hex(0xFFFFFF), Hex(0x26262B)},
    }};
    return kSponsors[static_cast<std::size_t>(((index % kSponsorCount) + kSponsorCount) %
                                              kSponsorCount)];
}

const Color kGold = Hex(0xFFD24A);
// Canvas sizes in metres; the height is derived from the band's pixels so that a canvas drawn at
// kPixelsPerMetre fills one band.
constexpr float kCanvasLength = decal::kFront - decal::kRear;
constexpr float kCanvasHeight = decal::kBandPixels / decal::kPixelsPerMetre;
constexpr float kTopWidth = 2.0f * decal::kHalfWidth;

/// Paints in car metres: a side seen from the right or the left, or the top seen from behind.
struct View {
    // Borrowed: the canvas must outlive the view.
    Canvas& canvas;
    bool top = false;
    // Ignored when `top` is set.
    bool right = true;
    /// Car (z, y) on a side, or (z, x) on the top, to a canvas point.
    [[nodiscard]] Vector2 At(float z, float across) const {
        // Canvas y grows downwards, so the nose is at the upper edge of the top view.
        if (top)
            return {across + decal::kHalfWidth, decal::kFront - z};
        // The nose points to the canvas's right on the right side and to its left on the left
        // side, as an onlooker sees it. Lettering can therefore be drawn unmirrored on both.
        return {right ? z - decal::kRear : decal::kFront - z, decal::kTop - across};
    }
    // The corners are sorted because At flips axes: a lower height has a larger canvas y, and on
    // the left side a larger z has a smaller x.
    [[nodiscard]] Shape Band(float rear, float front, float low, float high) const {
        const Vector2 a = At(rear, low), b = At(front, high);
        return RoundedRect(Rect::FromMinMax(glm::min(a, b), glm::max(a, b)), 0.0f);
    }
    // Each point is (z, height) on a side or (z, x) on the top, listed in order round the outline.
    [[nodiscard]] Shape Poly(std::initializer_list<Vector2> zAcross) const {
        std::vector<Vector2> points;
        for (const Vector2& p : zAcross)
            points.push_back(At(p.x, p.y));
        return Polygon(std::move(points));
    }
};

// The blotches are scattered by remainders instead of random numbers, so a paint looks the same
// every time. (i * 5) % 7 runs 0, 5, 3, 1, 6, 4, 2, which keeps neighbours at different heights
// between -0.3 and 0.72; the radii cycle through 0.16, 0.20 and 0.24.
void Camouflage(const View& v, const Scheme& s) {
    for (int i = 0; i < 14; ++i) {
        const float z = decal::kRear + 0.35f * static_cast<float>(i) + 0.1f * (i % 3);
        const float a = -0.3f + 0.17f * static_cast<float>((i * 5) % 7);
        v.canvas.Fill(Circle(v.At(z, a), 0.16f + 0.04f * (i % 3)), i % 2 ? s.accent : s.third);
    }
}

// Five tongues run back from the nose, each with its tip swung towards `high`. Their roots are
// 0.28 h tall but only 0.18 h apart, so they overlap and merge into one sheet of fire that spans
// the whole height from `low` to `high`.
void Flames(const View& v, float low, float high, const Scheme& s, bool gold) {
    const float mid = (low + high) * 0.5f, h = high - low;
    const float front = decal::kFront - 0.15f;
    Shape flames = v.Poly({{front, mid - h * 0.4f}, {front, mid + h * 0.4f}, {front - 0.6f, mid}});
    const float lengths[] = {1.6f, 2.3f, 1.9f, 2.7f, 1.4f};
    for (int i = 0; i < 5; ++i) {
        const float y = mid + h * (-0.36f + 0.18f * static_cast<float>(i));
        const float tip = front - lengths[i];
        flames = Union(flames, v.Poly({{front, y - h * 0.14f},
                                       {front, y + h * 0.14f},
                                       {tip + 0.5f, y + h * 0.12f},
                                       {tip, y + h * 0.2f},
                                       {tip + 0.7f, y - h * 0.06f}}));
    }
    // The grown shape is filled first and the shape itself over it, which leaves only a rim
    // showing: 2.5 cm in the third colour, or 5 cm in gold. The other motifs are outlined the same
    // way, and swapping the two fills would hide the motif.
    v.canvas.Fill(Grow(flames, gold ? 0.05f : 0.025f), gold ? kGold : s.third);
    v.canvas.Fill(flames, LinearGradient(v.At(front, mid), Shade(s.accent, 0.45f),
                                         v.At(front - 2.4f, mid), s.accent));
}

/// Two lightning bolts along the flank.
void Bolts(const View& v, float low, float high, const Scheme& s, bool gold) {
    const float h = high - low;
    // One bolt is 1.7 m long from `start`. The two cover z -1.9 to -0.2 and 0.1 to 1.8, leaving a
    // gap near z = 0, where the side's number is painted later.
    const auto bolt = [&](float start) {
        const float a = low + h * 0.15f, b = low + h * 0.85f;
        return v.Poly({{start, b},
                       {start + 0.9f, b},
                       {start + 0.75f, low + h * 0.55f},
                       {start + 1.7f, low + h * 0.6f},
                       {start + 0.9f, a},
                       {start + 1.05f, low + h * 0.42f},
                       {start + 0.15f, low + h * 0.38f}});
    };
    const Shape bolts = Union(bolt(-1.9f), bolt(0.1f));
    v.canvas.Fill(Grow(bolts, gold ? 0.05f : 0.025f), gold ? kGold : s.third);
    v.canvas.Fill(bolts, s.accent);
}

/// Arrow heads pointing forward down the flank.
void Chevrons(const View& v, float low, float high, const Scheme& s, bool gold) {
    const float h = high - low, mid = (low + high) * 0.5f;
    // Chevrons start at z -1.8, -0.9, 0 and 0.9. Each is 0.75 m long, so 0.15 m of body shows
    // between one tip and the next tail; the last point is the notch in the back.
    const auto chevron = [&](int i) {
        const float z = -1.8f + 0.9f * static_cast<float>(i);
        return v.Poly({{z, low + h * 0.1f},
                       {z + 0.35f, low + h * 0.1f},
                       {z + 0.75f, mid},
                       {z + 0.35f, high - h * 0.1f},
                       {z, high - h * 0.1f},
                       {z + 0.4f, mid}});
    };
    Shape chevrons = chevron(0);
    for (int i = 1; i < 4; ++i)
        chevrons = Union(chevrons, chevron(i));
    v.canvas.Fill(Grow(chevrons, gold ? 0.05f : 0.025f), gold ? kGold : s.third);
    v.canvas.Fill(chevrons, s.accent);
}

/// A broad wave from nose to tail.
void Waves(const View& v, float low, float high, const Scheme& s, bool gold) {
    const float h = high - low, mid = (low + high) * 0.5f;
    // One closed outline of 50 points: the upper edge from tail to nose, then the lower edge from
    // nose back to tail. The lower sine is shifted by 1.2 radians so that the wave's thickness
    // varies along the car.
    std::vector<Vector2> points;
    constexpr int kSteps = 24;
    for (int i = 0; i <= kSteps; ++i) {
        const float z = decal::kRear + (decal::kFront - decal::kRear) * i / kSteps;
        points.push_back(v.At(z, mid + h * (0.12f + 0.22f * std::sin(z * 2.6f))));
    }
    for (int i = kSteps; i >= 0; --i) {
        const float z = decal::kRear + (decal::kFront - decal::kRear) * i / kSteps;
        points.push_back(v.At(z, mid - h * (0.12f + 0.22f * std::sin(z * 2.6f + 1.2f))));
    }
    const Shape wave = Polygon(std::move(points));
    v.canvas.Fill(Grow(wave, gold ? 0.05f : 0.025f), gold ? kGold : s.third);
    v.canvas.Fill(wave, s.accent);
}

// `low` and `high` bound the motif across the car's length: heights on a side, x on the top.
void PaintMotif(const View& v, Motif motif, float low, float high, const Scheme& s, bool gold) {
    switch (motif) {
        case Motif::Flames:
            Flames(v, low, high, s, gold);
            break;
        case Motif::Bolts:
            Bolts(v, low, high, s, gold);
            break;
        case Motif::Chevrons:
            Chevrons(v, low, high, s, gold);
            break;
        case Motif::Waves:
            Waves(v, low, high, s, gold);
            break;
    }
}

// Discs are stacked from the largest to the smallest, so the gold one, 12% wider, remains visible
// only as a rim. The thin ring lies just inside the white disc's edge.
void Roundel(const View& v, float z, float across, float radius, int number, const Scheme& s,
             bool gold) {
    const Vector2 at = v.At(z, across);
    if (gold)
        v.canvas.Fill(Circle(at, radius * 1.12f), kGold);
    v.canvas.Fill(Circle(at, radius), kWhite);
    v.canvas.Fill(Ring(at, radius * 0.9f, radius * 0.08f), s.third);
    v.canvas.Fill(Lettering(std::to_string(number), at, radius * 1.0f), Hex(0x202024));
}

// `across` is the sticker's centre, and the plate is always 3.2 times as wide as it is high,
// whatever the length of the name.
void Sticker(const View& v, float z, float across, const Sponsor& sponsor, float height) {
    const Vector2 at = v.At(z, across);
    const float width = height * 3.2f;
    const Rect r{at.x - width * 0.5f, at.y - height * 0.5f, width, height};
    v.canvas.Fill(RoundedRect(r, height * 0.3f), sponsor.background);
    v.canvas.Fill(Lettering(sponsor.name, at, height * 0.55f), sponsor.text);
}

// Seven four-pointed stars from z -1.6 to 1.4. (i * 3) % 5 runs 0, 3, 1, 4, 2, 0, 3, which places
// them at 20, 65, 35, 80, 50, 20 and 65% of the height, and the tips reach 10 or 14 cm from the
// centre in turn.
void Stars(const View& v, float low, float high) {
    for (int i = 0; i < 7; ++i) {
        const float z = -1.6f + 0.5f * static_cast<float>(i);
        const float y = low + (high - low) * (0.2f + 0.6f * static_cast<float>((i * 3) % 5) / 4);
        const Vector2 c = v.At(z, y);
        const float r = 0.05f + 0.02f * (i % 2);
        v.canvas.Fill(Polygon({{c.x, c.y - r * 2},
                               {c.x + r * 0.5f, c.y - r * 0.5f},
                               {c.x + r * 2, c.y},
                               {c.x + r * 0.5f, c.y + r * 0.5f},
                               {c.x, c.y + r * 2},
                               {c.x - r * 0.5f, c.y + r * 0.5f},
                               {c.x - r * 2, c.y},
                               {c.x - r * 0.5f, c.y - r * 0.5f}}),
                      kGold);
    }
}

// Paints one flank from the body colour up. Nearly all heights are fractions of the car's own
// panel, so the design fits both low and tall cars: with a panel from -0.2 to 0.3, the middle of
// the number sits at 0.05.
void PaintSide(const View& v, const DecalRequest& d, const Scheme& s) {
    const float low = d.panel.x, high = d.panel.y, h = high - low;
    const Color top = Shade(s.base, d.level >= 5 ? 0.3f : 0.12f);
    // The band reaches a metre past each edge so that no canvas pixel is left unpainted.
    v.canvas.Fill(
        v.Band(decal::kRear - 1, decal::kFront + 1, decal::kBottom - 1, decal::kTop + 1),
        LinearGradient(v.At(0, decal::kTop), top, v.At(0, decal::kBottom), Shade(s.base, -0.12f)));
    if (s.camouflage)
        Camouflage(v, s);
    // From level 3 the lower body takes a deeper tone of the body, edged by the accent: the car
    // keeps its colour and the step shows over the whole flank.
    if (d.level >= 3) {
        // The accent goes up to 0.46 h and the deeper tone then covers it up to 0.4 h, leaving a
        // thin accent line: 3 cm on a panel 0.5 m high.
        v.canvas.Fill(
            v.Band(decal::kRear - 1, decal::kFront + 1, decal::kBottom - 1, low + h * 0.46f),
            s.accent);
        v.canvas.Fill(
            v.Band(decal::kRear - 1, decal::kFront + 1, decal::kBottom - 1, low + h * 0.4f),
            Shade(s.base, -0.3f));
    }
    // Painted at every level, and after the deeper tone, which would otherwise cover it.
    v.canvas.Fill(v.Band(decal::kRear - 1, decal::kFront + 1, decal::kBottom - 1, low + h * 0.18f),
                  Shade(s.base, -0.45f));
    // The motif goes under the stripe, stickers and number so that those stay readable.
    if (d.level >= 4)
        PaintMotif(v, d.motif, low, high, s, d.level >= 5);
    if (d.level >= 2) {
        const float y = high - h * 0.28f;
        // From level 3 the stripe slopes down towards the nose and widens from 0.14 h to 0.18 h;
        // at level 2 it is level and 0.2 h high.
        const Shape stripe = d.level >= 3
                                 ? v.Poly({{decal::kRear, y + h * 0.12f},
                                           {decal::kRear, y - h * 0.02f},
                                           {decal::kFront, y - h * 0.18f},
                                           {decal::kFront, y + 0.0f}})
                                 : v.Band(decal::kRear, decal::kFront, y - h * 0.1f, y + h * 0.1f);
        if (d.level >= 5)
            v.canvas.Fill(Grow(stripe, 0.03f), kGold);
        v.canvas.Fill(stripe, s.accent);
    }
    // Once the accent stripe exists just below, this thin line takes the third colour to stand
    // apart from it.
    v.canvas.Fill(v.Band(decal::kRear, decal::kFront, high - h * 0.08f, high - h * 0.04f),
                  d.level >= 2 ? s.third : s.accent);
    // The offsets 0 and 3 here and 1 on the top differ within the eight sponsors, so one car
    // always carries three different names.
    if (d.level >= 3) {
        Sticker(v, -1.15f, low + h * 0.5f, SponsorFor(d.sponsor), h * 0.26f);
        Sticker(v, 1.25f, low + h * 0.42f, SponsorFor(d.sponsor + 3), h * 0.22f);
    }
    if (d.level >= 5)
        Stars(v, low, high);
    // Comes last so that neither the motif, the stripe nor the stars cross the number.
    if (d.level >= 2)
        Roundel(v, 0.0f, low + h * 0.5f, h * 0.36f, d.number, s, d.level >= 5);
    else
        v.canvas.Fill(Lettering(std::to_string(d.number), v.At(0.0f, low + h * 0.5f), h * 0.4f),
                      s.accent);
}

// Paints the bonnet, roof and tail as one strip seen from above. Unlike the sides it uses fixed
// metres, with x = 0 on the car's centre line.
void PaintTop(const View& v, const DecalRequest& d, const Scheme& s) {
    v.canvas.Fill(v.Band(decal::kRear - 1, decal::kFront + 1, -2, 2),
                  LinearGradient(v.At(decal::kFront, 0), Shade(s.base, 0.15f),
                                 v.At(decal::kRear, 0), Shade(s.base, -0.05f)));
    if (s.camouflage)
        Camouflage(v, s);
    if (d.level >= 4) {
        // A chequered band across the tail and flames licking back from the nose.
        for (int i = 0; i < 12; ++i) {
            for (int j = 0; j < 2; ++j) {
                // Twelve squares of 18 cm run from x -1.0 to 1.16, in two rows between z -1.55 and
                // -1.91. The parity of i + j alternates dark and white.
                const float x = -1.0f + static_cast<float>(i) * 0.18f;
                const float z = -1.55f - static_cast<float>(j) * 0.18f;
                v.canvas.Fill(v.Band(z - 0.18f, z, x, x + 0.18f),
                              (i + j) % 2 == 0 ? Hex(0x202024) : kWhite);
            }
        }
        PaintMotif(View{v.canvas, true}, d.motif, -0.7f, 0.7f, s, d.level >= 5);
    }
    // Level 5 crowns the roof with a gold centre line.
    if (d.level >= 5)
        v.canvas.Fill(v.Band(-1.2f, 1.2f, -0.12f, 0.12f), kGold);
    if (d.level >= 2) {
        for (const float x : {-0.22f, 0.22f}) {
            // The stripes cover 0.13 to 0.31 m on each side of the centre. At level 5 their 3 cm
            // gold edging reaches in to 0.10 and so joins the gold centre line, which ends at
            // 0.12.
            const Shape stripe = v.Band(decal::kRear, decal::kFront, x - 0.09f, x + 0.09f);
            if (d.level >= 5)
                v.canvas.Fill(Grow(stripe, 0.03f), kGold);
            v.canvas.Fill(stripe, s.accent);
        }
        // Follows the stripes because its 0.3 m radius overlaps both of them.
        Roundel(v, -0.35f, 0.0f, 0.3f, d.number, s, d.level >= 5);
    } else {
        v.canvas.Fill(v.Band(decal::kRear, decal::kFront, -0.05f, 0.05f), s.accent);
    }
    if (d.level >= 3)
        Sticker(v, 1.35f, 0.0f, SponsorFor(d.sponsor + 1), 0.24f);
}

// Copies one pixel of four channels without checking bounds, so callers must clamp the source
// coordinates first.
void Copy(const engine::Texture& from, int fx, int fy, engine::Texture& to, int tx, int ty) {
    const auto* src = &from.pixels()[(static_cast<std::size_t>(fy) * from.width() + fx) * 4];
    auto* dst = &to.pixels()[(static_cast<std::size_t>(ty) * to.width() + tx) * 4];
    std::copy(src, src + 4, dst);
}

// Patches sit side by side in the order of the Patch enum, below the three bands: value 1 fills
// columns 60 to 119. Dark is 16 columns wider, and the clamp to kSize stops any patch at the
// texture's edge.
void FillPatch(engine::Texture& to, decal::Patch patch, const Color& color) {
    const int x0 = 60 * static_cast<int>(patch);
    const std::uint32_t rgba = color.ToRGBA8();
    for (int y = 2 * decal::kBandPixels + decal::kBandPixels; y < decal::kSize; ++y)
        for (int x = x0;
             x < std::min(decal::kSize, x0 + 60 + (patch == decal::Patch::Dark ? 16 : 0)); ++x)
            to.SetPixel(x, y, rgba);
}

}  // namespace

std::shared_ptr<engine::Texture> PaintDecal(const DecalRequest& request) {
    const Scheme scheme = SchemeFor(request.carName, request.decalName, request.firstPaint);
    const float ppm = decal::kPixelsPerMetre;
    // The side canvases have the car's length along x. The top canvas has it along y and must be
    // turned when it is copied.
    Canvas right(kCanvasLength, kCanvasHeight, ppm), left(kCanvasLength, kCanvasHeight, ppm);
    Canvas top(kTopWidth, kCanvasLength, ppm);
    PaintSide(View{right, false, true}, request, scheme);
    PaintSide(View{left, false, false}, request, scheme);
    PaintTop(View{top, true}, request, scheme);
    const engine::Texture r = right.ToTexture(), l = left.ToTexture(), t = top.ToTexture();

    auto texture = std::make_shared<engine::Texture>(decal::kSize, decal::kSize);
    const int length = decal::kLengthPixels, band = decal::kBandPixels;
    for (int y = 0; y < band; ++y) {
        for (int x = 0; x < length; ++x) {
            // All three bands end up with the tail at x = 0 and the nose at the far end. The right
            // side already lies that way; the clamps cover canvases that come out a pixel smaller
            // than the band.
            Copy(r, std::min(x, r.width() - 1), std::min(y, r.height() - 1), *texture, x, y);
            // The left canvas has its nose at x = 0, so its columns are read backwards. Its
            // lettering is mirrored in the texture and reads correctly again when seen from the
            // car's left.
            Copy(l, std::clamp(length - 1 - x, 0, l.width() - 1), std::min(y, l.height() - 1),
                 *texture, x, band + y);
            // A quarter turn: the band's row picks the canvas column, scaled from the band's
            // height to the canvas width, and the band's column picks the canvas row, counted back
            // from the nose.
            const int across = std::min(t.width() - 1, y * t.width() / band);
            Copy(t, across, std::clamp(length - 1 - x, 0, t.height() - 1), *texture, x,
                 2 * band + y);
        }
        // The ends: the bands of heights at the nose and at the tail.
        for (int x = length; x < decal::kSize; ++x) {
            // Eight columns repeat one taken near the nose and the rest repeat one near the tail.
            // Colour there changes only with height, so the ends carry on the flank's horizontal
            // bands. Sampling two pixels in from the edge avoids the outermost column.
            const int from = x < length + 8 ? length - 3 : 2;
            Copy(r, std::min(from, r.width() - 1), std::min(y, r.height() - 1), *texture, x, y);
        }
    }
    FillPatch(*texture, decal::Patch::White, kWhite);
    FillPatch(*texture, decal::Patch::Paint, scheme.base);
    FillPatch(*texture, decal::Patch::Accent, scheme.accent);
    FillPatch(*texture, decal::Patch::Dark, Hex(0x1C1C20));
    // Rows 80..240 of the end columns are never sampled; keep them the body colour for mipmaps.
    for (int y = band; y < 3 * band; ++y)
        for (int x = length; x < decal::kSize; ++x)
            texture->SetPixel(x, y, scheme.base.ToRGBA8());
    // Clamping keeps filtering at the texture's border from blending in colours of the opposite
    // edge. MarkChanged follows the last pixel write.
    texture->mipmaps = true;
    texture->wrap = engine::Texture::Wrap::Clamp;
    texture->MarkChanged();
    return texture;
}

}  // namespace content
