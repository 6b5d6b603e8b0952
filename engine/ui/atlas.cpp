/*
 * Packs many images into one square texture and remembers by name where each went. Add reserves a
 * padded slot through Allocate, copies the pixels into the texture's buffer, flags the texture as
 * changed and records the sprite for Find. Space taken by calling Allocate directly gets no sprite
 * entry.
 */
#include "engine/ui/atlas.hpp"

#include <algorithm>
#include <cstring>

namespace engine::ui {
namespace {

constexpr int kGap = 2;  // pixels between neighbours: one repeated edge, one clear

}  // namespace

Atlas::Atlas(int size, float pixelsPerUnit, std::string name, bool blank)
    : pixelsPerUnit_(pixelsPerUnit),
      texture_(blank ? Texture::CreateBlank(size, size, std::move(name))
                     : std::make_shared<Texture>(size, size, std::move(name))),
      packer_(size) {}

std::optional<PixelRect> Atlas::Allocate(int width, int height) {
    // Padding goes on all four sides: a 10x6 image takes a 14x10 slot, and its rect starts 2
    // pixels in.
    const std::optional<PixelRect> slot = packer_.Insert(width + kGap * 2, height + kGap * 2);
    if (!slot)
        return std::nullopt;
    return PixelRect{slot->x + kGap, slot->y + kGap, width, height};
}

bool Atlas::Add(std::string name, const Texture& image, SpriteBorder border) {
    // Tested before Allocate, so a refused duplicate takes no space from the packer.
    if (Contains(name))
        return false;
    const int w = image.width();
    const int h = image.height();
    const std::optional<PixelRect> slot = Allocate(w, h);
    if (!slot)
        return false;
    const std::vector<std::uint8_t>& src = image.pixels();
    std::vector<std::uint8_t>& dst = texture_->pixels();
    const int stride = size();
    // Rows -1..h and columns -1..w repeat the nearest edge pixel; a blank atlas keeps none.
    for (int y = -1; y <= h && !dst.empty(); ++y) {
        const int sy = std::clamp(y, 0, h - 1);
        for (int x = -1; x <= w; ++x) {
            const int sx = std::clamp(x, 0, w - 1);
            const std::size_t from = (static_cast<std::size_t>(sy) * w + sx) * 4;
            // At x or y of -1 this lands in the slot's own padding, so the frame overwrites no
            // neighbour.
            const std::size_t to =
                (static_cast<std::size_t>(slot->y + y) * stride + slot->x + x) * 4;
            std::memcpy(&dst[to], &src[from], 4);
        }
    }
    texture_->MarkChanged();
    sprites_.emplace(name, SpriteData{name, *slot, border});
    return true;
}

const SpriteData* Atlas::Find(std::string_view name) const {
    // Map elements stay in place, so a returned pointer survives later additions.
    const auto it = sprites_.find(name);
    return it == sprites_.end() ? nullptr : &it->second;
}

std::vector<std::string> Atlas::SpriteNames() const {
    std::vector<std::string> names;
    names.reserve(sprites_.size());
    // Names come out in sorted order, not the order added.
    for (const auto& [name, data] : sprites_)
        names.push_back(name);
    return names;
}

float Atlas::usage() const {
    const auto side = static_cast<double>(size());
    return static_cast<float>(static_cast<double>(packer_.usedArea()) / (side * side));
}

}  // namespace engine::ui
