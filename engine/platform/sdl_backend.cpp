/*
 * Runs the game in an SDL2 window: opens it with its GL context, turns SDL events into engine
 * input, measures frame time, and swaps and paces the frames. Open has to succeed before frames
 * are pumped or presented, since they use the window, renderer and input it sets up. PumpEvents
 * stamps the start of a frame and Present waits from that stamp, so the two belong together, once
 * a frame. The handlers in Impl share one state: keys, buttons, mouse and fingers all end in the
 * same InputState, while window and app events drive one pause flag.
 */
#include "engine/platform/sdl_backend.hpp"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <map>
#include <string_view>

#include "engine/core/log.hpp"
#include "engine/core/runtime.hpp"
#include "engine/input/input.hpp"
#include "engine/platform/sdl_bindings.hpp"
#include "engine/render/gl/gl_backend.hpp"
#include "engine/render/renderer.hpp"

namespace engine {
namespace {

using Type = InputEvent::Type;

// The largest size of `wanted`'s shape that fits the first display's usable area (less its
// panels and, once the window has them, its borders); `wanted` itself when it fits or the
// display cannot be asked. A window saved on a larger screen then opens whole.
WindowSize FitToDisplay(WindowSize wanted, int borderWidth = 0, int borderHeight = 0) {
    SDL_Rect usable;
    // The query needs SDL's video part running, so Open calls this only after SDL_Init.
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0)
        return wanted;
    const int roomWide = usable.w - borderWidth, roomHigh = usable.h - borderHeight;
    if (wanted.width <= roomWide && wanted.height <= roomHigh)
        return wanted;
    // The tighter side sets the scale for both, which keeps the shape: 1000x2000 in a room of
    // 1920x1000 gives min(1.92, 0.5), so 500x1000. Only a size that is too large gets here, so the
    // scale stays below 1.
    const double scale = std::min(static_cast<double>(roomWide) / wanted.width,
                                  static_cast<double>(roomHigh) / wanted.height);
    return {static_cast<int>(wanted.width * scale), static_cast<int>(wanted.height * scale)};
}

// The shortest time a frame may last under the cap; 0 means no limit, and Present then skips its
// wait.
double CapSeconds(FrameCap cap) {
    switch (cap) {
        case FrameCap::Fps30:
            return 1.0 / 30.0;
        case FrameCap::Fps60:
            return 1.0 / 60.0;
        case FrameCap::Uncapped:
            break;
    }
    return 0.0;
}

}  // namespace

struct SdlBackend::Impl {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    bool sdlStarted = false;
    // Stays null until Open has a working GL backend; the destructor reads it to know whether
    // there may be a renderer to detach.
    Runtime* runtime = nullptr;
    InputState* input = nullptr;
    Renderer* renderer = nullptr;
    std::map<SDL_FingerID, int> fingers;  // SDL's ids -> small stable ids
    // Keyed by joystick instance id, because that is what SDL's removal event carries. The opened
    // handles are closed here, on removal or in the destructor.
    std::map<SDL_JoystickID, SDL_GameController*> controllers;
    sdl::StickArrows stick;
    bool paused = false;
    bool vsync = true;
    bool offscreen = false;      // hidden window or no display: nothing paces the swaps
    GLsync lastFrame = nullptr;  // offscreen: the fence after the last presented frame
    FrameCap frameCap = FrameCap::Fps60;
    double minimumFrameSeconds = 0.0;
    bool hadEvents = false;
    // Two separate clocks: lastCounter runs from one NextFrameSeconds to the next and gives the
    // frame time, while frameStart is set by PumpEvents and tells Present how much of the frame is
    // spent.
    Uint64 lastCounter = 0;
    Uint64 frameStart = 0;
    int drawableWidth = 1, drawableHeight = 1;
    float pointScaleX = 1.0f, pointScaleY = 1.0f;  // window points -> drawable pixels

    // Waits for the fence of the previous frame, then sets one behind the frame just swapped, so
    // the CPU gets at most about one frame ahead. The flush bit makes sure the fence reaches the
    // GPU, and the one-second limit (in nanoseconds) keeps a stuck driver from blocking for good.
    void BoundFramesInFlight() {
        if (lastFrame) {
            constexpr GLuint64 kSecond = 1'000'000'000;
            glClientWaitSync(lastFrame, GL_SYNC_FLUSH_COMMANDS_BIT, kSecond);
            glDeleteSync(lastFrame);
        }
        lastFrame = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    }

    // Needs the window and the renderer. On a high-DPI screen a window 800 points wide may have
    // 1600 pixels: the scale is then 2, and FromPoints turns a mouse x of 100 into 200. The floor
    // of 1 avoids a division by zero.
    void UpdateSize() {
        int pointsWide = 1, pointsHigh = 1;
        SDL_GetWindowSize(window, &pointsWide, &pointsHigh);
        SDL_GL_GetDrawableSize(window, &drawableWidth, &drawableHeight);
        pointScaleX =
            static_cast<float>(drawableWidth) / static_cast<float>(std::max(1, pointsWide));
        pointScaleY =
            static_cast<float>(drawableHeight) / static_cast<float>(std::max(1, pointsHigh));
        renderer->SetScreenSize(drawableWidth, drawableHeight);
    }
    Vector2 FromPoints(int x, int y) const {
        return {static_cast<float>(x) * pointScaleX, static_cast<float>(y) * pointScaleY};
    }
    // Minimising can bring both a minimised and a focus-lost event, so a repeated value is dropped
    // and the game hears of each change once. Held keys are released before the game is told, as
    // their key-ups may go to another window.
    void SetPaused(bool value) {
        if (paused == value)
            return;
        paused = value;
        if (paused)
            input->ReleaseAll();
        runtime->SendApplicationPause(paused);
    }
    // SDL sets the interval on the current GL context, so this has to run after the context is
    // made. An Uncapped frame cap overrides the vsync wish; both setters come through here so that
    // either change is weighed against the other.
    void ApplySwapInterval() {
        const bool wantVsync = vsync && frameCap != FrameCap::Uncapped;
        // Adaptive vsync where the driver has it, plain vsync otherwise.
        if (!wantVsync || SDL_GL_SetSwapInterval(-1) != 0)
            SDL_GL_SetSwapInterval(wantVsync ? 1 : 0);
    }
    // The two checks are independent: F11 switches fullscreen on the press alone, and its key
    // still reaches the game on both press and release.
    void Bound(const sdl::Binding& binding, bool pressed, SdlBackend& backend) {
        if (binding.action == sdl::Binding::Action::ToggleFullscreen && pressed)
            backend.SetFullscreen(!backend.fullscreen());
        if (binding.key)
            input->Push({pressed ? Type::KeyDown : Type::KeyUp, 0, *binding.key, {}});
    }
    // Gives a known finger its id, and a new one only when `create` is set; otherwise -1. With ids
    // 0, 1 and 2 held, lifting 1 frees it, and the next finger down gets 1 again.
    int FingerId(SDL_FingerID id, bool create) {
        const auto it = fingers.find(id);
        if (it != fingers.end())
            return it->second;
        if (!create)
            return -1;
        int next = 0;  // the smallest id no finger holds
        while (std::any_of(fingers.begin(), fingers.end(),
                           [next](const auto& entry) { return entry.second == next; }))
            ++next;
        fingers.emplace(id, next);
        return next;
    }
    void Finger(const SDL_TouchFingerEvent& event) {
        // SDL gives touch positions as fractions of the window, so they scale by the drawable size
        // directly: 0.5 across 1600 pixels is 800.
        const Vector2 position{event.x * static_cast<float>(drawableWidth),
                               event.y * static_cast<float>(drawableHeight)};
        const int id = FingerId(event.fingerId, event.type == SDL_FINGERDOWN);
        // A move or lift of a finger whose down was not seen has no id and is dropped.
        if (id < 0)
            return;
        if (event.type == SDL_FINGERDOWN) {
            input->Push({Type::TouchDown, id, Key::Escape, position});
        } else if (event.type == SDL_FINGERMOTION) {
            input->Push({Type::TouchMove, id, Key::Escape, position});
        } else {
            input->Push({Type::TouchUp, id, Key::Escape, position});
            // The id is freed only on the lift, so it stays the same for the whole touch.
            fingers.erase(event.fingerId);
        }
    }
    static int MouseButton(Uint8 button) {
        switch (button) {
            case SDL_BUTTON_LEFT:
                return 0;
            case SDL_BUTTON_RIGHT:
                return 1;
            case SDL_BUTTON_MIDDLE:
                return 2;
            default:
                return -1;
        }
    }
    // A controller plugged in mid-game plays at once (SDL reports one already connected at
    // start-up the same way).
    void AddController(int deviceIndex) {
        // The event brings a device index, which is good only for opening; the instance id is
        // asked of the opened pad. A pad that cannot be opened is left out of the map.
        if (SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex))
            controllers[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad))] = pad;
    }
    // Unplugged, its held buttons can never come up: they are released, and the game hears of
    // it (a race pauses as when the window loses focus).
    void RemoveController(SDL_JoystickID id) {
        const auto it = controllers.find(id);
        // A device that was not opened as a controller has nothing to close and releases no input.
        if (it == controllers.end())
            return;
        SDL_GameControllerClose(it->second);
        controllers.erase(it);
        input->ReleaseAll();
        input->NoteControllerRemoved();
    }
    void Window(const SDL_WindowEvent& event) {
        switch (event.event) {
            // One resize may raise both events. UpdateSize reads the sizes afresh, so running it
            // twice changes nothing.
            case SDL_WINDOWEVENT_SIZE_CHANGED:
            case SDL_WINDOWEVENT_RESIZED:
                UpdateSize();
                break;
            case SDL_WINDOWEVENT_MINIMIZED:
            case SDL_WINDOWEVENT_FOCUS_LOST:
                SetPaused(true);
                break;
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_FOCUS_GAINED:
                SetPaused(false);
                break;
            default:
                break;
        }
    }
};

SdlBackend::SdlBackend() : impl_(std::make_unique<Impl>()) {}

// Undoes Open from the last step to the first. Each step tests its own handle, so a backend whose
// Open stopped halfway is cleaned up as well.
SdlBackend::~SdlBackend() {
    // A renderer installed before this backend outlives it: it must stop drawing with GL before
    // the context goes. (One installed after is gone already; the runtime no longer lists it.)
    if (impl_->runtime) {
        if (Renderer* renderer = impl_->runtime->service<Renderer>())
            renderer->SetBackend(nullptr);
    }
    for (auto& [id, controller] : impl_->controllers)
        SDL_GameControllerClose(controller);
    // The fence belongs to the context, so it has to go first.
    if (impl_->lastFrame)
        glDeleteSync(impl_->lastFrame);
    if (impl_->context)
        SDL_GL_DeleteContext(impl_->context);
    if (impl_->window)
        SDL_DestroyWindow(impl_->window);
    if (impl_->sdlStarted)
        SDL_Quit();
}

bool SdlBackend::Open(Runtime& runtime, const SdlWindowOptions& options, std::string& error) {
    Impl& d = *impl_;
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER) != 0) {
        error = std::string("no video device: ") + SDL_GetError();
        return false;
    }
    // Set only once SDL_Init has succeeded, so that the destructor pairs it with one SDL_Quit.
    d.sdlStarted = true;
    // SDL reads these attributes when it creates the window and context, so they must come before
    // both. macOS gives a core 3.3 context only with the forward-compatible flag.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    if (options.fullscreen)
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    // A hidden window (tests, pictures) keeps its size: it is never looked at on a display.
    const WindowSize size = options.hidden ? WindowSize{options.width, options.height}
                                           : FitToDisplay({options.width, options.height});
    d.window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                SDL_WINDOWPOS_CENTERED, size.width, size.height, flags);
    if (!d.window) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return false;
    }
    // Border sizes can be asked only once the window exists, so a framed window is fitted a second
    // time. Where the query fails, the first size stands.
    int top = 0, left = 0, bottom = 0, right = 0;
    if (!options.fullscreen && !options.hidden &&
        SDL_GetWindowBordersSize(d.window, &top, &left, &bottom, &right) == 0) {
        const WindowSize framed = FitToDisplay(size, left + right, top + bottom);
        if (framed.width != size.width || framed.height != size.height) {
            SDL_SetWindowSize(d.window, framed.width, framed.height);
            SDL_SetWindowPosition(d.window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
        }
    }
    d.context = SDL_GL_CreateContext(d.window);
    if (!d.context) {
        error = std::string("no OpenGL 3.3 core context: ") + SDL_GetError();
        return false;
    }
    // The new context is already current here, which GL calls need.
    std::unique_ptr<RenderBackend> gl = CreateGlBackend(&error);
    if (!gl)
        return false;
    // From here on the destructor looks for a renderer to detach; the earlier failures return with
    // `runtime` still null.
    d.runtime = &runtime;
    d.renderer = &InstallRenderer(runtime, std::move(gl));
    d.input = &InstallInput(runtime);
    d.vsync = options.vsync;
    d.offscreen = options.hidden || std::string_view(SDL_GetCurrentVideoDriver()) == "offscreen";
    d.frameCap = options.frameCap;
    d.ApplySwapInterval();
    d.UpdateSize();
    // Optional: without AppServices in the runtime, links simply get no opener.
    if (AppServices* services = runtime.service<AppServices>()) {
        services->urlOpener = [](const std::string& url) {
            if (SDL_OpenURL(url.c_str()) != 0)
                Log::Warning("cannot open link " + url + ": " + SDL_GetError());
        };
    }
    // Starts the clock after the slow set-up, so the first frame time does not include it.
    d.lastCounter = d.frameStart = SDL_GetPerformanceCounter();
    return true;
}

bool SdlBackend::PumpEvents(Runtime&) {
    Impl& d = *impl_;
    d.frameStart = SDL_GetPerformanceCounter();
    SDL_Event event;
    bool running = true;
    d.hadEvents = false;
    while (SDL_PollEvent(&event)) {
        d.hadEvents = true;
        switch (event.type) {
            case SDL_QUIT:
                // The loop goes on after a quit, so events queued behind it are still handled
                // before false is returned.
                running = false;
                break;
            case SDL_WINDOWEVENT:
                d.Window(event.window);
                break;
            case SDL_APP_WILLENTERBACKGROUND:
                d.SetPaused(true);
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                d.SetPaused(false);
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                // Auto-repeat is dropped, so a held key gives one KeyDown until it is let go.
                if (event.key.repeat == 0) {
                    if (auto binding = sdl::BindingForKey(event.key.keysym.sym))
                        d.Bound(*binding, event.type == SDL_KEYDOWN, *this);
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                const int button = Impl::MouseButton(event.button.button);
                if (event.button.which == SDL_TOUCH_MOUSEID || button < 0)
                    break;  // a touch already reported as a finger
                d.input->Push({event.type == SDL_MOUSEBUTTONDOWN ? Type::MouseDown : Type::MouseUp,
                               button, Key::Escape, d.FromPoints(event.button.x, event.button.y)});
                break;
            }
            case SDL_MOUSEMOTION:
                // Motion that SDL derives from a finger is skipped, since Finger already pushes it
                // as a touch move.
                if (event.motion.which != SDL_TOUCH_MOUSEID)
                    d.input->Push({Type::MouseMove, 0, Key::Escape,
                                   d.FromPoints(event.motion.x, event.motion.y)});
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP:
                d.Finger(event.tfinger);
                break;
            case SDL_CONTROLLERDEVICEADDED:
                d.AddController(event.cdevice.which);
                break;
            case SDL_CONTROLLERDEVICEREMOVED:
                d.RemoveController(event.cdevice.which);
                break;
            case SDL_CONTROLLERAXISMOTION:
                // An axis reports many values; Move answers only when an arrow key is to go down
                // or up, so the rest push nothing.
                if (auto change = d.stick.Move(
                        static_cast<SDL_GameControllerAxis>(event.caxis.axis), event.caxis.value))
                    d.input->Push(
                        {change->pressed ? Type::KeyDown : Type::KeyUp, 0, change->key, {}});
                break;
            case SDL_CONTROLLERBUTTONDOWN:
            case SDL_CONTROLLERBUTTONUP:
                if (auto binding = sdl::BindingForButton(
                        static_cast<SDL_GameControllerButton>(event.cbutton.button)))
                    d.Bound(*binding, event.type == SDL_CONTROLLERBUTTONDOWN, *this);
                break;
            default:
                break;
        }
    }
    return running;
}

// Each call restarts the interval, so it is meant to be called once per frame. The time includes
// Present's waits.
double SdlBackend::NextFrameSeconds() {
    Impl& d = *impl_;
    const Uint64 now = SDL_GetPerformanceCounter();
    const double seconds = static_cast<double>(now - d.lastCounter) /
                           static_cast<double>(SDL_GetPerformanceFrequency());
    d.lastCounter = now;
    return seconds;
}

void SdlBackend::Present(Runtime&) {
    Impl& d = *impl_;
    // Taken before the swap, because the back buffer's content is undefined after it. A countdown
    // of 1 fires in this Present, 3 in the third.
    if (screenshotCountdown_ > 0 && --screenshotCountdown_ == 0) {
        screenshotOk_ = d.renderer->SaveScreenshot(screenshotPath_);
        screenshotTaken_ = true;
    }
    SDL_GL_SwapWindow(d.window);
    // A swap nobody shows returns at once; without waiting, the driver queues every frame the
    // CPU makes and its memory grows by about a megabyte a frame. One frame stays in flight, so
    // the next one is built while the last is drawn.
    if (d.offscreen)
        d.BoundFramesInFlight();
    // Without vsync (or to hold 30 per second, or to idle) wait out the rest of the frame.
    const double target = std::max(CapSeconds(d.frameCap), d.minimumFrameSeconds);
    // The longer limit wins: a 60 per second cap with a minimum of 0.1 seconds gives 0.1. Time the
    // swap spent waiting counts as spent, so vsync and the cap do not add up.
    if (target > 0.0) {
        const double spent = static_cast<double>(SDL_GetPerformanceCounter() - d.frameStart) /
                             static_cast<double>(SDL_GetPerformanceFrequency());
        // Less than a millisecond left is not worth a wait. With 10 ms spent of 16.67, the 6.67
        // left is cut to 6, so the wait asked for does not exceed the target.
        if (spent + 0.001 < target) {
            const auto milliseconds = static_cast<Uint32>((target - spent) * 1000.0);
            // An idling frame is cut short by input, which the next PumpEvents then reads; a plain
            // cap sleeps its full time.
            if (d.minimumFrameSeconds > 0.0) {
                SDL_WaitEventTimeout(nullptr, static_cast<int>(milliseconds));  // leaves it queued
            } else {
                SDL_Delay(milliseconds);
            }
        }
    }
}

void SdlBackend::SetFullscreen(bool fullscreen) {
    SDL_SetWindowFullscreen(impl_->window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    // Sizes are read again at once, so drawing and mouse positions do not depend on a resize event
    // arriving first.
    impl_->UpdateSize();
}

WindowSize SdlBackend::windowSize() const {
    WindowSize size;
    SDL_GetWindowSize(impl_->window, &size.width, &size.height);
    return size;
}

bool SdlBackend::fullscreen() const {
    // SDL's desktop-fullscreen flag contains the plain fullscreen bit, so either mode counts.
    return (SDL_GetWindowFlags(impl_->window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void SdlBackend::SetFrameCap(FrameCap cap) {
    impl_->frameCap = cap;
    impl_->ApplySwapInterval();
}

void SdlBackend::SetMinimumFrameSeconds(double seconds) {
    // Negative values become 0, which also returns Present to the uninterrupted sleep.
    impl_->minimumFrameSeconds = std::max(0.0, seconds);
}

bool SdlBackend::hadEvents() const {
    return impl_->hadEvents;
}

bool SdlBackend::inBackground() const {
    return impl_->paused;
}

void SdlBackend::SetVsync(bool vsync) {
    impl_->vsync = vsync;
    impl_->ApplySwapInterval();
}

// A new request replaces one still waiting and clears the old result. Counts below 1 become 1,
// since Present ignores a countdown of 0.
void SdlBackend::RequestScreenshot(std::string path, int afterFrames) {
    screenshotPath_ = std::move(path);
    screenshotCountdown_ = std::max(1, afterFrames);
    screenshotTaken_ = screenshotOk_ = false;
}

// When Open fails the backend stays in the runtime as a service, and its destructor frees whatever
// was already made.
SdlBackend* InstallSdlBackend(Runtime& runtime, const SdlWindowOptions& options,
                              std::string& error) {
    SdlBackend& backend = runtime.AddService<SdlBackend>();
    return backend.Open(runtime, options, error) ? &backend : nullptr;
}

}  // namespace engine
