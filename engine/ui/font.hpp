#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/ui/atlas.hpp"

namespace engine::ui {

/// A glyph placed in the atlas. Units are pixels at the size it was rasterised at.
struct Glyph {
    PixelRect rect;         ///< atlas pixels; zero size for blank glyphs (space)
    float bearingX = 0.0f;  ///< pen position to the bitmap's left edge
    float bearingY = 0.0f;  ///< baseline up to the bitmap's top edge
    float advance = 0.0f;   ///< pen movement to the next glyph
};

/// A glyph's coverage bitmap, for code that paints text into its own images (sprite art).
struct GlyphBitmap {
    int width = 0, height = 0;
    float bearingX = 0.0f, bearingY = 0.0f, advance = 0.0f;  ///< pixels
    std::vector<std::uint8_t> coverage;                      ///< row-major, top row first
};

/// A TrueType font (FreeType) whose glyphs are rasterised on first use into an atlas, white
/// with the coverage in alpha, so text tints by vertex colour and batches with the sprites of
/// the same atlas. Not thread-safe; the interface runs on the main thread.
class Font {
  public:
    /// Opens a font file; null when it cannot be read.
    [[nodiscard]] static std::shared_ptr<Font> Load(const std::string& path,
                                                    std::shared_ptr<Atlas> atlas);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    /// The glyph at `pixelSize` (pixels per em), rasterised into the atlas the first time. Null
    /// when the atlas is full (the text then misses that glyph).
    const Glyph* GetGlyph(char32_t codepoint, int pixelSize);
    /// Pen movement after a glyph at `pixelSize`, pixels; measures without rasterising.
    [[nodiscard]] float Advance(char32_t codepoint, int pixelSize);
    /// Horizontal adjustment between two glyphs, pixels.
    [[nodiscard]] float Kerning(char32_t left, char32_t right, int pixelSize) const;
    /// Height of a capital letter as a fraction of the em; centres digits and capitals on a
    /// line.
    [[nodiscard]] float capHeight() const { return capHeight_; }
    [[nodiscard]] GlyphBitmap Rasterize(char32_t codepoint, int pixelSize) const;
    [[nodiscard]] const std::shared_ptr<Atlas>& atlas() const { return atlas_; }
    [[nodiscard]] const std::string& path() const { return path_; }

  private:
    struct Face;
    Font(std::unique_ptr<Face> face, std::shared_ptr<Atlas> atlas, std::string path);

    std::unique_ptr<Face> face_;
    std::shared_ptr<Atlas> atlas_;
    std::string path_;
    float capHeight_ = 0.73f;
    std::unordered_map<std::uint64_t, Glyph> glyphs_;
    std::unordered_map<std::uint64_t, float> advances_;
};

}  // namespace engine::ui
