#pragma once

#include <optional>
#include <vector>

namespace engine::ui {

/// A rectangle of whole texture pixels (top-left origin).
struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
};

/// Packs rectangles into a fixed square by the skyline bottom-left rule: each new rectangle
/// goes where its top edge stays lowest, which keeps a good fill for mixed sizes added one by
/// one (sprites at start-up, glyphs as text appears).
class RectPacker {
  public:
    explicit RectPacker(int size);
    /// A free place for `width` x `height`, or nothing when it does not fit any more.
    std::optional<PixelRect> Insert(int width, int height);
    [[nodiscard]] int size() const { return size_; }
    /// Pixels handed out so far.
    [[nodiscard]] long long usedArea() const { return usedArea_; }

  private:
    struct Segment {
        int x, y, width;  // a run of the skyline at height y
    };
    [[nodiscard]] std::optional<int> FitAt(std::size_t index, int width, int height) const;

    int size_;
    long long usedArea_ = 0;
    std::vector<Segment> skyline_;
};

}  // namespace engine::ui
