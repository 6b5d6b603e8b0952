/*
 * Runs the frame loop over a runtime and a platform backend, and records the links the game opens.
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

int Application::Run(int maxFrames) {
    AppServices* services = runtime_.service<AppServices>();
    int frames = 0;
    while (maxFrames < 0 || frames < maxFrames) {
        if (!backend_.PumpEvents(runtime_))
            break;
        // Checked before the frame, so a quit requested inside a frame still lets that frame be
        // presented and counted.
        if (services && services->quitRequested())
            break;
        runtime_.Frame(backend_.NextFrameSeconds());
        backend_.Present(runtime_);
        ++frames;
    }
    return frames;
}

}  // namespace engine
