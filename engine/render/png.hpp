#pragma once

#include <string>

#include "engine/render/texture.hpp"

namespace engine {

/// Writes the texture's RGBA pixels to a PNG file; false (and a logged reason) on failure.
bool WritePng(const Texture& texture, const std::string& path);

}  // namespace engine
