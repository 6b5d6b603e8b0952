/*
 * Refuses a texture that holds no pixels, then passes its tightly packed four-channel rows to
 * stb_image_write; either failure is logged and returned as false.
 */
#include "engine/render/png.hpp"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBIW_WINDOWS_UTF8
#include <stb_image_write.h>

#include "engine/core/log.hpp"

namespace engine {

bool WritePng(const Texture& texture, const std::string& path) {
    if (texture.pixels().empty()) {
        Log::Error("png: texture '" + texture.name() + "' has no pixels to write");
        return false;
    }
    // The last argument is the row stride in bytes, so a 256-pixel-wide texture passes 1024.
    const int ok = stbi_write_png(path.c_str(), texture.width(), texture.height(), 4,
                                  texture.pixels().data(), texture.width() * 4);
    if (!ok)
        Log::Error("png: cannot write " + path);
    return ok != 0;
}

}  // namespace engine
