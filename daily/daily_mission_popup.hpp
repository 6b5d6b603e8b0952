#pragma once

#include <memory>
#include <vector>

#include "engine/math/math.hpp"
#include "game/daily_mission.hpp"
#include "ui/mission_reserve_popup.hpp"

namespace engine::ui {
class Label;
class Tweener;
}  // namespace engine::ui
class DailyMissionObject;
class DailyMissionRoulette;

/// "DailyMissionPopup": today's three missions with their progress and rewards, the all-clear
/// mission whose reward is won on the roulette, and a refresh of the day's missions for a
/// rewarded ad. Opened from the header's mission button, by the lobby once a day, and at the end
/// of every race, where it counts the race in and animates what it added (`ShowWithReserve`).
///
/// Every reward is paid once: a collect press is honoured only for a complete, uncollected
/// mission of today, and the record, the balance and the red dots are saved together.
class DailyMissionPopup final : public MissionReservePopup {
  public:
    std::vector<engine::Ref<DailyMissionObject>> missionObjects;  ///< rows; extra rows hide
    engine::Ref<engine::ui::Label> allClearMissionTitleLabel_impossible;
    engine::Ref<engine::ui::Label> allClearMissionTitleLabel_possible;
    std::vector<engine::Ref<engine::Node>> allClearProgressObjects_impossible;  ///< pips
    std::vector<engine::Ref<engine::Node>> allClearProgressObjects_possible;
    engine::Ref<engine::ui::Label> allClearMissionProgressLabel_impossible;
    engine::Ref<engine::ui::Label> allClearMissionProgressLabel_possible;
    engine::Ref<engine::Node> allClearReceiveImpossibleButton;  ///< fewer than 3 collected
    engine::Ref<engine::Node> allClearReceivePossibleButton;    ///< opens the roulette
    engine::Ref<engine::Node> allClearReceivedButtion;          ///< the roulette has paid
    engine::Ref<DailyMissionRoulette> dailyMissionRoulette;
    std::vector<engine::Ref<engine::ui::Tweener>> enableTweens;  ///< entrance, in order

    DailyMissionList dailyMissions;
    std::vector<std::shared_ptr<UserDailyMission>> userDailyMissions;
    std::shared_ptr<const RaceActionHistory> reservedRaceActionHistory;
    bool watchedFullAd = false;

    void Show() override;
    MissionReservePopup& ShowWithReserve(
        std::shared_ptr<const RaceActionHistory> raceActionHistory) override;

    /// Fills every row and the all-clear row from the missions and records taken last.
    void UpdateMission();
    /// Counts the reserved race into today's missions (and saves).
    void UpdateMissionReserved();
    void UpdateAllClearMission();

    void OnClickAllClearMissionReward();
    void OnClickMissionRefresh();
    /// A row's collect press: pays the mission's reward when it is complete and not collected.
    void OnReceiveMissionReward(int missionId, engine::Vector3 iconPos);

    void OnAdLoad() {}
    void OnUserEarnedReward() { watchedFullAd = true; }
    void OnAdClosed();
    /// 0.2 s later: new missions, progress reset.
    void RefreshDailyMission();

    void OnDisable() override;

  private:
    engine::Sequence PlayEntrance();
    engine::Sequence ShowReservedProgress();
    engine::Sequence RefreshAfterAd();
    void TakeMissions();
    [[nodiscard]] std::shared_ptr<UserDailyMission> RecordOf(int missionId) const;

    bool refreshPending_ = false;  // an ad or the refresh delay holds the touch cover
    engine::SequenceId entranceSequence_ = 0;
};
