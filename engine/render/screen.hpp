#pragma once

namespace engine {

/// The drawable area of the window (or the offscreen frame), in pixels. Before a renderer is
/// installed it reads the design size 1280 x 720.
class Screen {
  public:
    [[nodiscard]] static int width();
    [[nodiscard]] static int height();
};

}  // namespace engine
