#pragma once

#include <cstdint>

#include "engine/render/texture.hpp"

namespace engine {

/// A pixel's colour, 0 to 255 a channel.
struct Rgb {
    int r = 0, g = 0, b = 0;
};

/// A box of pixels: top-left corner, y down from the top of the screen, sizes in pixels.
struct PixelBox {
    int x = 0, y = 0, width = 0, height = 0;
};

[[nodiscard]] inline Rgb PixelAt(const Texture& frame, int x, int y) {
    const std::uint32_t p = frame.GetPixel(x, y);
    return {static_cast<int>(p >> 24), static_cast<int>((p >> 16) & 0xFF),
            static_cast<int>((p >> 8) & 0xFF)};
}

/// Warm yellow or orange: the gold of frames, ribbons and trophies.
[[nodiscard]] inline bool IsGold(Rgb p) {
    return p.r > 200 && p.g > 140 && p.b < 120;
}

/// Calls `visit(Rgb)` for each pixel of `box`, row by row.
template <class Visit>
void ForEachPixel(const Texture& frame, PixelBox box, Visit visit) {
    for (int y = box.y; y < box.y + box.height; ++y) {
        for (int x = box.x; x < box.x + box.width; ++x)
            visit(PixelAt(frame, x, y));
    }
}

/// How many pixels of `box` the predicate `test(Rgb)` accepts.
template <class Test>
[[nodiscard]] int CountPixels(const Texture& frame, PixelBox box, Test test) {
    int count = 0;
    ForEachPixel(frame, box, [&](Rgb p) { count += test(p) ? 1 : 0; });
    return count;
}

/// The share (0 to 1) of the pixels of `box` that `test(Rgb)` accepts.
template <class Test>
[[nodiscard]] float SharePixels(const Texture& frame, PixelBox box, Test test) {
    return static_cast<float>(CountPixels(frame, box, test)) /
           static_cast<float>(box.width * box.height);
}

/// The mean colour of `box`.
[[nodiscard]] inline Rgb AverageColour(const Texture& frame, PixelBox box) {
    long r = 0, g = 0, b = 0;
    ForEachPixel(frame, box, [&](Rgb p) {
        r += p.r;
        g += p.g;
        b += p.b;
    });
    const long n = static_cast<long>(box.width) * box.height;
    return {static_cast<int>(r / n), static_cast<int>(g / n), static_cast<int>(b / n)};
}

}  // namespace engine
