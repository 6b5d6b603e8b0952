#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "engine/ui/rect.hpp"

namespace engine::ui {

/// A step of the menu focus (d-pad, left stick or arrow keys).
enum class FocusMove : std::uint8_t { Left, Right, Up, Down };

/// The control a focus step lands on, of the `targets` whose centre lies beyond `from`'s leading
/// edge in the direction of `move`. One in line with `from` (sharing some of its width across the
/// step) wins, sideways always and up or down unless another lies wholly nearer; otherwise the
/// nearest by 13 x (the gap along the step)² + (the centres' offset across it)², so the next row
/// beats a closer control off to the side. Rects in UI space (y up). None when nothing lies that
/// way: the focus stays.
[[nodiscard]] std::optional<std::size_t> NearestInDirection(const Rect& from,
                                                            std::span<const Rect> targets,
                                                            FocusMove move);

}  // namespace engine::ui
