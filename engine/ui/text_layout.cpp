/*
 * Turns a UTF-8 string into lines of positioned glyph quads, or into measurements alone. The text
 * is decoded to codepoints, each gets a pen advance, line breaks are chosen from those advances,
 * and a last pass walks each line to place quads and record its width. Advances and kerning are
 * asked of the font in screen pixels and divided by the pixels per unit, so everything stored in
 * the layout is in UI units. Breaking and placing read the same advance table, so both agree on
 * widths.
 */
#include "engine/ui/text_layout.hpp"

#include <cmath>

#include "engine/ui/font.hpp"

namespace engine::ui {
namespace {

struct Run {
    std::size_t begin, end;  // codepoints [begin, end) of one line
};

// Other blanks, such as the no-break space U+00A0, are not break points and count as ink.
bool IsSpace(char32_t c) {
    return c == U' ' || c == U'\t';
}

}  // namespace

std::u32string DecodeUtf8(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        const int extra = c < 0x80           ? 0
                          : (c >> 5) == 0x6  ? 1
                          : (c >> 4) == 0xE  ? 2
                          : (c >> 3) == 0x1E ? 3
                                             : -1;
        // A stray continuation byte, or a sequence cut off by the end of the text, costs one byte
        // and yields one U+FFFD.
        if (extra < 0 || i + static_cast<std::size_t>(extra) >= text.size()) {
            out.push_back(U'\uFFFD');
            ++i;
            continue;
        }
        // The mask keeps the payload bits of the lead byte: 0x1F, 0x0F or 0x07 for 1, 2 or 3 extra
        // bytes. E2 82 AC gives 0x2, then 0x82, then 0x20AC.
        char32_t cp = extra == 0 ? c : c & (0x3F >> extra);
        bool valid = true;
        for (int k = 1; k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            valid = valid && (next >> 6) == 0x2;
            cp = cp << 6 | (next & 0x3F);
        }
        out.push_back(valid ? cp : U'\uFFFD');
        // After a bad sequence only the lead byte is skipped, so C3 41 still yields the "A" after
        // the U+FFFD.
        i += valid ? static_cast<std::size_t>(extra) + 1 : 1;
    }
    return out;
}

TextLayout LayoutText(std::string_view text, const TextSettings& settings) {
    TextLayout layout;
    layout.lineHeight = static_cast<float>(settings.fontSize);
    // Without a usable font or size the result has no lines and zero size, but lineHeight is
    // already set.
    if (!settings.font || settings.fontSize <= 0)
        return layout;
    Font& font = *settings.font;
    const float ppu = settings.pixelsPerUnit > 0.0f ? settings.pixelsPerUnit : 1.0f;
    const int pixelSize = std::max(1, static_cast<int>(std::lround(settings.fontSize * ppu)));
    const std::u32string codepoints = DecodeUtf8(text);

    // Pen advance of each codepoint in UI units, kerning with its predecessor included.
    std::vector<float> advance(codepoints.size(), 0.0f);
    for (std::size_t i = 0; i < codepoints.size(); ++i) {
        if (codepoints[i] == U'\n')
            continue;
        advance[i] = font.Advance(codepoints[i], pixelSize) / ppu + settings.spacingX;
        // Kerning goes into the left codepoint's advance, because that is what moves the pen to
        // the right one. Pairs across a newline are not kerned.
        if (i > 0 && codepoints[i - 1] != U'\n')
            advance[i - 1] += font.Kerning(codepoints[i - 1], codepoints[i], pixelSize) / ppu;
    }

    // Greedy line breaking: wrap after the last space that still fits, or inside a word that
    // is longer than a whole line.
    std::vector<Run> lines;
    std::size_t start = 0;
    // The test is <= so that empty text gives one empty line and "a\n" gives two.
    while (start <= codepoints.size()) {
        float width = 0.0f;
        std::size_t i = start;
        std::size_t lastSpace = std::u32string::npos;
        for (; i < codepoints.size() && codepoints[i] != U'\n'; ++i) {
            if (IsSpace(codepoints[i]))
                lastSpace = i;
            // The spacing after the last letter is not counted, and the small tolerance keeps
            // rounding from wrapping text that fits exactly.
            const bool overflows =
                settings.maxWidth > 0.0f &&
                width + advance[i] - settings.spacingX > settings.maxWidth + 0.01f;
            // Spaces may hang past the limit. Requiring i > start puts at least one codepoint on
            // each wrapped line, so the loop advances even when a single glyph is too wide.
            if (overflows && !IsSpace(codepoints[i]) && i > start)
                break;
            width += advance[i];
        }
        if (i < codepoints.size() && codepoints[i] != U'\n') {
            // With advances of 10 and maxWidth 50, "aaa bbb" overflows at index 5 and breaks at
            // the space, index 3; the next line starts at 4. A space at the very start is no break
            // point, as it would leave an empty line.
            if (lastSpace != std::u32string::npos && lastSpace > start) {
                lines.push_back({start, lastSpace});
                start = lastSpace + 1;
            } else {
                lines.push_back({start, i});
                start = i;
            }
            continue;
        }
        lines.push_back({start, i});
        start = i + 1;
    }
    if (settings.maxLines > 0 && static_cast<int>(lines.size()) > settings.maxLines) {
        lines.resize(static_cast<std::size_t>(settings.maxLines));
        layout.truncated = true;
    }

    const float em = static_cast<float>(settings.fontSize);
    // With em 24 and a cap height of 0.7 this is 12 + 8.4 = 20.4, so capitals span -20.4 to -3.6,
    // centred on -12.
    const float baselineFromTop = 0.5f * em + 0.5f * font.capHeight() * em;
    for (std::size_t line = 0; line < lines.size(); ++line) {
        const float top = -static_cast<float>(line) * (em + settings.spacingY);
        const float baseline = top - baselineFromTop;
        float pen = 0.0f;
        float inkEnd = 0.0f;
        for (std::size_t i = lines[line].begin; i < lines[line].end; ++i) {
            const Glyph* glyph =
                settings.measureOnly ? nullptr : font.GetGlyph(codepoints[i], pixelSize);
            if (glyph && glyph->rect.width > 0) {
                const PixelRect& r = glyph->rect;
                LaidGlyph laid;
                laid.min = {pen + glyph->bearingX / ppu,
                            baseline + (glyph->bearingY - r.height) / ppu};
                laid.max = laid.min + Vector2(r.width / ppu, r.height / ppu);
                laid.uvMin =
                    font.atlas()->Uv(static_cast<float>(r.x), static_cast<float>(r.y + r.height));
                laid.uvMax =
                    font.atlas()->Uv(static_cast<float>(r.x + r.width), static_cast<float>(r.y));
                laid.line = static_cast<int>(line);
                layout.glyphs.push_back(laid);
            }
            pen += advance[i];
            // Trailing spaces move the pen but do not widen the line.
            if (!IsSpace(codepoints[i]))
                inkEnd = pen - settings.spacingX;
        }
        layout.lineWidths.push_back(inkEnd);
        layout.size.x = std::max(layout.size.x, inkEnd);
    }
    const auto count = static_cast<float>(lines.size());
    layout.size.y = count * em + std::max(0.0f, count - 1.0f) * settings.spacingY;
    return layout;
}

}  // namespace engine::ui
