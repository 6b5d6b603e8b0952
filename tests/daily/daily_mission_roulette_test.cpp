#include "daily/daily_mission_roulette.hpp"

#include <gtest/gtest.h>

#include <map>

#include "content/scenes/daily_layout.hpp"
#include "content/scenes/ingame_ui.hpp"
#include "daily/daily_mission_popup.hpp"
#include "engine/core/random.hpp"
#include "engine/ui/center_on_child.hpp"
#include "engine/ui/root.hpp"
#include "game/static_game_data.hpp"
#include "tests/daily/daily_fixture.hpp"
#include "ui/ui_manager.hpp"

namespace daily_test {
namespace {

const std::string kWindow = "PopupRoot/DailyMissionPopup/Window";
const std::string kRoulette = kWindow + "/Roulette";

class RouletteTest : public DailyTest {
  protected:
    /// Collects the three missions (so the all-clear is earned) and opens the popup.
    void EarnAllClear() {
        for (const auto& mission : game().dailyMissions)
            game().DailyMissionCheckPoint(mission->missionType, mission->require);
        for (const auto& record : user().userDailyMissions)
            record->rewardReceived = true;
        game().DailyMissionCheckPoint(DailyMissionType::MISSION_CLEAR, 3);
        UIManager::instance()->ShowPopup(Popups::DailyMission);
        Seconds(0.6f);
    }
    DailyMissionRoulette& roulette() { return *Ui(kRoulette).GetComponent<DailyMissionRoulette>(); }
    /// Spins once through the buttons, pressing stop after `stopAfter` seconds of rolling.
    void Spin(float stopAfter) {
        Click(kWindow + "/AllClear/ReceivePossible/SpinButton");
        Seconds(0.2f + stopAfter);
        Click(kRoulette + "/StopButton");
        Seconds(4.0f);
    }
};

TEST_F(RouletteTest, TheStripHasOneSlotPerWeightShuffledOnce) {
    EarnAllClear();
    roulette().Initialize();
    std::map<int, int> copies;
    for (const auto& reward : roulette().rewards)
        ++copies[reward->amount];
    std::map<int, int> expected;
    for (const auto& rate : StaticGameData::allClearDailyMissionRewardRates())
        expected[rate->reward->amount] = static_cast<int>(rate->rate);
    EXPECT_EQ(roulette().rewards.size(), 100u);
    EXPECT_EQ(copies, expected);
    const auto order = roulette().rewards;
    roulette().Initialize();
    EXPECT_EQ(roulette().rewards, order) << "built once per scene";
}

TEST_F(RouletteTest, ASpinPaysTheCentredSlotOnceAndShowsTheCollectedState) {
    EarnAllClear();
    ASSERT_TRUE(RedDotLit());
    const int before = user().diamond;
    Click(kWindow + "/AllClear/ReceivePossible/SpinButton");
    EXPECT_EQ(CountOf("receive_mission_all_clear_reward"), 1);
    EXPECT_FALSE(Shown(kRoulette + "/CloseButton")) << "no way out mid-spin";
    Seconds(1.0f);
    EXPECT_TRUE(Shown(kRoulette + "/StopButton"));
    Click(kRoulette + "/StopButton");
    Seconds(4.0f);
    ASSERT_NE(roulette().lastReward(), nullptr);
    const int won = roulette().lastReward()->amount;
    EXPECT_EQ(user().diamond, before + won);
    EXPECT_TRUE(user().allClearMission->rewardReceived);
    EXPECT_FALSE(RedDotLit());
    // The winner is the slot under the centre marker.
    auto* centred = roulette().centerOnChild->centeredObject();
    ASSERT_NE(centred, nullptr);
    EXPECT_EQ(centred->GetComponent<RouletteRewardObject>()->reward->amount, won);
    EXPECT_TRUE(centred->Find("Effect")->activeSelf());

    EXPECT_FALSE(roulette().ShowRoulette(nullptr)) << "the day's all-clear is paid";
    Click(kRoulette + "/CloseButton");
    EXPECT_FALSE(Shown(kRoulette));
    EXPECT_TRUE(Shown(kWindow + "/AllClear/Received"));
    Click(kWindow + "/AllClear/ReceivePossible/SpinButton");  // hidden now
    EXPECT_EQ(user().diamond, before + won);

    Restart();
    EXPECT_EQ(user().diamond, before + won);
    EXPECT_TRUE(user().allClearMission->rewardReceived);
}

TEST_F(RouletteTest, ClosingThePopupMidSpinPaysNothingAndTheRewardStaysCollectable) {
    EarnAllClear();
    const int before = user().diamond;
    Click(kWindow + "/AllClear/ReceivePossible/SpinButton");
    Seconds(1.0f);
    Click(kRoulette + "/StopButton");
    Seconds(0.5f);
    UIManager::instance()->currentPopup->OnClickClose();  // the back key
    Seconds(5.0f);
    EXPECT_EQ(user().diamond, before);
    EXPECT_FALSE(user().allClearMission->rewardReceived);
    UIManager::instance()->ShowPopup(Popups::DailyMission);
    Seconds(0.6f);
    EXPECT_FALSE(Shown(kRoulette)) << "the popup opens on its rows";
    Spin(0.5f);
    EXPECT_TRUE(user().allClearMission->rewardReceived);
    EXPECT_EQ(user().diamond, before + roulette().lastReward()->amount);
}

/// Only the popups under an interface root: the many spins below need no header, footer or lobby.
class RouletteOddsTest : public RouletteTest {
  protected:
    void RegisterScenes(engine::Runtime& runtime) override {
        content::RegisterIngameUi(runtime);
        runtime.scenes().Register("Ingame", [](engine::Scene&) {
            engine::Node& root = engine::Node::Create("UI Root");
            root.AddComponent<engine::ui::Root>();
            content::BuildDailyPopups(root.AddChild("PopupRoot"));
        });
    }
};

/// The real spin, stopped after a random time, many times over: the share of each reward
/// matches its weight. Stops are uniform over one full turn of the strip (100 slots x 0.04 s),
/// so with 1,000 spins each share's standard deviation is at most 1.6 points; the tolerance of
/// 5 points is over three of them.
TEST_F(RouletteOddsTest, ManySpinsWithRandomStopTimesMatchTheWeights) {
    constexpr int kSpins = 1000;
    constexpr double kTolerance = 0.05;
    EarnAllClear();
    engine::Random random(20261225);
    std::map<int, int> wins;
    for (int spin = 0; spin < kSpins; ++spin) {
        user().allClearMission->rewardReceived = false;
        ASSERT_TRUE(roulette().ShowRoulette(nullptr));
        // Frames of one rolling step; stopped within one turn of the strip (100 steps).
        constexpr double kFrame = DailyMissionRoulette::kRollStep;
        runtime().RunFrames(5, kFrame);
        runtime().RunFrames(random.NextInt(0, 100), kFrame);
        roulette().OnClickStop();
        runtime().RunFrames(90, kFrame);
        ASSERT_TRUE(user().allClearMission->rewardReceived) << "spin " << spin;
        ++wins[roulette().lastReward()->amount];
        roulette().OnClickClose();
    }
    for (const auto& rate : StaticGameData::allClearDailyMissionRewardRates()) {
        const double share = static_cast<double>(wins[rate->reward->amount]) / kSpins;
        EXPECT_NEAR(share, rate->rate / 100.0, kTolerance) << rate->reward->amount << " diamonds";
    }
}

}  // namespace
}  // namespace daily_test
