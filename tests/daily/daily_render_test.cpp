#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "daily/daily_mission_roulette.hpp"
#include "game/game_manager.hpp"
#include "tests/support/ingame_scene.hpp"
#include "tests/support/picture_checks.hpp"
#include "tests/support/picture_test.hpp"
#include "ui/ui_manager.hpp"

namespace {

/// The daily popups drawn by the real GL renderer into a hidden 1280 x 720 window (offscreen on
/// Mesa); skipped when no GL 3.3 context can be made. With APEX_DAILY_PICTURES=DIR each picture
/// is also written there.
class DailyRenderTest : public engine::PictureTest<> {
  protected:
    DailyRenderTest() : PictureTest("APEX_DAILY_PICTURES") {}
    void ShowScreen() override {
        content::LoadIngameScene(*runtime);
        runtime->RunFrames(2, 1.0 / 60.0);
    }

    GameManager& game() { return *GameManager::instance(); }
    /// How many pixels of a box (top-left origin) are warm yellow or orange.
    [[nodiscard]] int GoldPixels(int x, int y, int width, int height) const {
        return engine::CountPixels(*frame, {x, y, width, height}, engine::IsGold);
    }
    void OpenDailyReward(int day) {
        game().user->attendanceCount = day;
        UIManager::instance()->ShowPopup(Popups::DailyReward);
        Seconds(2.0f);
    }
};

TEST_F(DailyRenderTest, MissionPopupShowsRowsWithProgress) {
    const auto& missions = game().dailyMissions;
    game().DailyMissionCheckPoint(missions[0]->missionType, missions[0]->require);
    // Half of the longest mission, so a gauge shows part-filled.
    const auto longest =
        std::max_element(missions.begin() + 1, missions.end(),
                         [](const auto& a, const auto& b) { return a->require < b->require; });
    game().DailyMissionCheckPoint((*longest)->missionType, (*longest)->require / 2);
    UIManager::instance()->ShowPopup(Popups::DailyMission);
    Seconds(1.0f);
    Capture("daily_mission_popup");
    // The first row's green collect button sits at the row's right end.
    const int greenish = engine::CountPixels(*frame, {900, 180, 140, 50},
                                             [](engine::Rgb p) { return p.g > 150 && p.r < 140; });
    EXPECT_GT(greenish, 500);
}

TEST_F(DailyRenderTest, RouletteMidSpin) {
    for (const auto& mission : game().dailyMissions)
        game().DailyMissionCheckPoint(mission->missionType, mission->require);
    for (const auto& record : game().user->userDailyMissions)
        record->rewardReceived = true;
    game().DailyMissionCheckPoint(DailyMissionType::MISSION_CLEAR, 3);
    UIManager::instance()->ShowPopup(Popups::DailyMission);
    Seconds(0.6f);
    auto* roulette = engine::FindObjectsOfType<DailyMissionRoulette>(true).front();
    ASSERT_TRUE(roulette->ShowRoulette(nullptr));
    Seconds(1.3f);
    Capture("daily_mission_roulette");
    EXPECT_GT(GoldPixels(560, 240, 160, 200), 300) << "the gold frame on the centre slot";
}

TEST_F(DailyRenderTest, AttendanceRewardDayThreeAndDaySeven) {
    OpenDailyReward(3);
    Capture("daily_reward_day3");
    const int day3 = GoldPixels(640 - 150 - 69, 200, 138, 250);
    OpenDailyReward(7);
    Capture("daily_reward_day7");
    const int day7 = GoldPixels(640 + 450 - 69, 200, 138, 250);
    EXPECT_GT(day3, 800) << "today's card has the gold frame and ribbon";
    EXPECT_GT(day7, 800);
}

}  // namespace
