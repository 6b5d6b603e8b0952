#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

/// An RGBA8 image the game draws with. The pixels live on the CPU side; a graphics backend uploads
/// them when `revision` changes, so code may edit pixels and call MarkChanged(). A render target
/// (`isRenderTarget`) is drawn into by a camera instead and has no CPU pixels.
class Texture {
  public:
    enum class Filter : std::uint8_t { Nearest, Linear };
    enum class Wrap : std::uint8_t { Clamp, Repeat };

    Texture(int width, int height, std::string name = {});
    /// A texture a camera renders into (shop and decal thumbnails).
    [[nodiscard]] static std::shared_ptr<Texture> CreateRenderTarget(int width, int height,
                                                                     std::string name = {});
    /// A texture of its size that keeps no pixels (for a run that draws nothing): writes to it
    /// are dropped and reads give clear pixels.
    [[nodiscard]] static std::shared_ptr<Texture> CreateBlank(int width, int height,
                                                              std::string name = {});

    [[nodiscard]] int width() const { return width_; }
    [[nodiscard]] int height() const { return height_; }
    [[nodiscard]] const std::string& name() const { return name_; }
    [[nodiscard]] bool isRenderTarget() const { return renderTarget_; }
    /// Row-major RGBA, 4 bytes a pixel, top row first; empty for a render target.
    [[nodiscard]] std::vector<std::uint8_t>& pixels() { return pixels_; }
    [[nodiscard]] const std::vector<std::uint8_t>& pixels() const { return pixels_; }
    void SetPixel(int x, int y, std::uint32_t rgba);
    [[nodiscard]] std::uint32_t GetPixel(int x, int y) const;
    void MarkChanged() { ++revision_; }
    [[nodiscard]] std::uint64_t revision() const { return revision_; }

    Filter filter = Filter::Linear;
    Wrap wrap = Wrap::Clamp;
    bool mipmaps = false;

    /// Opaque slot for the graphics backend's handle (0 = not uploaded yet).
    std::uint64_t backendHandle = 0;
    std::uint64_t uploadedRevision = 0;

  private:
    Texture(int width, int height, std::string name, bool keepsPixels);

    int width_;
    int height_;
    std::string name_;
    std::vector<std::uint8_t> pixels_;
    std::uint64_t revision_ = 1;
    bool renderTarget_ = false;
};

}  // namespace engine
