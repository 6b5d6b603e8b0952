// A gamepad through the whole desktop path in a race: an SDL virtual controller, read by the SDL
// backend of a hidden window, reaching the race as the one touch and pausing it when unplugged.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/time.hpp"
#include "engine/platform/sdl_backend.hpp"
#include "race/controls/touch_input_manager.hpp"
#include "race/ingame_view.hpp"
#include "race/pad_touch.hpp"
#include "tests/race/race_fixture.hpp"
#include "tests/support/virtual_pad.hpp"
#include "ui/pause_popup.hpp"
#include "ui/ui_manager.hpp"

namespace race_test {
namespace {

TEST(PadHotPlugTest, APadPluggedInMidRaceHoldsTheCornerAndUnpluggedPausesTheRace) {
    std::string error;
    RaceFixture race(RaceFixture::Drawn{}, error);
    if (!race.ready())
        GTEST_SKIP() << "no GL context: " << error;
    engine::SdlBackend& window = *race.runtime().service<engine::SdlBackend>();
    auto frames = [&](int count) {
        for (int i = 0; i < count; ++i) {
            window.PumpEvents(race.runtime());
            race.Run(1);
        }
    };
    IngameView& view = race.Start();
    frames(300);

    engine::VirtualPad pad;
    if (!pad.plugged())
        GTEST_SKIP() << "no virtual controller: " << SDL_GetError();
    frames(2);
    pad.Button(SDL_CONTROLLER_BUTTON_A, true);
    frames(5);
    const auto& touches = view.touchInputManager->touchInfoes;
    ASSERT_TRUE(touches.contains(RacePadTouch::kHoldFinger)) << "A is the corner hold";
    EXPECT_NE(touches.at(RacePadTouch::kHoldFinger).phase, engine::TouchPhase::Ended);

    pad.Unplug();
    frames(3);
    EXPECT_NE(dynamic_cast<PausePopup*>(UIManager::instance()->currentPopup.get()), nullptr);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    const engine::TouchPhase hold = touches.at(RacePadTouch::kHoldFinger).phase;
    EXPECT_TRUE(hold == engine::TouchPhase::Canceled || hold == engine::TouchPhase::Ended)
        << "the hold let go with the pad";
}

}  // namespace
}  // namespace race_test
