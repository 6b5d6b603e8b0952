/*
 * Charges a NitroBoostUI directly or through the fake race, which multiplies by 1.5, and checks
 * how the amount drives the bar, the button and the effects. The amount stops at 100; reaching it
 * swaps in the button, and a tap then fires through the race and empties the gauge.
 */
#include "race/controls/nitro_boost_ui.hpp"

#include "tests/race/controls/controls_fixture.hpp"

namespace controls_test {
namespace {

class NitroTest : public ControlsTest {
  protected:
    NitroTest() {
        engine::Node& node = AddNode("NitroBoostUI");
        nitro = &node.AddComponent<NitroBoostUI>();
        nitro->ingameView = *race;
        nitro->gaugeSprite = &node.AddChild("Bar").AddComponent<engine::ui::Sprite>();
        nitro->nitroButton = &node.AddChild("NitroButton");
        nitro->unchargeObject = &node.AddChild("Uncharge");
        nitro->chargeEffect = &node.AddChild("ChargeEffect");
        // Links both ways: the gauge fires through the race, and the race passes its charges on to
        // the gauge.
        race->nitro = nitro;
        // A charge of nothing still refreshes the nodes, which puts them in the empty state.
        nitro->UpdateNitroBoost(0.0f);
        Frames(30);
        (void)TakeSounds();
    }

    NitroBoostUI* nitro = nullptr;
};

TEST_F(NitroTest, ChargeIsCappedAndAFullGaugeShowsItsButtonOnce) {
    EXPECT_FALSE(nitro->gaugeSprite->node().activeSelf()) << "an empty bar hides";
    EXPECT_FALSE(nitro->nitroButton->activeSelf());
    // One short of full: the bar is 2 wide per unit, and the button has to wait.
    nitro->UpdateNitroBoost(99.0f);
    EXPECT_EQ(nitro->gaugeSprite->width(), 198);
    EXPECT_TRUE(nitro->chargeEffect->activeSelf());
    // 99 + 20 * 1.5 = 129, cut to 100.
    race->UpdateNitroBoost(20.0f);  // a perfect boost: 30 through the race
    EXPECT_EQ(nitro->nitroAmount, NitroBoostUI::MAX_NITRO_AMOUNT);
    EXPECT_TRUE(nitro->full());
    EXPECT_EQ(nitro->gaugeSprite->width(), 200);
    EXPECT_TRUE(nitro->nitroButton->activeSelf());
    EXPECT_FALSE(nitro->unchargeObject->activeSelf());
    EXPECT_FALSE(nitro->chargeEffect->activeSelf());
    // Charging a full gauge must not announce it again, hence the single sound below.
    nitro->UpdateNitroBoost(30.0f);
    EXPECT_EQ(nitro->nitroAmount, 100.0f) << "never above the maximum";
    EXPECT_EQ(TakeSounds(), std::vector<std::string>{"se_manual_boost_enable"});
}

TEST_F(NitroTest, FiringEmptiesTheGaugeAndOnlyAFullGaugeFires) {
    nitro->UpdateNitroBoost(60.0f);
    // At 60 a tap is ignored and costs nothing.
    nitro->OnClickNitro();
    EXPECT_TRUE(race->nitroBoosts.empty());
    EXPECT_EQ(nitro->nitroAmount, 60.0f);
    nitro->UpdateNitroBoost(40.0f);
    nitro->OnClickNitro();
    ASSERT_EQ(race->nitroBoosts.size(), 1u);
    EXPECT_EQ(race->nitroBoosts[0], std::make_pair(36.0f, 0.5f));
    EXPECT_EQ(nitro->nitroAmount, 0.0f);
    EXPECT_FALSE(nitro->gaugeSprite->node().activeSelf());
    EXPECT_FALSE(nitro->nitroButton->activeSelf());
    EXPECT_TRUE(nitro->unchargeObject->activeSelf());
    // 0.4 units would be 0.8 wide; rounding down would hide a bar that holds some charge.
    nitro->UpdateNitroBoost(0.4f);
    EXPECT_TRUE(nitro->gaugeSprite->node().activeSelf()) << "rounded up to one unit";
    EXPECT_EQ(nitro->gaugeSprite->width(), 1);
}

}  // namespace
}  // namespace controls_test
