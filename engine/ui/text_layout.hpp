#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/math/math.hpp"

namespace engine::ui {

class Font;

/// How a piece of text is set.
struct TextSettings {
    Font* font = nullptr;
    int fontSize = 24;           ///< UI units per em; also the height of one line
    float pixelsPerUnit = 1.0f;  ///< screen pixels per UI unit the glyphs are made for
    float spacingX = 0.0f;       ///< extra UI units between letters
    float spacingY = 0.0f;       ///< extra UI units between lines
    float maxWidth = 0.0f;       ///< wrap lines longer than this (UI units); 0 = never
    int maxLines = 0;            ///< keep at most this many lines; 0 = all
    bool measureOnly = false;    ///< only break lines and measure; no glyphs placed
};

/// One glyph quad of laid-out text, relative to the block's top-left corner (y up, so lines
/// go below 0).
struct LaidGlyph {
    Vector2 min, max;      ///< UI units
    Vector2 uvMin, uvMax;  ///< atlas texture coordinates at min (bottom-left) and max
    int line = 0;
};

/// Text broken into lines and placed glyph by glyph.
struct TextLayout {
    std::vector<LaidGlyph> glyphs;
    std::vector<float> lineWidths;  ///< UI units, one per line
    float lineHeight = 0.0f;        ///< UI units, without spacing
    Vector2 size{0.0f};             ///< the whole block, UI units
    bool truncated = false;         ///< lines were dropped by maxLines
};

/// Lays out UTF-8 text: breaks at '\n', wraps at spaces (or inside a word longer than a line)
/// when `maxWidth` is set, and puts each line's capitals centred on its line box.
[[nodiscard]] TextLayout LayoutText(std::string_view text, const TextSettings& settings);

/// Decodes UTF-8; malformed bytes become U+FFFD.
[[nodiscard]] std::u32string DecodeUtf8(std::string_view text);

}  // namespace engine::ui
