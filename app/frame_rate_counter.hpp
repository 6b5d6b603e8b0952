#pragma once

#include <string>

#include "engine/core/component.hpp"

namespace engine::ui {
class Label;
}

namespace apex {

/// The desktop's frame-rate display (--fps, or the stored desktop setting): "60 fps" in small
/// type on a dark tab in the bottom-left corner, clear of the header's buttons, over every
/// screen and the scene fade. Counted over windows of `kWindowSeconds` of real time, so the
/// figure is steady enough to read and is the rate the window really shows.
class FrameRateCounter final : public engine::Component {
  public:
    static constexpr float kWindowSeconds = 0.5f;

    /// Frames per second over the last full window; 0 before the first one ends.
    [[nodiscard]] int framesPerSecond() const { return framesPerSecond_; }
    /// "60 fps", or "-- fps" before the first window ends.
    [[nodiscard]] std::string Text() const;

    void Update() override;

  private:
    void KeepOnTop();

    engine::Ref<engine::ui::Label> label_;
    int frames_ = 0;
    float elapsed_ = 0.0f;  // real seconds in the current window
    int framesPerSecond_ = 0;
};

/// Puts the counter on an interface root of its own that lives for the whole run; needs the
/// game interface installed.
FrameRateCounter& InstallFrameRateCounter();

}  // namespace apex
