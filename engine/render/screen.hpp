#pragma once

namespace engine {

class Runtime;

/// The drawable area of the window (or the offscreen frame), in pixels. Before a renderer is
/// installed it reads the design size 1280 x 720.
class Screen {
  public:
    [[nodiscard]] static int width();
    [[nodiscard]] static int height();
    [[nodiscard]] static int width(const Runtime& runtime);
    [[nodiscard]] static int height(const Runtime& runtime);
};

}  // namespace engine
