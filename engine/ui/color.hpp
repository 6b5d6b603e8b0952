/*
 * Makes the engine's colour type and blend available to the interface, with short names for common
 * colours.
 */
#pragma once

#include "engine/render/color.hpp"

namespace engine::ui {

using engine::Color;
using engine::Lerp;

inline constexpr Color kWhite = Color::white;
inline constexpr Color kBlack = Color::black;
inline constexpr Color kClear = Color::clear;
inline constexpr Color kRed = Color::red;
inline constexpr Color kGrey = Color::gray;

}  // namespace engine::ui
