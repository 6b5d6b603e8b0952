#pragma once

#include <memory>
#include <vector>

#include "engine/core/sequence.hpp"
#include "race/race_starter.hpp"
#include "ui/view_base.hpp"

namespace engine {
class VirtualCamera;
struct PhysicMaterial;
namespace ui {
class Label;
}
}  // namespace engine
class RaceObject;
struct CarData;
struct RaceInfo;

/// The lobby ("RaceView"), the first view of every "Ingame" start. Each show: lobby music, the
/// grand prix's stage for the current round in its lighting (once per scene), the seven
/// opponents (once per scene) and the player's selected car on the grid, the four rounds, the
/// red dots; on the first show of a calendar day the attendance count and the daily popups.
/// The start button hands the eight cars to the race view.
///
/// A round already passed at the finish whose move on never happened (the game was quit or
/// killed on the result screen or the winner popup) is finished first: the next round opens,
/// or the winner and next-grand-prix popups show again.
class RaceView final : public ViewBase {
  public:
    /// The saved text of the moment the daily popups last opened.
    static constexpr const char* kAutoShownKey = "auto_shown_daily_mission_dtm";

    std::shared_ptr<engine::PhysicMaterial> userCarPhysicMaterial;
    std::shared_ptr<engine::PhysicMaterial> aiCarPhysicMaterial;
    engine::Ref<RaceObject> raceObject;
    engine::Ref<engine::Node> nextCarButton;
    engine::Ref<engine::Node> prevCarButton;
    engine::Ref<engine::VirtualCamera> cameraRig;  ///< frames the player's car on the grid
    /// Gold, silver and bronze trophies won in this event's finals.
    std::vector<engine::Ref<engine::ui::Label>> trophyLabels;

    std::shared_ptr<RaceInfo> raceInfo;  ///< taken from the game manager on every show
    engine::Ref<engine::Node> stageObject;
    engine::Ref<engine::Node> userCarObject;
    std::vector<engine::Ref<CustomCarAIControl>> aiCarList;  ///< start order
    bool headLightOn = false;

    using ViewBase::Show;
    void Show() override;

    void OnClickStart();
    void OnClickNextCar();
    void OnClickPrevCar();

    void LoadStage();
    void UpdateLightTimeZone();
    void CreateCar(int positionIndex, const std::shared_ptr<CarData>& carData, bool isUserCar);
    void UpdateUI();
    /// Places the selected car again (an attendance reward may have added one).
    void RefreshSelectCar();
    void CheckAndShowAppReview();

  private:
    void ShowDailyPopups(bool firstRun);
    engine::Sequence ShowDailyMissionPopup();
    /// Finishes a round passed before the last quit; true when popups took over the screen.
    bool ResumePassedRound();

    bool aiCarsCreated_ = false;
};
