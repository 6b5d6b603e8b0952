#include "app/idle_pacing.hpp"

#include <algorithm>
#include <array>
#include <string_view>

#include "engine/core/animator.hpp"
#include "engine/core/runtime.hpp"
#include "engine/input/input.hpp"
#include "engine/platform/window_backend.hpp"
#include "engine/render/renderer.hpp"
#include "engine/ui/tween.hpp"
#include "ui/ui_manager.hpp"
#include "ui/view_base.hpp"

namespace apex {
namespace {

// The footer's three screens: menus a player may leave standing for minutes.
constexpr std::array<ViewName, 3> kIdleViews = {Views::Race, Views::Shop, Views::Tuning};

bool OnIdleView() {
    if (!UIManager::HasInstance())
        return false;
    const ViewBase* view = UIManager::instance()->GetCurrentView();
    return view && std::any_of(kIdleViews.begin(), kIdleViews.end(),
                               [&](ViewName idle) { return idle.value() == view->node().name(); });
}

bool InputHeld(const engine::Runtime& runtime) {
    const auto* input = runtime.service<engine::InputState>();
    if (!input)
        return false;
    if (!input->touches().empty())
        return true;
    for (int button = 0; button < engine::InputState::kMouseButtons; ++button) {
        if (input->MouseButton(button))
            return true;
    }
    return false;
}

// What plays among the components: once-only tweens and animations make the frame busy.
Motion PlayingMotion(engine::Runtime& runtime) {
    Motion motion = Motion::Still;
    runtime.objects().ForEach([&motion](engine::Component& component) {
        if (motion == Motion::Busy || !component.isActiveAndEnabled())
            return;
        if (const auto* tween = dynamic_cast<const engine::ui::Tweener*>(&component)) {
            motion =
                tween->style == engine::ui::Tweener::Style::Once ? Motion::Busy : Motion::Ambient;
        } else if (const auto* animator = dynamic_cast<const engine::Animator*>(&component)) {
            if (animator->IsPlaying())
                motion = Motion::Busy;
        }
    });
    return motion;
}

// While the window idles, a frame whose 3D views did not change shows them as last drawn.
void ReuseStillPicture(engine::Runtime& runtime, bool reuse) {
    if (engine::Renderer* renderer = engine::Renderer::Of(runtime))
        renderer->reuseStillPicture = reuse;
}

}  // namespace

double IdlePacing::Next(double now, Motion motion, bool background) {
    if (motion == Motion::Busy || !lastBusy_)
        lastBusy_ = now;
    if (motion == Motion::Busy)
        return 0.0;
    const bool quiet = now - *lastBusy_ >= kQuietAfter;
    if (background || (quiet && motion == Motion::Still))
        return kStillFrameSeconds;
    return quiet ? kAmbientFrameSeconds : 0.0;
}

Motion GameMotion(engine::Runtime& runtime) {
    if (!OnIdleView() || InputHeld(runtime))
        return Motion::Busy;
    return PlayingMotion(runtime);
}

bool IdleWindow::PumpEvents(engine::Runtime& runtime) {
    const bool running = display_.PumpEvents(runtime);
    // What a touch or a key changes (a paint, a light) is drawn in this very frame.
    if (display_.hadEvents())
        ReuseStillPicture(runtime, false);
    return running;
}

double IdleWindow::NextFrameSeconds() {
    return display_.NextFrameSeconds();
}

void IdleWindow::Present(engine::Runtime& runtime) {
    const double now = static_cast<double>(runtime.timeState().realtimeMicros) / 1e6;
    Motion motion = display_.hadEvents() ? Motion::Busy : GameMotion(runtime);
    // Whatever moved the picture (a turntable, a countdown), it moves: not still.
    const engine::Renderer* renderer = engine::Renderer::Of(runtime);
    if (motion == Motion::Still && renderer && renderer->pictureChanged())
        motion = Motion::Ambient;
    const double frameSeconds = pacing_.Next(now, motion, display_.inBackground());
    display_.SetMinimumFrameSeconds(frameSeconds);
    ReuseStillPicture(runtime, frameSeconds > 0.0);
    display_.Present(runtime);
    startTrace_.NoteShown(runtime);
}

}  // namespace apex
