/*
 * Paints the tiling surface textures of the stages from hashed noise and keeps them in a texture
 * cache. Hash gives repeatable numbers, TiledNoise blends them into smooth noise, Layers sums
 * octaves of that, and Paint turns the result into a colour per pixel. SurfaceTexture hands Paint
 * to the cache as a callback, and its one-argument form also holds on to the finished texture for
 * the rest of the process. Whatever Paint adds must repeat over the image's width and height, or
 * seams show where the tiles meet.
 */
#include "content/stages/ground_textures.hpp"

#include <array>
#include <cmath>

#include "content/stages/scenery_noise.hpp"

namespace content {
namespace {

// Part of the cache key as well, so another size gets entries of its own.
constexpr int kSize = 256;
/// Raise when a painting below changes: the cached files of the old one are then not read.
constexpr std::uint64_t kPaintVersion = 3;

std::uint32_t Hash(int x, int y, int seed) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u +
                      static_cast<std::uint32_t>(y) * 668265263u +
                      static_cast<std::uint32_t>(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    // Folds the high bits into the low ones, since the callers keep only the lowest 8 or 16 bits.
    return h ^ (h >> 16);
}

/// Value noise that tiles every `period` cells, 0 to 1.
float TiledNoise(float x, float y, int period, int seed) {
    const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    const float tx = x - static_cast<float>(x0), ty = y - static_cast<float>(y0);
    const auto v = [&](int dx, int dy) {
        // The % operator keeps the sign, so the second step brings negative cells into range: with
        // a period of 8, cell -1 becomes 7.
        const int px = ((x0 + dx) % period + period) % period;
        const int py = ((y0 + dy) % period + period) % period;
        return static_cast<float>(Hash(px, py, seed) & 0xFFFF) / 65535.0f;
    };
    // Smoothstep weights have zero slope at the cell borders, which hides the grid that plain
    // linear blending would show.
    const float sx = tx * tx * (3.0f - 2.0f * tx), sy = ty * ty * (3.0f - 2.0f * ty);
    return engine::LerpUnclamped(engine::LerpUnclamped(v(0, 0), v(1, 0), sx),
                                 engine::LerpUnclamped(v(0, 1), v(1, 1), sx), sy);
}

/// Octaves of tiling noise at pixel (x, y), 0 to 1.
float Layers(int x, int y, int baseCells, int seed) {
    float sum = 0.0f, weight = 0.0f, amplitude = 1.0f;
    // From 8 base cells this runs 8, 16, 32, 64 and 128, the last with two pixels to a cell. Each
    // octave's period equals its cell count, so all of them close at the image's edge. `baseCells`
    // must not exceed kSize / 2, or the division below is by zero.
    for (int cells = baseCells; cells <= kSize / 2; cells *= 2) {
        const float scale = static_cast<float>(cells) / kSize;
        sum += amplitude * TiledNoise(static_cast<float>(x) * scale, static_cast<float>(y) * scale,
                                      cells, seed + cells);
        weight += amplitude;
        amplitude *= 0.55f;
    }
    return sum / weight;
}

engine::Color Paint(Surface surface, int x, int y) {
    const float n = Layers(x, y, 8, static_cast<int>(surface) * 101);
    const float grit = static_cast<float>(Hash(x, y, 7) & 0xFF) / 255.0f;
    const float u = (static_cast<float>(x) + 0.5f) / kSize;
    const float v = (static_cast<float>(y) + 0.5f) / kSize;
    switch (surface) {
        case Surface::Tarmac: {
            // Asphalt with edge lines and a dashed centre line (the road's v repeats every 8 m).
            float g = 0.30f + 0.10f * n + 0.06f * grit;
            if (u < 0.028f || u > 0.972f || (std::fabs(u - 0.5f) < 0.008f && v < 0.5f))
                g = 0.88f + 0.06f * n;
            return {g, g, g * 1.03f};
        }
        case Surface::Sand: {
            // Nine whole ripples fit into v, so the pattern meets itself at the edge; the noise
            // shifts the phase to bend them. The brightest sum is 1.01, which Byte clamps.
            const float ripple = 0.5f + 0.5f * std::sin((v * 9.0f + n * 1.6f) * 6.2831853f);
            const float g = 0.80f + 0.12f * n + 0.05f * ripple + 0.04f * grit;
            return {g, g * 0.98f, g * 0.94f};
        }
        case Surface::Grass: {
            // Three pixels in a column share one hash, which draws short streaks instead of dots.
            const float blades = static_cast<float>(Hash(x, y / 3, 11) & 0xFF) / 255.0f;
            const float g = 0.72f + 0.16f * n + 0.12f * blades;
            return {g * 0.94f, g, g * 0.90f};
        }
        case Surface::Water: {
            const float waves = 0.5f + 0.5f * std::sin((u * 6.0f + n * 2.0f) * 6.2831853f);
            const float g = 0.82f + 0.10f * waves + 0.08f * n;
            return {g, g, g};
        }
        case Surface::Concrete:
            break;
    }
    const float g = 0.78f + 0.14f * n + 0.06f * grit;
    return {g, g, g};
}

const char* NameOf(Surface surface) {
    switch (surface) {
        case Surface::Tarmac:
            return "tarmac";
        case Surface::Sand:
            return "sand";
        case Surface::Grass:
            return "grass";
        case Surface::Water:
            return "water";
        case Surface::Concrete:
            break;
    }
    return "concrete";
}

std::uint8_t Byte(float v) {
    // Clamping comes first because a value above 1 would not fit the byte; adding 0.5 rounds to
    // the nearest step.
    return static_cast<std::uint8_t>(engine::Clamp01(v) * 255.0f + 0.5f);
}

}  // namespace

engine::TextureCache& ArtCache() {
    static engine::TextureCache cache(engine::TextureCache::DefaultFolder() / "textures");
    return cache;
}

std::shared_ptr<engine::Texture> SurfaceTexture(Surface surface, engine::TextureCache& cache) {
    // Everything that decides the pixels apart from the code of Paint, whose changes kPaintVersion
    // stands for. The elements are all 64 bits wide, so no padding bytes get into the hash.
    const std::uint64_t made[] = {kPaintVersion, static_cast<std::uint64_t>(surface), kSize};
    auto texture = cache.Get(
        NameOf(surface), engine::HashBytes(made, sizeof made), kSize, kSize,
        [surface](engine::Texture& t) {
            for (int y = 0; y < kSize; ++y) {
                for (int x = 0; x < kSize; ++x) {
                    const engine::Color c = Paint(surface, x, y);
                    std::uint8_t* p = &t.pixels()[static_cast<std::size_t>(y * kSize + x) * 4];
                    p[0] = Byte(c.r);
                    p[1] = Byte(c.g);
                    p[2] = Byte(c.b);
                    p[3] = 255;
                }
            }
        });
    // Set on the texture after Get, outside the painting callback, so they don't depend on that
    // callback having run.
    texture->wrap = engine::Texture::Wrap::Repeat;
    texture->mipmaps = true;
    return texture;
}

std::shared_ptr<engine::Texture> SurfaceTexture(Surface surface) {
    // Indexed by the enum's value: a new Surface needs a larger array. Callers share one object,
    // so changing its settings affects them all.
    static std::array<std::shared_ptr<engine::Texture>, 5> painted;
    auto& texture = painted[static_cast<std::size_t>(surface)];
    if (!texture)
        texture = SurfaceTexture(surface, ArtCache());
    return texture;
}

}  // namespace content
