#pragma once

#include <cstdint>
#include <optional>

#include "app/start_trace.hpp"
#include "engine/platform/application.hpp"
#include "engine/platform/window_backend.hpp"

namespace engine {
class Runtime;
}  // namespace engine

namespace apex {

/// How much the game's picture moves this frame, for pacing the window.
enum class Motion : std::uint8_t {
    Busy,     ///< needs the full frame rate: a race, a screen or popup opening, a held touch
    Ambient,  ///< only endless loops play (a pulsing button, a turning car)
    Still,    ///< nothing plays at all
};

/// Lets a window that shows a still menu draw fewer frames. Once nothing has been busy for
/// `kQuietAfter` seconds, frames last at least `kAmbientFrameSeconds` while endless loops play
/// (they stay smooth) and `kStillFrameSeconds` while nothing moves; a window in the background
/// (focus lost, minimised) needs no more than the still rate either. The first busy frame
/// (a touch, a key, a popup sliding in) brings the full rate back, and the window's wait ends
/// at the first event, so the idle rate never delays a touch.
class IdlePacing {
  public:
    static constexpr double kQuietAfter = 3.0;                  ///< seconds of real time
    static constexpr double kAmbientFrameSeconds = 1.0 / 30.0;  ///< 30 frames a second
    static constexpr double kStillFrameSeconds = 1.0 / 10.0;    ///< 10 frames a second

    /// The least length of the frame that ended at `now` (seconds of real time) and the ones
    /// after it; 0 leaves the frame cap alone.
    [[nodiscard]] double Next(double now, Motion motion, bool background);

  private:
    std::optional<double> lastBusy_;  // the first frame counts as busy
};

/// How the running game moves this frame: busy on any screen but the lobby, shop and tuning
/// (a race, its result, the intro), while a finger or mouse button is held, while a tween
/// plays once (a screen or popup opening, a car sliding in) or an animation such as the scene
/// fade runs; ambient while only endless tweens play; still otherwise.
[[nodiscard]] Motion GameMotion(engine::Runtime& runtime);

/// A game window whose frames slow down as IdlePacing says; any event counts as busy, and a
/// picture that changed from the last frame as ambient at least (it moves, whatever moves it,
/// tween or not). While it
/// idles, the renderer also shows its kept 3D picture again whenever the 3D views did not
/// change (Renderer::reuseStillPicture), so a pulsing button costs an interface redraw only.
class IdleWindow final : public engine::PlatformBackend {
  public:
    explicit IdleWindow(engine::WindowBackend& display) : display_(display) {}
    bool PumpEvents(engine::Runtime& runtime) override;
    double NextFrameSeconds() override;
    void Present(engine::Runtime& runtime) override;

  private:
    engine::WindowBackend& display_;
    IdlePacing pacing_;
    StartTrace startTrace_;
};

}  // namespace apex
