#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "content/demo/demo_show.hpp"
#include "content/scenes/race_controls_layout.hpp"
#include "content/sprites/game_atlas.hpp"
#include "engine/core/node.hpp"
#include "engine/core/time.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/ui/font_library.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/panel.hpp"
#include "engine/ui/root.hpp"
#include "game/race_records.hpp"
#include "race/controls/boost_control.hpp"
#include "race/controls/corner_guide.hpp"
#include "race/controls/landing_control.hpp"
#include "race/controls/nitro_boost_ui.hpp"
#include "race/controls/race_gauges.hpp"
#include "race/controls/tutorial_popup.hpp"
#include "tests/support/picture_checks.hpp"
#include "tests/support/picture_test.hpp"
#include "ui/ui_manager.hpp"

namespace {

/// The race the controls act on: the demo race's first car is the player's.
class PictureRace final : public engine::Component, public RaceControlHost {
  public:
    bool started = true;
    engine::Ref<CustomCarAIControl> driver;
    engine::Ref<NitroBoostUI> nitro;
    RaceActionHistory history;

    [[nodiscard]] bool raceStarted() const override { return started; }
    [[nodiscard]] bool finishPanelActive() const override { return false; }
    [[nodiscard]] CustomCarAIControl* userDriver() const override { return driver.get(); }
    [[nodiscard]] RaceActionHistory& raceActionHistory() override { return history; }
    void UpdateNitroBoost(float amount) override {
        if (nitro)
            nitro->UpdateNitroBoost(amount * 1.5f);
    }
    void ShowBoostEffect(float, float) override {}
    void NitroBoost(float, float) override {}
};

struct Screen {
    int width, height;
};

/// The controls over the demo race, drawn by the real GL renderer into a hidden window
/// (offscreen on Mesa); skipped when no GL 3.3 context can be made. With
/// APEX_CONTROLS_PICTURES=DIR each picture is also written there.
class RaceControlsRenderTest : public engine::PictureTest<::testing::TestWithParam<Screen>> {
  protected:
    RaceControlsRenderTest() : PictureTest("APEX_CONTROLS_PICTURES") {}
    [[nodiscard]] engine::OffscreenOptions Options() const override {
        return {.width = GetParam().width,
                .height = GetParam().height,
                .seed = 11,
                .fixedClock = false};
    }
    void ShowScreen() override {
        content::InstallGameInterface(*runtime, engine::ui::FindDataDirectory());
        engine::InstallPhysics(*runtime);
        demo = content::ShowDemoRace(*runtime, LightTimeZone::DESERT_DAY);
        ASSERT_TRUE(demo);
        runtime->RunFrames(10, 1.0 / 30.0);

        engine::Node& uiRoot = engine::Node::Create("UI Root");
        uiRoot.AddComponent<engine::ui::Root>();
        race = &uiRoot.AddComponent<PictureRace>();
        race->driver = demo->cars().front();
        controls = content::BuildRaceControls(uiRoot, *race);
        race->nitro = controls.nitroBoostUI;
        engine::Node& popupRoot = uiRoot.AddChild("PopupRoot");
        popupRoot.AddComponent<engine::ui::Panel>().setDepth(100);  // as in the race scene
        content::BuildTutorialPopup(popupRoot);
        controls.speedGauge->SetMaxSpeed(180.0f);
        runtime->RunFrames(2, 1.0 / 60.0);
    }

    /// Frames of `seconds` each: long ones where only time has to pass (llvmpipe draws slowly).
    void Frames(int count, double seconds = 1.0 / 60.0) { runtime->RunFrames(count, seconds); }
    /// Pixels of a box centred on (x, y) of the 720-high design (y down from the top) that
    /// `test` accepts, with x measured from the screen's centre.
    template <class Test>
    [[nodiscard]] int Count(float x, float y, int half, Test test) const {
        const float scale = static_cast<float>(GetParam().height) / 720.0f;
        const int cx = static_cast<int>(GetParam().width * 0.5f + x * scale);
        const int cy = static_cast<int>(y * scale);
        return engine::CountPixels(*frame, {cx - half, cy - half, 2 * half, 2 * half}, test);
    }
    static bool Green(engine::Rgb p) { return p.g > 170 && p.r < 170 && p.b < 120; }
    static bool Blue(engine::Rgb p) { return p.b > 200 && p.g > 150 && p.r < 120; }

    std::unique_ptr<content::DemoRace> demo;
    PictureRace* race = nullptr;
    content::RaceControls controls;
};

TEST_P(RaceControlsRenderTest, EveryControlShowsItsStateReadably) {
    const bool wide = GetParam().width == 1280;
    const std::string suffix = wide ? "" : "_" + std::to_string(GetParam().width);
    // The corner guide held into a right-hand ninety: the needle sits in the green zone.
    CornerGuide& guide = *controls.cornerGuide;
    guide.ShowGuide(CornerType::RIGHT_90);
    guide.OnPressGuide();
    guide.pressedTime = (guide.zoneLower() + guide.zoneUpper()) * 0.5f;
    race->started = false;  // the pictures hold still
    guide.StepNeedle(0.0f);
    controls.nitroBoostUI->UpdateNitroBoost(45.0f);
    controls.raceProgress->UpdateProgress(0.35f);
    for (int i = 0; i < 60; ++i)
        controls.speedGauge->UpdateSpeed(126.0f);
    controls.speedLabel->setText("126.0km/h");
    Frames(4);
    Capture("race_controls_corner_guide" + suffix);
    EXPECT_GT(Count(62.0f, 181.0f, 12, Green), 60) << "the zone lights green";

    // The boost gauge tapped on perfect.
    guide.HideAndReset();
    race->started = true;
    BoostControl& boost = *controls.boostControl;
    boost.StartBoostGauge(2.0f, 40.0f);
    boost.gaugefillAmount = 0.69f;
    Frames(1);
    boost.OnClickBoost();
    race->started = false;
    Frames(3);
    Capture("race_controls_boost_perfect" + suffix);
    EXPECT_EQ(boost.shownResult(), BoostResult::Perfect);
    EXPECT_EQ(race->history.perfectBoostCount, 1);
    EXPECT_GT(Count(-60.0f, 558.0f, 6, Green), 40) << "the frame turns green";

    // The landing gauge in the air, and the nitro full from the perfect boost and a landing.
    Frames(4, 0.15);  // the boost result closes after 0.5 s
    LandingControl& landing = *controls.landingControl;
    landing.Jump();
    landing.UpdateGauge(3.2f);
    controls.nitroBoostUI->UpdateNitroBoost(100.0f);
    Frames(4);
    Capture("race_controls_landing_nitro" + suffix);
    EXPECT_TRUE(landing.showing());
    EXPECT_TRUE(controls.nitroBoostUI->full());
    const float designWidth = GetParam().width * 720.0f / GetParam().height;
    EXPECT_GT(Count(150.0f - designWidth * 0.5f, 316.0f, 40, Blue), 100) << "the nitro glows";

    // The first corner's tutorial, after its three seconds.
    RaceTutorials tutorials;
    tutorials.Load();
    ASSERT_TRUE(tutorials.OnTutorialTriggered(TutorialPopup::TutorialType::CORNER));
    Frames(16, 0.2);  // three seconds of real time
    Capture("race_controls_tutorial_corner" + suffix);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_GT(
        Count(0.0f, 620.0f, 60, [](engine::Rgb p) { return p.r > 230 && p.g > 230 && p.b > 230; }),
        100)
        << "TAP TO PLAY";
}

INSTANTIATE_TEST_SUITE_P(Screens, RaceControlsRenderTest,
                         ::testing::Values(Screen{1280, 720}, Screen{960, 720}, Screen{1680, 720}),
                         [](const auto& info) { return std::to_string(info.param.width); });

}  // namespace
