/*
 * Ties a web page's canvas to the Runtime. Page callbacks turn touches, mouse and keys into input
 * events and report size, visibility and focus, while the browser's animation frames drive the
 * frame function. The callbacks share one Impl, reached through their user data pointer. Open has
 * to succeed before StartFrames, because it sets the pointers the callbacks use without checking.
 * An event callback also leaves a mark that lets the next animation frame run early, and
 * PumpEvents then turns that mark into hadEvents.
 */
#include "engine/platform/browser_backend.hpp"

#include <GLES3/gl3.h>
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/runtime.hpp"
#include "engine/input/input.hpp"
#include "engine/platform/primary_touch.hpp"
#include "engine/render/gl/gl_backend.hpp"
#include "engine/render/renderer.hpp"

namespace engine {
namespace {

using Type = InputEvent::Type;

constexpr const char* kCanvas = "#canvas";

// The GPU's own name, which a browser's GL_RENDERER hides behind "WebKit WebGL": it tells a
// software rasteriser (headless Chromium's SwiftShader) from a GPU. Empty where the browser
// does not say (Firefox names the device in GL_RENDERER itself).
std::string DeviceName(EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context) {
    constexpr GLenum kUnmaskedRenderer = 0x9246;  // UNMASKED_RENDERER_WEBGL
    // The name can only be queried once the extension is enabled on this context.
    if (!emscripten_webgl_enable_extension(context, "WEBGL_debug_renderer_info"))
        return {};
    const auto* name = reinterpret_cast<const char*>(glGetString(kUnmaskedRenderer));
    // A null result becomes an empty string, since building a std::string from null is undefined.
    return name ? name : "";
}

// The shortest frame the cap allows, in seconds; 0 adds no wait of its own, so each animation
// frame may run.
double CapSeconds(FrameCap cap) {
    switch (cap) {
        case FrameCap::Fps30:
            return 1.0 / 30.0;
        case FrameCap::Fps60:
        case FrameCap::Uncapped:  // the page's frames come at the display's rate at most
            break;
    }
    return 0.0;
}

// The game's key for a page key (KeyboardEvent.key); none for keys it ignores. The same
// choices as the desktop's bindings: Enter presses the focused button, Escape is the back key.
std::optional<Key> KeyFor(std::string_view key) {
    struct Row {
        std::string_view name;
        Key key;
    };
    // Names match exactly, case included: "b" gives Key::B, while "B" gives none. Two names may
    // share one key, as Escape and GoBack do.
    static constexpr Row kRows[] = {
        {"Escape", Key::Escape},
        {"GoBack", Key::Escape},
        {" ", Key::Space},
        {"Enter", Key::Submit},
        {"Backspace", Key::Backspace},
        {"Tab", Key::Tab},
        {"ArrowLeft", Key::Left},
        {"ArrowRight", Key::Right},
        {"ArrowUp", Key::Up},
        {"ArrowDown", Key::Down},
        {"F1", Key::F1},
        {"b", Key::B},
        {"r", Key::R},
    };
    for (const Row& row : kRows) {
        if (row.name == key)
            return row.key;
    }
    return std::nullopt;
}

}  // namespace

// The page's callbacks hold this object's raw address, so it lives behind a unique_ptr and does
// not move.
struct BrowserBackend::Impl {
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = 0;
    // These three stay null until Open has a working GL backend; the destructor reads a null
    // runtime as nothing installed.
    Runtime* runtime = nullptr;
    InputState* input = nullptr;
    Renderer* renderer = nullptr;
    PrimaryTouch touch;
    bool hidden = false;
    bool blurred = false;
    bool paused = false;
    bool hadEvents = false;
    // Collects events for the coming frame, while hadEvents keeps the answer for the frame already
    // pumped.
    bool eventsSinceFrame = false;
    FrameCap frameCap = FrameCap::Fps60;
    double minimumFrameSeconds = 0.0;
    double lastFrameMs = 0.0;  // when the last frame ran (page clock)
    // Moves only in NextFrameSeconds, so the time of skipped animation frames is counted in the
    // next frame that runs.
    double lastCounterMs = 0.0;
    double pixelRatio = 1.0;
    std::function<bool()> frame;

    // Sizes the canvas in device pixels and tells the renderer: 400 by 300 CSS pixels at ratio 2
    // become 800 by 600. Both sides are at least 1, so a collapsed canvas still has a valid size,
    // and a ratio below 1 counts as 1.
    void UpdateSize() {
        double cssWidth = 1.0, cssHeight = 1.0;
        emscripten_get_element_css_size(kCanvas, &cssWidth, &cssHeight);
        pixelRatio = std::max(1.0, emscripten_get_device_pixel_ratio());
        const int width = std::max(1, static_cast<int>(std::lround(cssWidth * pixelRatio)));
        const int height = std::max(1, static_cast<int>(std::lround(cssHeight * pixelRatio)));
        emscripten_set_canvas_element_size(kCanvas, width, height);
        renderer->SetScreenSize(width, height);
    }
    // Uses the ratio UpdateSize stored, so input and picture share one scale: at ratio 2, CSS
    // point (100, 50) becomes (200, 100).
    Vector2 FromCss(long x, long y) const {
        return {static_cast<float>(static_cast<double>(x) * pixelRatio),
                static_cast<float>(static_cast<double>(y) * pixelRatio)};
    }
    // Hidden or unfocused, the page is in the background; either way back, it is not.
    void UpdatePause() {
        const bool value = hidden || blurred;
        // Leaving a tab can bring both a blur and a visibility change; the game hears of the first
        // only. Coming back needs both flags cleared.
        if (paused == value)
            return;
        paused = value;
        // A key or finger lifted while the page is away may go unreported and would seem held on
        // return, so input is cleared before the game hears of the pause.
        if (paused) {
            input->ReleaseAll();
            touch.Reset();
        }
        runtime->SendApplicationPause(paused);
    }
    void Touches(int eventType, const EmscriptenTouchEvent& event) {
        for (int i = 0; i < event.numTouches; ++i) {
            const EmscriptenTouchPoint& point = event.touches[i];
            // The event also lists fingers that merely rest on the screen; only changed ones are
            // news.
            if (!point.isChanged)
                continue;
            const Vector2 position = FromCss(point.targetX, point.targetY);
            // The game sees its one finger as id 0, whatever the browser numbers it.
            switch (eventType) {
                case EMSCRIPTEN_EVENT_TOUCHSTART:
                    // PrimaryTouch decides whether this finger counts, and one it turns down
                    // pushes nothing. Key::Escape merely fills the key slot of a pointer event; no
                    // key was pressed.
                    if (touch.Down(point.identifier))
                        input->Push({Type::TouchDown, 0, Key::Escape, position});
                    break;
                case EMSCRIPTEN_EVENT_TOUCHMOVE:
                    if (touch.Moves(point.identifier))
                        input->Push({Type::TouchMove, 0, Key::Escape, position});
                    break;
                case EMSCRIPTEN_EVENT_TOUCHEND:
                    if (touch.Up(point.identifier))
                        input->Push({Type::TouchUp, 0, Key::Escape, position});
                    break;
                default:  // cancelled: the browser took the finger (a system gesture)
                    if (touch.Up(point.identifier))
                        input->Push({Type::TouchCancel, 0, Key::Escape, position});
                    break;
            }
        }
    }
    void Mouse(int eventType, const EmscriptenMouseEvent& event) {
        const Vector2 position = FromCss(event.targetX, event.targetY);
        if (eventType == EMSCRIPTEN_EVENT_MOUSEMOVE) {
            input->Push({Type::MouseMove, 0, Key::Escape, position});
            return;
        }
        // Buttons 0 to 2 (left, middle, right) reach the game; higher ones such as back and
        // forward are dropped.
        if (event.button > 2)
            return;
        input->Push({eventType == EMSCRIPTEN_EVENT_MOUSEDOWN ? Type::MouseDown : Type::MouseUp,
                     event.button, Key::Escape, position});
    }
    bool KeyEvent(int eventType, const EmscriptenKeyboardEvent& event) {
        const std::optional<Key> key = KeyFor(event.key);
        if (!key)
            return false;  // the browser keeps its own keys
        // A held key repeats its keydown. The repeat is not pushed, but the key still counts as
        // taken, so holding an arrow does not scroll the page.
        if (!event.repeat)
            input->Push(
                {eventType == EMSCRIPTEN_EVENT_KEYDOWN ? Type::KeyDown : Type::KeyUp, 0, *key, {}});
        return true;
    }
    void Noted() { eventsSinceFrame = true; }

    static EM_BOOL OnTouch(int eventType, const EmscriptenTouchEvent* event, void* data) {
        auto& d = *static_cast<Impl*>(data);
        d.Noted();
        d.Touches(eventType, *event);
        return EM_TRUE;  // no scrolling, zooming or mouse events made up from the touch
    }
    static EM_BOOL OnMouse(int eventType, const EmscriptenMouseEvent* event, void* data) {
        auto& d = *static_cast<Impl*>(data);
        d.Noted();
        d.Mouse(eventType, *event);
        // Keeps the browser from its own mouse actions, such as starting a text selection.
        return EM_TRUE;
    }
    static EM_BOOL OnKey(int eventType, const EmscriptenKeyboardEvent* event, void* data) {
        auto& d = *static_cast<Impl*>(data);
        d.Noted();
        return d.KeyEvent(eventType, *event) ? EM_TRUE : EM_FALSE;
    }
    static EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* event, void* data) {
        auto& d = *static_cast<Impl*>(data);
        d.Noted();
        d.hidden = event->hidden;
        d.UpdatePause();
        return EM_FALSE;
    }
    static EM_BOOL OnFocus(int eventType, const EmscriptenFocusEvent*, void* data) {
        auto& d = *static_cast<Impl*>(data);
        d.Noted();
        // Registered for blur and focus alone, so anything but a blur means the focus is back.
        d.blurred = eventType == EMSCRIPTEN_EVENT_BLUR;
        d.UpdatePause();
        return EM_FALSE;
    }
    static EM_BOOL OnResize(int, const EmscriptenUiEvent*, void* data) {
        auto& d = *static_cast<Impl*>(data);
        d.Noted();
        d.UpdateSize();
        return EM_FALSE;
    }
    static void OnAnimationFrame(void* data) {
        auto& d = *static_cast<Impl*>(data);
        const double now = emscripten_get_now();
        // The longer wait wins: Fps30 with a minimum of 0.5 s gives 500 ms. With Fps30 alone on a
        // 60 Hz display, 16.7 ms after a frame 17.7 is below 33.3 and the call is skipped; the
        // next one runs.
        const double wanted = std::max(CapSeconds(d.frameCap), d.minimumFrameSeconds) * 1000.0;
        // Within a millisecond of the wanted length counts as there (animation frames jitter).
        if (!d.eventsSinceFrame && now - d.lastFrameMs + 1.0 < wanted)
            return;
        // Taken before the frame runs, so the frame's own work counts towards the next wait.
        d.lastFrameMs = now;
        if (!d.frame())
            emscripten_cancel_main_loop();
    }

    // Call only once runtime, input and renderer are set, as the handlers use them unchecked.
    void Listen() {
        void* self = this;
        emscripten_set_touchstart_callback(kCanvas, self, EM_TRUE, &OnTouch);
        emscripten_set_touchmove_callback(kCanvas, self, EM_TRUE, &OnTouch);
        emscripten_set_touchend_callback(kCanvas, self, EM_TRUE, &OnTouch);
        emscripten_set_touchcancel_callback(kCanvas, self, EM_TRUE, &OnTouch);
        emscripten_set_mousedown_callback(kCanvas, self, EM_TRUE, &OnMouse);
        emscripten_set_mouseup_callback(kCanvas, self, EM_TRUE, &OnMouse);
        emscripten_set_mousemove_callback(kCanvas, self, EM_TRUE, &OnMouse);
        // Keys are heard on the window, because a canvas gets key events only while it has the
        // focus itself.
        emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, self, EM_TRUE, &OnKey);
        emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, self, EM_TRUE, &OnKey);
        emscripten_set_visibilitychange_callback(self, EM_TRUE, &OnVisibility);
        emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, self, EM_TRUE, &OnFocus);
        emscripten_set_focus_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, self, EM_TRUE, &OnFocus);
        emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, self, EM_TRUE, &OnResize);
    }
};

BrowserBackend::BrowserBackend() : impl_(std::make_unique<Impl>()) {}

BrowserBackend::~BrowserBackend() {
    if (impl_->runtime) {
        // The backend's GL objects belong to the context, so the renderer lets go of it before the
        // context is destroyed. The lookup allows for a renderer service that is not there.
        if (Renderer* renderer = impl_->runtime->service<Renderer>())
            renderer->SetBackend(nullptr);
    }
    if (impl_->context)
        emscripten_webgl_destroy_context(impl_->context);
}

bool BrowserBackend::Open(Runtime& runtime, const WindowOptions& options, std::string& error) {
    Impl& d = *impl_;
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    attributes.alpha = EM_FALSE;
    attributes.depth = EM_TRUE;
    attributes.stencil = EM_FALSE;
    // WebGL can neither resolve the renderer's multisampled target into the canvas (their formats
    // differ) nor copy a picture into a multisampled canvas: the renderer smooths its views in a
    // picture of its own and copies that into a plain canvas.
    attributes.antialias = EM_FALSE;
    attributes.powerPreference = EM_WEBGL_POWER_PREFERENCE_HIGH_PERFORMANCE;
    d.context = emscripten_webgl_create_context(kCanvas, &attributes);
    // Emscripten reports failure as zero or a negative code, so only a positive handle is a
    // context.
    if (d.context <= 0) {
        error = "this browser has no WebGL 2";
        return false;
    }
    // GL calls act on the current context, so this comes before the device name is read and the
    // backend made.
    emscripten_webgl_make_context_current(d.context);
    std::unique_ptr<RenderBackend> gl =
        CreateGlBackend(&error, ScreenMultisampling::ThroughPicture, DeviceName(d.context));
    // CreateGlBackend was handed `error` for the reason; the context is left to the destructor.
    if (!gl)
        return false;
    d.runtime = &runtime;
    d.renderer = &InstallRenderer(runtime, std::move(gl));
    d.input = &InstallInput(runtime);
    d.frameCap = options.frameCap;
    // Needs the renderer set above, and runs before Listen so that the first touch is already
    // scaled by the real pixel ratio.
    d.UpdateSize();
    d.Listen();
    // The visibility callback reports changes only, so a page opened in a hidden tab has to be
    // asked once. It then pauses at once, while a visible page sends nothing.
    d.hidden = emscripten_run_script_int("document.hidden ? 1 : 0") != 0;
    d.UpdatePause();
    // AppServices must be in the runtime before Open to get this opener.
    if (AppServices* services = runtime.service<AppServices>()) {
        services->urlOpener = [](const std::string& url) {
            // The link is handed over as data, never as script text.
            EM_ASM({ window.open(UTF8ToString($0), "_blank", "noopener"); }, url.c_str());
        };
    }
    // Both clocks start here, so the time spent opening is not part of the first frame.
    d.lastCounterMs = d.lastFrameMs = emscripten_get_now();
    return true;
}

bool BrowserBackend::PumpEvents(Runtime&) {
    // Reads and clears the mark in one step; while it stayed set, OnAnimationFrame would skip its
    // wait.
    impl_->hadEvents = std::exchange(impl_->eventsSinceFrame, false);
    return true;
}

// Measures from the previous call, so 1016 after 1000 ms gives 0.016. Call it once a frame: a
// second call takes time away from the next.
double BrowserBackend::NextFrameSeconds() {
    const double now = emscripten_get_now();
    const double seconds = (now - impl_->lastCounterMs) / 1000.0;
    impl_->lastCounterMs = now;
    return seconds;
}

void BrowserBackend::StartFrames(std::function<bool()> frame) {
    // Stored before the loop starts, since OnAnimationFrame calls it without a check.
    impl_->frame = std::move(frame);
    // A rate of 0 selects the browser's animation frames, and EM_FALSE lets this call return to
    // its caller instead of unwinding the stack.
    emscripten_set_main_loop_arg(&Impl::OnAnimationFrame, impl_.get(), 0, EM_FALSE);
}

void BrowserBackend::SetFullscreen(bool fullscreen) {
    if (fullscreen) {
        EmscriptenFullscreenStrategy strategy{};
        strategy.scaleMode = EMSCRIPTEN_FULLSCREEN_SCALE_STRETCH;
        strategy.canvasResolutionScaleMode = EMSCRIPTEN_FULLSCREEN_CANVAS_SCALE_HIDEF;
        strategy.filteringMode = EMSCRIPTEN_FULLSCREEN_FILTERING_DEFAULT;
        // EM_TRUE lets a request made outside an input handler wait for the player's next press,
        // as browsers grant full screen only then.
        emscripten_request_fullscreen_strategy(kCanvas, EM_TRUE, &strategy);
    } else {
        emscripten_exit_fullscreen();
    }
}

bool BrowserBackend::fullscreen() const {
    EmscriptenFullscreenChangeEvent status{};
    // A failed query counts as not being in full screen.
    return emscripten_get_fullscreen_status(&status) == EMSCRIPTEN_RESULT_SUCCESS &&
           status.isFullscreen;
}

WindowSize BrowserBackend::windowSize() const {
    double width = 0.0, height = 0.0;
    emscripten_get_element_css_size(kCanvas, &width, &height);
    // Not the unit of pointer events: at ratio 2 a canvas 400 wide here has input positions up to
    // 800.
    return {static_cast<int>(std::lround(width)), static_cast<int>(std::lround(height))};
}

void BrowserBackend::SetFrameCap(FrameCap cap) {
    impl_->frameCap = cap;
}

void BrowserBackend::SetMinimumFrameSeconds(double seconds) {
    // A negative length becomes 0, which leaves the frame cap alone in charge.
    impl_->minimumFrameSeconds = std::max(0.0, seconds);
}

bool BrowserBackend::hadEvents() const {
    return impl_->hadEvents;
}

bool BrowserBackend::inBackground() const {
    return impl_->paused;
}

void BrowserBackend::RequestScreenshot(std::string, int) {}

BrowserBackend* InstallBrowserBackend(Runtime& runtime, const WindowOptions& options,
                                      std::string& error) {
    // The runtime owns the backend, which stays in it as a service even when Open fails and null
    // is returned.
    BrowserBackend& backend = runtime.AddService<BrowserBackend>();
    return backend.Open(runtime, options, error) ? &backend : nullptr;
}

void ShowStartError(const std::string& message) {
    // The page must define Module.apexShowError. The text is copied during the call, so `message`
    // need not outlive it.
    EM_ASM({ Module.apexShowError(UTF8ToString($0)); }, message.c_str());
}

}  // namespace engine
