#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/math.hpp"
#include "engine/render/texture.hpp"
#include "engine/ui/rect_packer.hpp"

namespace engine::ui {

/// Insets of a sliced sprite's fixed edges, in texture pixels.
struct SpriteBorder {
    int left = 0, bottom = 0, right = 0, top = 0;
};

/// One sprite of an atlas: where its pixels are and how it slices.
struct SpriteData {
    std::string name;
    PixelRect rect;       ///< texture pixels, top-left origin
    SpriteBorder border;  ///< texture pixels
};

/// One texture holding many sprites (and, filled on demand, the glyphs of the fonts bound to
/// it), so a whole panel draws in one call. Sprites are looked up by name. `pixelsPerUnit`
/// texture pixels make one UI unit: art made at 2 stays sharp on screens twice the design
/// height. The atlas owns its texture; widgets share it.
class Atlas {
  public:
    /// An empty square atlas of `size` texture pixels.
    /// A `blank` one (for a run that draws nothing) hands out the same places but keeps no
    /// pixels.
    Atlas(int size, float pixelsPerUnit, std::string name = "UI/Atlas", bool blank = false);

    [[nodiscard]] float pixelsPerUnit() const { return pixelsPerUnit_; }
    [[nodiscard]] const std::shared_ptr<Texture>& texture() const { return texture_; }
    [[nodiscard]] int size() const { return texture_->width(); }

    /// Copies `image` (straight-alpha RGBA) in as sprite `name`, replacing none: a second sprite
    /// of the same name is refused. The edge pixels are repeated into a 1-pixel frame so linear
    /// filtering never reads a neighbour. False when the name exists or the atlas is full.
    bool Add(std::string name, const Texture& image, SpriteBorder border = {});
    [[nodiscard]] const SpriteData* Find(std::string_view name) const;
    [[nodiscard]] bool Contains(std::string_view name) const { return Find(name) != nullptr; }
    [[nodiscard]] std::vector<std::string> SpriteNames() const;

    /// Reserves `width` x `height` texture pixels (with a clear gap around) for dynamic content
    /// such as glyphs; nothing when the atlas is full.
    std::optional<PixelRect> Allocate(int width, int height);
    /// Texture coordinates of a texture pixel position.
    [[nodiscard]] Vector2 Uv(float px, float py) const {
        return {px / static_cast<float>(size()), py / static_cast<float>(size())};
    }
    /// Fraction of the texture handed out.
    [[nodiscard]] float usage() const;

  private:
    float pixelsPerUnit_;
    std::shared_ptr<Texture> texture_;
    RectPacker packer_;
    std::map<std::string, SpriteData, std::less<>> sprites_;
};

}  // namespace engine::ui
