/*
 * Takes a LandingControl through jumps: Jump opens it, falling heights drive its gauge, a tap
 * inside the window boosts the car and fills the nitro, and touchdown starts the closing. The
 * first two tests hand the heights in, while the last one installs physics and lets the control
 * find the terrain below the driver. Success is kept for the whole jump, so it also decides
 * whether closing plays the failure sound.
 */
#include "race/controls/landing_control.hpp"

#include "engine/physics/collider.hpp"
#include "engine/physics/physics_world.hpp"
#include "race/controls/nitro_boost_ui.hpp"
#include "tests/race/controls/controls_fixture.hpp"

namespace controls_test {
namespace {

using Sounds = std::vector<std::string>;

class LandingTest : public ControlsTest {
  protected:
    LandingTest() {
        engine::Node& node = AddNode("LandingControl");
        landing = &node.AddComponent<LandingControl>();
        landing->ingameView = *race;
        landing->objectRoot = &node.AddChild("ObjectRoot");
        landing->gaugeSprite =
            &landing->objectRoot->AddChild("Gauge").AddComponent<engine::ui::Sprite>();
        landing->controlEffectSprite = &landing->objectRoot->AddChild("Effect");
        // The control starts hidden, so showing() turns true through a jump and not through the
        // setup.
        landing->objectRoot->SetActive(false);
        engine::Node& nitroNode = AddNode("Nitro");
        // The landing control charges this gauge directly; it is not linked to the race, whose
        // factor of 1.5 therefore stays out.
        landing->nitroBoostUI = &nitroNode.AddComponent<NitroBoostUI>();
        Frames(1);
        (void)TakeSounds();
    }
    /// The car stays `height` units above the terrain for `frames` frames.
    void Hover(float height, int frames = 1) {
        // The height goes in before each frame, so the control's own update already works with it.
        for (int i = 0; i < frames; ++i) {
            landing->UpdateGauge(height);
            Frames(1);
        }
    }

    LandingControl* landing = nullptr;
};

TEST_F(LandingTest, GaugeFollowsTheHeightAndTheWindowEndsAtOnePointTwo) {
    // The rows fit 1 + (height - 2) / 3 with a floor of 1: 2.6 gives 1.2 and 4 gives 5/3. The
    // window's end at 1.2 is thus a height of 2.6 units.
    const struct {
        float height, gauge;
    } law[] = {{0.5f, 1.0f}, {2.0f, 1.0f}, {2.6f, 1.2f}, {4.0f, 5.0f / 3.0f}};
    for (const auto& row : law)
        EXPECT_NEAR(LandingControl::GaugeValueFor(row.height), row.gauge, 1e-5f) << row.height;
    landing->Jump();
    EXPECT_EQ(race->history.landingBoostCount, 1);
    EXPECT_EQ(TakeSounds(), Sounds{"se_control_ui_pop"});
    Hover(6.0f);
    EXPECT_TRUE(landing->showing());
    EXPECT_NEAR(landing->gaugeSprite->node().localScale().x, LandingControl::GaugeValueFor(6.0f),
                1e-5f);
    // 2.7 units give a gauge of 1.233, outside the window; 2.5 give 1.167, inside.
    Hover(2.7f);
    EXPECT_FALSE(landing->inLandingWindow()) << "2.7 units is too early";
    Hover(2.5f);
    EXPECT_TRUE(landing->inLandingWindow()) << "2.5 units is close enough";
    landing->OnClickLanding();
    EXPECT_EQ(race->history.landingBoostSuccessCount, 1);
    EXPECT_EQ(driver->boostForceAmountFromBoostControl, 20.0f);
    EXPECT_EQ(driver->remainBoostingTime, 0.5f);
    EXPECT_EQ(landing->nitroBoostUI->nitroAmount, 30.0f) << "straight in, without the factor";
    landing->OnClickLanding();  // another tap in the window succeeds again
    EXPECT_EQ(race->history.landingBoostSuccessCount, 2);
    EXPECT_EQ(landing->nitroBoostUI->nitroAmount, 60.0f);
    // Taken before touchdown, so the last check of this test hears the closing alone.
    EXPECT_EQ(TakeSounds(), (Sounds{"se_boost_good", "se_boost_good"}));
    // Hover runs one frame itself: with 15 more that is 0.267 s, with another 4 it is 0.333 s, on
    // both sides of the 0.3 s.
    Hover(1.0f);  // touchdown
    Frames(15);
    EXPECT_TRUE(landing->showing());
    Frames(4);
    EXPECT_FALSE(landing->showing()) << "closes 0.3 s after touchdown";
    EXPECT_TRUE(TakeSounds().empty()) << "no failure after a success";
}

TEST_F(LandingTest, NeverTappingOrTappingEarlyFails) {
    landing->Jump();
    Hover(5.0f, 3);
    Hover(3.0f, 3);
    // 1.5 units put the gauge at its floor of 1, which counts as touchdown and starts the closing.
    Hover(1.5f);
    (void)TakeSounds();
    Frames(20);
    EXPECT_FALSE(landing->showing());
    EXPECT_EQ(TakeSounds(), Sounds{"se_control_fail"});
    EXPECT_EQ(race->history.landingBoostCount, 1);
    EXPECT_EQ(race->history.landingBoostSuccessCount, 0);
    EXPECT_TRUE(race->boostEffects.empty());

    // The history is not cleared, but the first jump left no success, so the 1 expected below
    // belongs to this jump.
    landing->Jump();
    Hover(3.0f);
    (void)TakeSounds();
    // 3 units give a gauge of 1.333, above the window. The miss colours the gauge red but does not
    // lock the control.
    landing->OnClickLanding();  // too early
    EXPECT_EQ(TakeSounds(), Sounds{"se_control_fail"});
    EXPECT_EQ(landing->gaugeSprite->color(), engine::ui::kRed);
    // Six frames are 0.1 s, short of the closing time, so the control is still open for a second
    // tap.
    Hover(2.2f, 6);  // the car falls on while the control closes
    EXPECT_TRUE(landing->showing());
    EXPECT_TRUE(landing->inLandingWindow());
    landing->OnClickLanding();
    EXPECT_EQ(race->history.landingBoostSuccessCount, 1) << "a second tap low enough succeeds";
    Frames(30);
    EXPECT_FALSE(landing->showing());
    EXPECT_EQ(TakeSounds(), Sounds{"se_boost_good"}) << "and no failure sound at closing";
}

TEST_F(LandingTest, TheCarsHeightComesFromTheTerrainBelowIt) {
    engine::InstallPhysics(*runtime);
    engine::Node& ground = engine::Node::Create("Ground");
    ground.setTag("Terrain");
    ground.AddComponent<engine::BoxCollider>().setSize({100.0f, 1.0f, 100.0f});
    // The box is 1 high and centred at -0.5, so its top lies at y 0 and a car's y is its height.
    ground.setPosition({0.0f, -0.5f, 0.0f});
    engine::Node& roof = engine::Node::Create("Roof");  // not terrain: the gauge keeps its value
    roof.AddComponent<engine::BoxCollider>().setSize({4.0f, 0.2f, 4.0f});
    roof.setPosition({20.0f, 3.0f, 0.0f});
    Frames(1);
    float distance = 0.0f;
    EXPECT_TRUE(TerrainDistanceBelow({0.0f, 2.5f, 0.0f}, distance));
    EXPECT_NEAR(distance, 2.5f, 1e-3f);
    // The ground reaches to x 50 and so lies under the roof too. The roof is met first and ends
    // the search, so the terrain beneath it does not count.
    EXPECT_FALSE(TerrainDistanceBelow({20.0f, 5.0f, 0.0f}, distance));

    driver->node().setPosition({0.0f, 2.5f, 0.0f});
    landing->Jump();
    Frames(1);
    EXPECT_NEAR(landing->gaugeValue, LandingControl::GaugeValueFor(2.5f), 1e-3f);
    driver->node().setPosition({20.0f, 5.0f, 0.0f});
    Frames(1);
    // Over the roof no new height comes in; the gauge must still hold the value for 2.5 units.
    EXPECT_NEAR(landing->gaugeValue, LandingControl::GaugeValueFor(2.5f), 1e-3f);
    driver->node().setPosition({0.0f, 1.0f, 0.0f});
    landing->HideAndReset();
    Frames(1);
    EXPECT_TRUE(landing->disappearing) << "already near the ground: closing at once";
}

}  // namespace
}  // namespace controls_test
