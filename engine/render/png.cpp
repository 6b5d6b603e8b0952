/*
 * Encodes a texture as PNG into a memory buffer, then hands the finished bytes to the file writer,
 * so an encoding failure never touches the file.
 */
#include "engine/render/png.hpp"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBIW_WINDOWS_UTF8
#include <stb_image_write.h>

#include "engine/core/log.hpp"
#include "engine/core/output_file.hpp"

namespace engine {
namespace {

// Callback for stb: `context` is the output string, and appending keeps the bytes in order however
// many calls deliver them.
void Append(void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data),
                                               static_cast<std::size_t>(size));
}

}  // namespace

bool WritePng(const Texture& texture, const std::string& path) {
    if (texture.pixels().empty()) {
        Log::Error("png: texture '" + texture.name() + "' has no pixels to write");
        return false;
    }
    // Encoded in memory and written checked: stb's own file writing ignores a full disk.
    std::string bytes;
    // Four channels and a stride of width * 4 mean tightly packed rows: 256 pixels take 1024
    // bytes.
    if (stbi_write_png_to_func(Append, &bytes, texture.width(), texture.height(), 4,
                               texture.pixels().data(), texture.width() * 4) == 0) {
        Log::Error("png: cannot encode " + path);
        return false;
    }
    const std::string error = WriteWholeFile(path, bytes);
    if (!error.empty())
        Log::Error("png: cannot write " + path + ": " + error);
    return error.empty();
}

}  // namespace engine
