#pragma once

#include <functional>
#include <memory>

#include "engine/core/component.hpp"
#include "engine/math/math.hpp"
#include "game/daily_mission.hpp"

namespace engine::ui {
class Label;
class Sprite;
}  // namespace engine::ui

/// One row of the daily mission popup: the mission's title, a progress gauge with its "n/m"
/// counter, and the reward button in one of three states (not complete, collect, collected).
class DailyMissionObject final : public engine::Component {
  public:
    /// Width of a full gauge, UI units.
    static constexpr int kGaugeFullWidth = 230;

    engine::Ref<engine::ui::Label> missionTitleLabel;
    engine::Ref<engine::ui::Sprite> progressGaugeSprite;  ///< its width is the fill
    engine::Ref<engine::ui::Label> progressLabel;
    engine::Ref<engine::Node> receiveImpossibleButton;  ///< shown while the mission is incomplete
    engine::Ref<engine::Node> receivePossibleButton;    ///< complete: press to collect
    engine::Ref<engine::Node> receivedButtion;          ///< collected

    std::shared_ptr<DailyMission> mission;
    std::shared_ptr<UserDailyMission> userDailyMission;  ///< null before the first count
    /// The collect press: the mission id and the world position of the reward icon.
    std::function<void(int missionId, engine::Vector3 iconPos)> OnReceiveMissionReward;
    int gaugeWidthFrom = 0;
    int gaugeWidthTo = 0;

    /// The gauge width for a progress: ceil(progress / require x 230), 0 for no progress.
    [[nodiscard]] static int GaugeWidth(int progressCount, int require);

    /// Shows `mission` with its progress record (none: no progress yet).
    void UpdateMission(std::shared_ptr<DailyMission> dailyMission,
                       std::shared_ptr<UserDailyMission> record,
                       std::function<void(int, engine::Vector3)> onReceive);
    /// Animates the row from what it shows to `updatedMission`: the counter counts up from 0,
    /// the gauge grows 230 units a second, then the buttons follow the record.
    void UpdateReservedMission(std::shared_ptr<UserDailyMission> updatedMission);
    /// The collect button. A second press before the popup refreshed does nothing.
    void OnClickReceiveReward();

  private:
    engine::Sequence GrowGauge();
    void SetGauge(int width);
    void SetButtons(const UserDailyMission* record);
    static void SetReward(engine::Node* button, const Currency* reward);
};
