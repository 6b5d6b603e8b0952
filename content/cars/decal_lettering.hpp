#pragma once

#include <string_view>

#include "content/sprites/canvas.hpp"

namespace content {

/// Block capitals and digits drawn as round-ended strokes, the lettering of car liveries: `text`
/// centred on `center`, `height` tall, slanted forward by `slant` (x per y). Letters it does not
/// know are left as spaces.
[[nodiscard]] Shape Lettering(std::string_view text, Vector2 center, float height,
                              float slant = 0.2f);

}  // namespace content
