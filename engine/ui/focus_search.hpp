#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "engine/ui/rect.hpp"

namespace engine::ui {

/// A step of the menu focus (d-pad, left stick or arrow keys).
enum class FocusMove : std::uint8_t { Left, Right, Up, Down };

/// The control a focus step lands on: of the `targets` whose centre lies beyond `from`'s centre
/// in the direction of `move`, the nearest, where a sideways offset counts twice its distance
/// (so a step goes to the neighbour in line before a closer one off to the side). Rects in UI
/// space (y up). None when nothing lies that way: the focus stays.
[[nodiscard]] std::optional<std::size_t> NearestInDirection(const Rect& from,
                                                            std::span<const Rect> targets,
                                                            FocusMove move);

}  // namespace engine::ui
