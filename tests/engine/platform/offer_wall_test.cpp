/*
 * Checks which events an offer wall placement reports, and in what order, for three fill settings.
 * Play sets up a runtime with the local service, records the name of each handler called, runs
 * simulated frames and returns the list.
 */
#include "engine/platform/offer_wall.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

// The event sequence a placement reports when the game shows its content as soon as it is ready.
std::vector<std::string> Play(AdFill fill) {
    Runtime runtime;
    auto& wall = runtime.AddService<OfferWallService, LocalOfferWall>();
    runtime.AddSystem(wall, 10);
    wall.settings().fill = fill;
    std::vector<std::string> heard;
    // Builds a handler that appends its own event name. The list is shared by reference, so it
    // holds the order across the different handlers.
    const auto note = [&heard](const char* name) {
        return [&heard, name](OfferWallPlacement&) { heard.emplace_back(name); };
    };
    const auto error = [&heard](const char* name) {
        return
            [&heard, name](OfferWallPlacement&, const std::string&) { heard.emplace_back(name); };
    };
    OfferWallHandlers handlers;
    handlers.requestSuccess = note("requestSuccess");
    handlers.requestFailure = error("requestFailure");
    // Showing from inside the handler is what leads on to the show and video events; no later call
    // asks for them.
    handlers.contentReady = [&heard](OfferWallPlacement& placement) {
        heard.emplace_back("contentReady");
        placement.ShowContent();
    };
    handlers.contentShow = note("contentShow");
    handlers.contentDismiss = note("contentDismiss");
    handlers.videoStart = note("videoStart");
    handlers.videoError = error("videoError");
    handlers.videoComplete = note("videoComplete");
    wall.SetHandlers(std::move(handlers));
    EXPECT_EQ(wall.CreatePlacement(""), nullptr);
    auto placement = wall.CreatePlacement("ShopVideoReward");
    EXPECT_EQ(placement->GetName(), "ShopVideoReward");
    placement->RequestContent();
    runtime.RunFrames(10, 0.1);
    if (fill == AdFill::Fill) {
        // Ten frames of 0.1 s have passed. If no video is playing, value_or gives -1, which fails
        // the check.
        EXPECT_NEAR(wall.videoSecondsLeft().value_or(-1.0f), 4.6f, 0.05f);
    }
    // Six more seconds outlast the 4.6 s left, so the video has ended by the checks below.
    runtime.RunFrames(60, 0.1);
    EXPECT_FALSE(wall.videoSecondsLeft());
    EXPECT_FALSE(placement->IsContentAvailable()) << "shown content is used up";
    return heard;
}

TEST(OfferWallTest, EachFillGivesItsSequenceOfEvents) {
    using Events = std::vector<std::string>;
    EXPECT_EQ(Play(AdFill::Fill), (Events{"requestSuccess", "contentReady", "contentShow",
                                          "videoStart", "videoComplete", "contentDismiss"}));
    EXPECT_EQ(Play(AdFill::NoFill), Events{"requestFailure"});
    // A failed video still reports contentShow before the error and contentDismiss after it.
    EXPECT_EQ(Play(AdFill::FailShow), (Events{"requestSuccess", "contentReady", "contentShow",
                                              "videoError", "contentDismiss"}));
}

}  // namespace
}  // namespace engine
