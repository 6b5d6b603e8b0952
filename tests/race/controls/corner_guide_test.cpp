/*
 * Opens a CornerGuide for a corner type, presses or releases it, steps its needle, and reads the
 * steering multiplier on the driver, the zone's colour and the nitro charges on the race. The
 * needle's fraction of a 135 degree swing decides everything: short of the zone the car runs wide,
 * inside it steers true and charges, beyond it oversteers. Time moves in steps of 0.02 s, so the
 * expected durations are worked out in whole steps.
 */
#include "race/controls/corner_guide.hpp"

#include <cmath>

#include "game/static_game_data.hpp"
#include "race/controls/corner_enum_helper.hpp"
#include "tests/race/controls/controls_fixture.hpp"

namespace controls_test {
namespace {

class CornerGuideTest : public ControlsTest {
  protected:
    CornerGuideTest() {
        engine::Node& node = AddNode("CornerGuide");
        guide = &node.AddComponent<CornerGuide>();
        guide->ingameView = *race;
        guide->needleObject = &node.AddChild("Needle");
        guide->steeringWheelZoneObject = &node.AddChild("Zone");
        guide->zoneSprite = &guide->steeringWheelZoneObject->AddComponent<engine::ui::Sprite>();
        guide->cornerSprite = &node.AddChild("Icon").AddComponent<engine::ui::Sprite>();
        guide->Initialize();
        Frames(1);
        (void)TakeSounds();
    }
    /// Fixed steps of 0.02 s, one per frame.
    void Steps(int count) { Frames(count, 0.02); }
    [[nodiscard]] bool ZoneIs(const engine::Vector4& color) const {
        return guide->zoneSprite->color() == ToUiColor(color);
    }

    CornerGuide* guide = nullptr;
};

// What the guide must show and steer for one corner type.
struct Corner {
    CornerType type;
    float centre;  // signed zone centre, degrees
    const char* icon;
    bool left;
    // Multiplier once the needle is past the zone: 5 for the 45 degree and round corners, 100 for
    // the others.
    float overSteer;
};
// Right corners have negative centres because their needle swings clockwise; left corners mirror
// them with the same sizes and icons.
constexpr Corner kCorners[] = {
    {CornerType::RIGHT_45, -55, "corner_1", false, 5},
    {CornerType::RIGHT_90, -65, "corner_2", false, 100},
    {CornerType::RIGHT_120, -75, "corner_3", false, 100},
    {CornerType::RIGHT_180, -85, "corner_4", false, 100},
    {CornerType::RIGHT_ROUND, -45, "corner_5", false, 5},
    {CornerType::LEFT_45, 55, "corner_1", true, 5},
    {CornerType::LEFT_90, 65, "corner_2", true, 100},
    {CornerType::LEFT_120, 75, "corner_3", true, 100},
    {CornerType::LEFT_180, 85, "corner_4", true, 100},
    {CornerType::LEFT_ROUND, 45, "corner_5", true, 5},
};

TEST_F(CornerGuideTest, ZoneEdgesByCornerTypeIncludeTheLowerAndExcludeTheUpperBound) {
    for (const Corner& c : kCorners) {
        SCOPED_TRACE(std::string(MemberName(c.type)));
        guide->ShowGuide(c.type);
        const float a = std::abs(c.centre);
        // The zone reaches 30 degrees to either side of its centre, as a fraction of the swing.
        // RIGHT_90: 65 gives 35 to 95 degrees, so 0.259 to 0.704.
        const float lo = (a - 30.0f) / 135.0f, hi = (a + 30.0f) / 135.0f;
        EXPECT_EQ(guide->zoneLower(), lo);
        EXPECT_EQ(guide->zoneUpper(), hi);
        // The steering sign is opposite to the sign of the zone centre: left corners steer
        // negative.
        const float side = c.left ? -1.0f : 1.0f;
        // nextafter gives the closest float below an edge, so a wrong < or <= shows up at once.
        const struct {
            float needle;
            float multiply;
            bool green;
        } edges[] = {{std::nextafter(lo, 0.0f), 0.2f, false},
                     {lo, 1.0f, true},
                     {std::nextafter(hi, 0.0f), 1.0f, true},
                     {hi, c.overSteer, false},
                     {1.0f, c.overSteer, false}};
        for (const auto& edge : edges) {
            // Places the needle directly; how it gets there is left to the tests that run frames.
            guide->pressedTime = edge.needle;
            guide->StepNeedle(0.0f);  // a step of no time reads the needle without moving it
            EXPECT_FLOAT_EQ(driver->manualSteeringGaugeMultiply, side * edge.multiply)
                << "needle " << edge.needle;
            EXPECT_EQ(ZoneIs(StaticGameData::customColor_Green), edge.green);
        }
        EXPECT_EQ(CornerEnumHelper::GetCornerSpriteName(c.type), c.icon);
        EXPECT_EQ(guide->cornerSprite->spriteName(), c.icon);
        EXPECT_EQ(guide->cornerSprite->flip(),
                  c.left ? engine::ui::Flip::Horizontally : engine::ui::Flip::Nothing);
        // World angles read back from 0 to 360, so a centre of -65 is expected as 295.
        EXPECT_NEAR(guide->steeringWheelZoneObject->eulerAngles().z,
                    c.centre < 0 ? 360.0f + c.centre : c.centre, 1e-3f);
    }
    // NONE and values outside the enum fall back to the strong oversteer.
    EXPECT_EQ(CornerGuide::GetOverSteerMultiply(CornerType::NONE), 100.0f);
    EXPECT_EQ(CornerGuide::GetOverSteerMultiply(static_cast<CornerType>(42)), 100.0f);
}

TEST_F(CornerGuideTest, HeldPressCrossesARightNinetyZoneSlowlyAndChargesTheNitro) {
    // ShowGuide has to keep this press; if it cleared it, the needle would stay at 0 and the loop
    // below would stop at its limit of 100.
    guide->OnPressGuide();  // a finger already down when the guide opens moves it at once
    guide->ShowGuide(CornerType::RIGHT_90);
    EXPECT_EQ(TakeSounds(), std::vector<std::string>{"se_control_ui_pop"});
    int steps = 0;
    while (!guide->needleInZone() && steps < 100) {
        Steps(1);
        ++steps;
    }
    // At 5.4 degrees a step, six steps reach 32.4 and the seventh 37.8, past the edge at 35: 7 *
    // 0.02 = 0.14 s.
    EXPECT_LE(steps * 0.02f, 0.14f) << "fast outside the zone: 35 degrees at 270 per second";
    EXPECT_NEAR(driver->manualSteeringGaugeMultiply, 1.0f, 1e-6f);
    EXPECT_TRUE(ZoneIs(StaticGameData::customColor_Green));
    EXPECT_EQ(TakeSounds(), std::vector<std::string>{"se_control_zone"});
    // The step that entered the zone has charged already; dropping it makes the count below start
    // with the first slow step.
    race->nitroCharges.clear();
    int inZone = 0;
    while (guide->needleInZone() && inZone < 1000) {
        Steps(1);
        ++inZone;
    }
    // Entering at 37.8 degrees leaves 57.2 to cross, about 2.5 s, which the tolerance covers.
    EXPECT_NEAR(inZone * 0.02f, 2.6f, 0.15f) << "slow inside: 60 degrees at 22.95 per second";
    EXPECT_EQ(driver->manualSteeringGaugeMultiply, 100.0f);
    EXPECT_TRUE(ZoneIs(StaticGameData::customColor_Yellow));
    ASSERT_FALSE(race->nitroCharges.empty());
    EXPECT_FLOAT_EQ(race->nitroCharges.front(), 0.2f) << "10 per second of the zone";
    // The loop also counts the step that leaves the zone, and that one does not charge.
    EXPECT_EQ(race->nitroCharges.size(), static_cast<std::size_t>(inZone - 1))
        << "every step that ends in the zone charges";
    // 0.4 s is ample for the last 40 degrees at full speed, so this checks that the needle stops
    // at the end of its swing.
    Steps(20);
    EXPECT_EQ(guide->needleFraction(), 1.0f);
    EXPECT_NEAR(guide->needleObject->localEulerAngles().z, 360.0f - 135.0f, 1e-3f)
        << "a right corner swings clockwise";
}

TEST_F(CornerGuideTest, ReleasedNeedleDriftsBackAndALeftCornerSteersLeft) {
    guide->ShowGuide(CornerType::LEFT_ROUND);
    Steps(10);
    EXPECT_FLOAT_EQ(driver->manualSteeringGaugeMultiply, -0.2f) << "never pressed: runs wide";
    EXPECT_TRUE(ZoneIs(StaticGameData::customColor_Yellow));
    guide->OnPressGuide();
    // The zone starts at 15 degrees, reached in three steps; the other 17 add under 8 degrees at
    // the slow rate, so the needle is still well short of 75.
    Steps(20);
    ASSERT_TRUE(guide->needleInZone());
    EXPECT_FLOAT_EQ(driver->manualSteeringGaugeMultiply, -1.0f);
    EXPECT_GT(guide->needleObject->localEulerAngles().z, 0.0f) << "left swings the other way";
    EXPECT_LT(guide->needleObject->localEulerAngles().z, 180.0f);
    const float held = guide->needleFraction();
    guide->OnReleaseGuide();
    Steps(5);
    // 0.17 of the swing per second is the same 22.95 degrees as on the way up; 0.1 s takes back
    // about 2.3.
    EXPECT_NEAR(guide->needleFraction(), held - 0.17f * 0.1f, 1e-4f) << "slow back in the zone";
    EXPECT_TRUE(guide->needleInZone());
}

TEST_F(CornerGuideTest, HidingHandsTheSteeringBackAndACornerWithoutZoneIsIgnored) {
    guide->ShowGuide(CornerType::RIGHT_180);
    guide->OnPressGuide();
    Steps(10);
    // Without a steering value here, the zero after hiding would prove nothing.
    ASSERT_NE(driver->manualSteeringGaugeMultiply, 0.0f);
    EXPECT_TRUE(driver->grabSteeringWheel);
    guide->HideAndReset();
    EXPECT_FALSE(guide->showing());
    EXPECT_FALSE(guide->pressed) << "a finger still down must press again";
    EXPECT_EQ(driver->manualSteeringGaugeMultiply, 0.0f);
    EXPECT_EQ(guide->needleFraction(), 0.0f);
    Steps(5);
    EXPECT_EQ(driver->manualSteeringGaugeMultiply, 0.0f) << "a hidden guide does not move";

    guide->ShowGuide(CornerType::NONE);
    EXPECT_FALSE(guide->showing());
    // Ten steps bring the needle to 54 degrees, one short of this corner's zone at 55, so no zone
    // sound joins the pop.
    EXPECT_TRUE(TakeSounds().size() == 1) << "only the first guide popped";
}

}  // namespace
}  // namespace controls_test
