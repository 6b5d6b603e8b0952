#pragma once

#include <memory>
#include <vector>

#include "engine/core/object.hpp"
#include "engine/core/sequence.hpp"
#include "game/game_enums.hpp"
#include "game/race_records.hpp"
#include "race/controls/race_control_host.hpp"
#include "race/controls/tutorial_popup.hpp"
#include "race/lap_line.hpp"
#include "race/tutorial_trigger_type.hpp"
#include "ui/view_base.hpp"

namespace engine {
class Node;
class VirtualCamera;
namespace ui {
class Label;
class Sprite;
class Panel;
class Tweener;
}  // namespace ui
}  // namespace engine
class BoostControl;
class CornerGuide;
class CustomCarAIControl;
class LandingBoost;
class LandingControl;
class NitroBoostUI;
class RaceProgress;
class SpeedGauge;
class TouchInputManager;
struct TouchInfo;

/// The race ("IngameView"): one race of `raceFinishLap` laps from the countdown to the hand-off
/// of its result. The start steps show it with the eight cars standing on the grid. Then:
///   countdown — five frames a second apart, then the start boost and `GameManager.gameStarted`;
///   racing    — the head-up display, follow camera, ranking, rubber band and the checks for
///               leaving the track or stalling, from the player's first lap-line crossing;
///   ended     — the finish panel (the line crossed after the last lap) or the retire panel
///               (a third reset or a forced-retire trigger); the AI cars race on behind it;
///   hand-off  — 3 s later: trophies, history and race count into the profile, the daily
///               mission popup with the race's counts, and on its close the result screen.
/// Pauses and tutorials stop the game's time; the per-frame step still runs with no time.
/// References to display nodes are set by the race scene's layout; a missing one does nothing.
class IngameView final : public ViewBase, public RaceControlHost {
  public:
    static constexpr int RESET_POSITION_COUNT = 2;

    float ingameFOV = 65.0f;  ///< degrees the follow camera widens to
    /// Metres the follow camera rises to behind the car during the race (from the rig's own
    /// height at the start).
    float followOffsetHeight = 5.5f;
    engine::Ref<TouchInputManager> touchInputManager;
    engine::Ref<engine::VirtualCamera> cameraRig;
    engine::Ref<engine::Node> followCamera;  ///< found on show: the node tagged "MainCamera"
    engine::Ref<engine::Node> finishCamera;  ///< found on show; may be missing
    engine::Ref<engine::Node> userCarObject;
    std::vector<engine::Ref<CustomCarAIControl>> aiCarList;

    engine::Ref<engine::ui::Label> speedLabel;
    engine::Ref<SpeedGauge> speedGauge;
    engine::Ref<BoostControl> boostControl;
    engine::Ref<LandingControl> landingControl;
    engine::Ref<LandingBoost> landingBoost;
    engine::Ref<CornerGuide> cornerGuide;
    engine::Ref<engine::Node> boostEffect;
    engine::Ref<engine::ui::Label> lapLabel;
    int userLab = 0;
    engine::Ref<engine::ui::Label> rankLabel, rankPrifixLabel, totalCountLabel;
    int userRank = 0;  ///< 0 until the first rank after the start line
    engine::Ref<engine::ui::Label> labTimeLabel, bestLabTimeLabel;
    engine::Ref<RaceProgress> raceProgress;
    float raceProgressValue = 0.0f;  ///< the player's share of the lap, 0..1 from the lap line

    engine::Ref<engine::Node> retirePopup;
    engine::Ref<RaceProgress> retirePopupRaceProgress;
    engine::Ref<engine::ui::Label> retirePopupProgressLabel;
    engine::Ref<engine::Node> resultPopup;
    engine::Ref<engine::ui::Label> resultPopupRankLabel, resultPopupRankPrifixLabel;
    engine::Ref<engine::ui::Sprite> resultPopupRankBgSprite;
    engine::Ref<engine::ui::Label> resultPopupLapTimeLabel, resultPopupBestLapTimeLabel;
    engine::Ref<engine::Node> resultPopupNewRecordObject;
    engine::Ref<engine::Node> resetPositionPopup;
    std::vector<engine::Ref<engine::Node>> resetPosistionCountObjecs;  ///< each has "UsedSprite"
    engine::Ref<engine::Node> startPopup;
    engine::Ref<engine::ui::Panel> startPopupPanel;
    std::vector<engine::Ref<engine::Node>> startCountObjects;  ///< five frames, [4] first
    std::vector<engine::Ref<engine::ui::Tweener>> startShowingTweeners;
    engine::Ref<NitroBoostUI> nitroBoostUI;
    engine::Ref<engine::ui::Label> bottomRaceStepLabel;

    std::vector<engine::Ref<CustomCarAIControl>> carAIControlListForRankUpdate;
    bool lapTimeUpdate = false;  ///< the lap timer and the race checks run
    float bestLapTime = 0.0f;    ///< milliseconds
    float lapTime = 0.0f;        ///< milliseconds
    int raceFinishLap = 1;
    int resetPositionCount = 0;
    float lowSpeedRetireTime = 0.0f;  ///< seconds the player's car has been slow
    bool headLightOn = false;
    std::shared_ptr<RaceActionHistory> history = std::make_shared<RaceActionHistory>();
    RaceTutorials tutorials;  ///< which first-time tutorials are still to show
    float currentSpeed_kmh = 0.0f;
    float aiStatsMultiplyByProgress_chase = 1.2f;
    float aiStatsMultiplyByProgress_wait = 0.7f;
    float lastProgress = 0.0f;  ///< the player's share of the lap at retirement, 0..1
    /// The debug keys "b" (boost gauge) and "r" (reset) work; off for players.
    bool debugKeys = false;
    LapLine lapLine;  ///< where the lap starts on this round's circuit
    /// Frames the view has run since it showed (paused frames included): the clock of recorded
    /// touches.
    int raceFrame = 0;
    int nitroBoostUsed = 0;  ///< nitro boosts fired this race

    using ViewBase::Show;
    /// Called by the start steps right after this view became current.
    void Show(std::vector<engine::Ref<CustomCarAIControl>> aiCars, engine::Node* userCar);
    void LoadGame();

    [[nodiscard]] bool OnPressTouchInput(const TouchInfo& info);
    void OnReleaseTouchInput(const TouchInfo& info);

    // Called by the track triggers and the controls.
    void ShowCornerGuide(CornerType cornerType);
    void HideCornerGuide();
    void StartBoostGauge(float boostReadyTime, float boostForce);
    void JumpUserCar();
    void ReturnUserCarToCloseTrackPoint();
    void ShowRetirePopup();
    void OnTutorialTriggered(TutorialTriggerType type);
    void TriggerUserLabTime(float currentLapTime, int newLabNum);
    void TriggerAILabTime(CustomCarAIControl& aiControl, int newLabNum);
    void OnClickPause();
    /// Back key (Escape) in the race: opens the pause popup, or closes it and resumes. Other
    /// popups (a tutorial, the mission popup) keep their own ways out.
    void OnRaceBackKey();
    /// The window lost focus or was minimised: the race pauses and the sound stops. With a popup
    /// open (or the race over) only the time and the sound stop, and come back with the focus.
    void OnApplicationPause(bool paused) override;

    // RaceControlHost
    [[nodiscard]] bool raceStarted() const override;
    [[nodiscard]] bool finishPanelActive() const override;
    [[nodiscard]] CustomCarAIControl* userDriver() const override;
    [[nodiscard]] RaceActionHistory& raceActionHistory() override { return *history; }
    void UpdateNitroBoost(float increaseAmount = 0.0f) override;
    void ShowBoostEffect(float forceAmount, float forceTime) override;
    void NitroBoost(float forceAmount, float forceTime) override;

    void UpdateRankData(CustomCarAIControl& carAIControl);
    void UpdateRank();
    void UpdateAICarStatsByProgressCheckPoint(CustomCarAIControl& car);
    void CheckRetire();
    /// The race has handed its result on (the daily mission popup is open or done).
    [[nodiscard]] bool resultShown() const { return resultViewShown_; }
    /// The race has ended in the finish or the retire panel.
    [[nodiscard]] bool ended() const { return resultViewScheduled_; }

    void Update() override;

  private:
    engine::Sequence StartCount();
    engine::Sequence ShowIngameUI();
    engine::Sequence HideIngameUI();
    engine::Sequence HideResetPositionPopup(float time);
    engine::Sequence ActiveAndHideBoostEffect(float forceTime);
    engine::Sequence ShowFinishCamera();
    void ShowResultPopup(bool bestRecord);
    void ScheduleResultView();
    void ShowResultView();
    void WriteResultToProfile(bool retire);
    void UpdateDisplay(float dt);
    /// False when the interface draws no frames (headless): its speed and timer texts are then
    /// left unwritten.
    [[nodiscard]] bool InterfaceDrawn() const;
    void UpdateCamera(float dt);
    void UpdateRaceChecks(float dt);
    void DebugKeys();
    [[nodiscard]] CustomCarAIControl* UserDriver() const;
    [[nodiscard]] float CircuitLength() const;

    bool resultViewScheduled_ = false;
    bool resultViewShown_ = false;
    bool fadingStartPopup_ = false;
    /// The time scale a focus loss froze, restored when the focus returns; < 0 when none.
    float focusFrozenTimeScale_ = -1.0f;
};
