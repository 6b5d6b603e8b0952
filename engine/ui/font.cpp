/*
 * Turns the characters of a font file into atlas glyphs and spacing figures. GetGlyph calls
 * Rasterize on a cache miss, copies the coverage into the atlas texture and remembers the
 * placement, while Advance and Kerning leave the atlas alone. All of them work through one
 * FreeType face, whose pixel size and glyph slot are shared state: the size must be set before a
 * load, and the slot read before the next one. Glyphs and advances are cached by character and
 * size.
 */
#include "engine/ui/font.hpp"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstring>

#include "engine/core/format.hpp"
#include "engine/core/log.hpp"

namespace engine::ui {

struct Font::Face {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    // Last size given to FreeType, 0 before the first; mutable so that const measuring and
    // rasterising can switch it.
    mutable int currentSize = 0;

    // The face goes first because it belongs to the library. Either may be null when Load failed
    // partway.
    ~Face() {
        if (face)
            FT_Done_Face(face);
        if (library)
            FT_Done_FreeType(library);
    }
    void SetSize(int pixelSize) const {
        if (currentSize != pixelSize) {
            FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize));
            currentSize = pixelSize;
        }
    }
};

namespace {

std::uint64_t GlyphKey(char32_t codepoint, int pixelSize) {
    // Size in the high 32 bits, character in the low: 'A' (65) at 24 px gives 24 * 2^32 + 65, so
    // no two sizes share an entry.
    return static_cast<std::uint64_t>(pixelSize) << 32 | codepoint;
}

}  // namespace

std::shared_ptr<Font> Font::Load(const std::string& path, std::shared_ptr<Atlas> atlas) {
    auto face = std::make_unique<Face>();
    if (FT_Init_FreeType(&face->library) != 0 ||
        FT_New_Face(face->library, path.c_str(), 0, &face->face) != 0) {
        return nullptr;
    }
    std::shared_ptr<Font> font(new Font(std::move(face), std::move(atlas), path));
    // Cap height measured from the 'H' outline, so labels can centre capitals exactly.
    const GlyphBitmap h = font->Rasterize(U'H', 100);
    // A top edge 70 px above the baseline gives 0.70; an empty bitmap leaves the default.
    if (h.height > 0)
        font->capHeight_ = h.bearingY / 100.0f;
    return font;
}

Font::Font(std::unique_ptr<Face> face, std::shared_ptr<Atlas> atlas, std::string path)
    : face_(std::move(face)), atlas_(std::move(atlas)), path_(std::move(path)) {}

// Defined here, where Face is a complete type, as unique_ptr needs to delete it.
Font::~Font() = default;

GlyphBitmap Font::Rasterize(char32_t codepoint, int pixelSize) const {
    GlyphBitmap out;
    face_->SetSize(pixelSize);
    // Light hinting snaps stems vertically only, so advances stay true to the design.
    if (FT_Load_Char(face_->face, codepoint, FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT) != 0)
        return out;
    const FT_GlyphSlot slot = face_->face->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    out.width = static_cast<int>(bitmap.width);
    out.height = static_cast<int>(bitmap.rows);
    out.bearingX = static_cast<float>(slot->bitmap_left);
    out.bearingY = static_cast<float>(slot->bitmap_top);
    // 16.16 fixed point: 983040 / 65536 = 15 pixels.
    out.advance = static_cast<float>(slot->linearHoriAdvance) / 65536.0f;
    out.coverage.resize(static_cast<std::size_t>(out.width) * out.height);
    for (int y = 0; y < out.height; ++y) {
        // Copied row by row, since FreeType's pitch can exceed the width.
        std::memcpy(&out.coverage[static_cast<std::size_t>(y) * out.width],
                    bitmap.buffer + static_cast<std::ptrdiff_t>(y) * bitmap.pitch,
                    static_cast<std::size_t>(out.width));
    }
    return out;
}

const Glyph* Font::GetGlyph(char32_t codepoint, int pixelSize) {
    const std::uint64_t key = GlyphKey(codepoint, pixelSize);
    if (const auto it = glyphs_.find(key); it != glyphs_.end())
        return &it->second;

    const GlyphBitmap bitmap = Rasterize(codepoint, pixelSize);
    Glyph glyph{{}, bitmap.bearingX, bitmap.bearingY, bitmap.advance};
    if (bitmap.width > 0 && bitmap.height > 0) {
        const std::optional<PixelRect> slot = atlas_->Allocate(bitmap.width, bitmap.height);
        // Nothing is cached on this path, so a later request tries the atlas again.
        if (!slot) {
            Log::Warning(Format("UI atlas full: glyph U+{0} at {1} px dropped",
                                static_cast<std::int64_t>(codepoint), pixelSize));
            return nullptr;
        }
        glyph.rect = *slot;
        Texture& texture = *atlas_->texture();
        std::vector<std::uint8_t>& pixels = texture.pixels();
        for (int y = 0; y < bitmap.height && !pixels.empty(); ++y) {
            for (int x = 0; x < bitmap.width; ++x) {
                // Four bytes per pixel: in a 512-wide texture, column 13 of row 3 starts at (3 *
                // 512 + 13) * 4 = 6196.
                std::uint8_t* p = &pixels[(static_cast<std::size_t>(slot->y + y) * texture.width() +
                                           slot->x + x) *
                                          4];
                p[0] = p[1] = p[2] = 255;
                p[3] = bitmap.coverage[static_cast<std::size_t>(y) * bitmap.width + x];
            }
        }
        texture.MarkChanged();
    }
    // Blank glyphs are stored too, with a zero rect. Map growth does not move entries, so pointers
    // handed out earlier stay valid.
    return &glyphs_.emplace(key, glyph).first->second;
}

float Font::Advance(char32_t codepoint, int pixelSize) {
    const std::uint64_t key = GlyphKey(codepoint, pixelSize);
    if (const auto it = glyphs_.find(key); it != glyphs_.end())
        return it->second.advance;
    if (const auto it = advances_.find(key); it != advances_.end())
        return it->second;
    face_->SetSize(pixelSize);
    float advance = 0.0f;
    if (FT_Load_Char(face_->face, codepoint, FT_LOAD_DEFAULT | FT_LOAD_TARGET_LIGHT) == 0)
        advance = static_cast<float>(face_->face->glyph->linearHoriAdvance) / 65536.0f;
    // A failed load is remembered as 0.
    advances_.emplace(key, advance);
    return advance;
}

float Font::Kerning(char32_t left, char32_t right, int pixelSize) const {
    if (!FT_HAS_KERNING(face_->face))
        return 0.0f;
    face_->SetSize(pixelSize);
    FT_Vector delta{};
    FT_Get_Kerning(face_->face, FT_Get_Char_Index(face_->face, left),
                   FT_Get_Char_Index(face_->face, right), FT_KERNING_UNFITTED, &delta);
    // Kerning comes in 1/64 pixel: -96 means -1.5 pixels, drawing the pair together.
    return static_cast<float>(delta.x) / 64.0f;
}

}  // namespace engine::ui
