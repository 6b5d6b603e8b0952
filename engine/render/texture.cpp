/*
 * Builds CPU-side RGBA8 images and gives bounds-checked access to single pixels. Both factories
 * end in the private constructor, which decides whether pixel storage exists; without it, writes
 * are dropped and reads return 0.
 */
#include "engine/render/texture.hpp"

#include <algorithm>

namespace engine {

Texture::Texture(int width, int height, std::string name)
    : Texture(width, height, std::move(name), true) {}

// Sizes are raised to at least 1, so a 0 x 5 request gives 1 x 5. The buffer length uses the
// members rather than the parameters: they are declared before pixels_, so they are already set
// and clamped here.
Texture::Texture(int width, int height, std::string name, bool keepsPixels)
    : width_(std::max(1, width)),
      height_(std::max(1, height)),
      name_(std::move(name)),
      pixels_(keepsPixels ? static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4
                          : 0,
              0) {}

std::shared_ptr<Texture> Texture::CreateRenderTarget(int width, int height, std::string name) {
    std::shared_ptr<Texture> texture = CreateBlank(width, height, std::move(name));
    texture->renderTarget_ = true;
    return texture;
}

std::shared_ptr<Texture> Texture::CreateBlank(int width, int height, std::string name) {
    // Never allocated, so never resident: a 2048-pixel atlas would be 16 MiB.
    return std::shared_ptr<Texture>(new Texture(width, height, std::move(name), false));
}

// The colour is packed red first: 0xFF800040 is stored as the bytes FF, 80, 00, 40. The revision
// does not move here, so a batch of edits needs one MarkChanged() after it.
void Texture::SetPixel(int x, int y, std::uint32_t rgba) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_ || pixels_.empty())
        return;
    std::uint8_t* p = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4];
    p[0] = static_cast<std::uint8_t>(rgba >> 24);
    p[1] = static_cast<std::uint8_t>(rgba >> 16);
    p[2] = static_cast<std::uint8_t>(rgba >> 8);
    p[3] = static_cast<std::uint8_t>(rgba);
}

std::uint32_t Texture::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_ || pixels_.empty())
        return 0;
    const std::uint8_t* p = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4];
    return static_cast<std::uint32_t>(p[0]) << 24 | static_cast<std::uint32_t>(p[1]) << 16 |
           static_cast<std::uint32_t>(p[2]) << 8 | p[3];
}

}  // namespace engine
