/*
 * Drives the game frame by frame, in the order events, quit check, Runtime frame, present, and
 * records links before passing them on.
 */
#include "engine/platform/application.hpp"

#include "engine/core/log.hpp"
#include "engine/core/runtime.hpp"

namespace engine {

void AppServices::OpenUrl(const std::string& url) {
    openedUrls_.push_back(url);
    if (urlOpener) {
        urlOpener(url);
    } else {
        Log::Info("open link: " + url);
    }
}

bool Application::Frame() {
    if (!backend_.PumpEvents(runtime_))
        return false;
    // Asked after the events, so a Quit() from them or the last frame stops before more game time
    // passes.
    if (const AppServices* services = runtime_.service<AppServices>();
        services && services->quitRequested())
        return false;
    runtime_.Frame(backend_.NextFrameSeconds());
    backend_.Present(runtime_);
    return true;
}

int Application::Run(int maxFrames) {
    int frames = 0;
    while ((maxFrames < 0 || frames < maxFrames) && Frame())
        ++frames;
    return frames;
}

}  // namespace engine
