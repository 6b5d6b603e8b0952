#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/core/object.hpp"
#include "engine/core/sequence.hpp"
#include "game/game_enums.hpp"
#include "game/race_records.hpp"
#include "race/chase_heading.hpp"
#include "race/controls/race_control_host.hpp"
#include "race/controls/tutorial_popup.hpp"
#include "race/ingame_hud.hpp"
#include "race/race_session.hpp"
#include "race/tutorial_trigger_type.hpp"
#include "ui/view_base.hpp"

namespace engine {
class Node;
class VirtualCamera;
}  // namespace engine
class BoostControl;
class CornerGuide;
class CustomCarAIControl;
class LandingBoost;
class LandingControl;
class TouchInputManager;
struct TouchInfo;

/// The race ("IngameView"): one race of `raceFinishLap` laps from the countdown to the hand-off
/// of its result. It wires the race's rules (`session()`, no scene needed), its display (`hud`)
/// and the scene: the cars, the cameras, the controls and the track triggers. The start steps
/// show it with the eight cars standing on the grid; the phases then follow `RacePhase`:
///   countdown — five frames a second apart, then the start boost; the cars drive;
///   rolling   — the cars drive to the start line;
///   racing    — the head-up display, follow camera, ranking, rubber band and the checks for
///               leaving the track or stalling, from the player's first lap-line crossing;
///   finished  — the finish panel (the line crossed after the last lap) or the retire panel
///               (a third reset or a forced-retire trigger); the AI cars race on behind it;
///   result    — 3 s later: trophies, history and race count into the profile, the daily
///               mission popup with the race's counts, and on its close the result screen.
/// The pause popup and a lost focus hold the phase and stop the game's time (tutorials stop
/// only the time); the per-frame step still runs with no time. Nothing of the race acts once it
/// has ended or been left.
class IngameView final : public ViewBase, public RaceControlHost {
  public:
    static constexpr int RESET_POSITION_COUNT = RaceSession::RESET_POSITION_COUNT;

    float ingameFOV = 65.0f;  ///< degrees the follow camera widens to
    /// Metres the follow camera rises to behind the car during the race (from the rig's own
    /// height at the start).
    float followOffsetHeight = 5.5f;
    engine::Ref<TouchInputManager> touchInputManager;
    engine::Ref<engine::VirtualCamera> cameraRig;
    engine::Ref<engine::Node> followCamera;  ///< found on show: the node tagged "MainCamera"
    engine::Ref<engine::Node> finishCamera;  ///< found on show; may be missing
    /// What the follow camera follows, made on show: at the player's car, turned to
    /// `chaseHeading` rather than to the car itself.
    engine::Ref<engine::Node> chaseTarget;
    ChaseHeading chaseHeading;
    engine::Ref<engine::Node> userCarObject;
    std::vector<engine::Ref<CustomCarAIControl>> aiCarList;

    engine::Ref<BoostControl> boostControl;
    engine::Ref<LandingControl> landingControl;
    engine::Ref<LandingBoost> landingBoost;
    engine::Ref<CornerGuide> cornerGuide;
    IngameHud hud;  ///< set by the race scene's layout

    std::vector<engine::Ref<CustomCarAIControl>> carAIControlListForRankUpdate;
    bool headLightOn = false;
    RaceTutorials tutorials;  ///< which first-time tutorials are still to show
    float currentSpeed_kmh = 0.0f;
    /// The debug keys "b" (boost gauge) and "r" (reset) work; off for players.
    bool debugKeys = false;
    /// Frames the view has run since it showed (paused frames included): the clock of recorded
    /// touches.
    int raceFrame = 0;
    int nitroBoostUsed = 0;  ///< nitro boosts fired this race

    using ViewBase::Show;
    /// Called by the start steps right after this view became current.
    void Show(std::vector<engine::Ref<CustomCarAIControl>> aiCars, engine::Node* userCar);
    void LoadGame();

    /// This race's rules; made by `Show`.
    [[nodiscard]] RaceSession& session() { return *session_; }
    [[nodiscard]] const RaceSession& session() const { return *session_; }
    /// The race's phase (the game manager's).
    [[nodiscard]] const RaceStatus& status() const;
    [[nodiscard]] RaceStatus& status();

    [[nodiscard]] bool OnPressTouchInput(const TouchInfo& info);
    void OnReleaseTouchInput(const TouchInfo& info);

    // Called by the track triggers and the controls.
    void ShowCornerGuide(CornerType cornerType);
    void HideCornerGuide();
    void StartBoostGauge(float boostReadyTime, float boostForce);
    void JumpUserCar();
    /// Puts the player's car back on the track, or retires it when the resets are used up;
    /// nothing unless the car is on its way.
    void ReturnUserCarToCloseTrackPoint();
    /// Nothing unless the car is on its way.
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
    [[nodiscard]] RaceActionHistory& raceActionHistory() override { return *session_->history; }
    void UpdateNitroBoost(float increaseAmount = 0.0f) override;
    void ShowBoostEffect(float forceAmount, float forceTime) override;
    void NitroBoost(float forceAmount, float forceTime) override;

    void UpdateRankData(CustomCarAIControl& carAIControl);
    void UpdateRank();
    void UpdateAICarStatsByProgressCheckPoint(CustomCarAIControl& car);
    void CheckRetire();
    /// The race has handed its result on (the daily mission popup is open or done).
    [[nodiscard]] bool resultShown() const { return status().held() == RacePhase::ResultShown; }
    /// The race has ended in the finish or the retire panel.
    [[nodiscard]] bool ended() const { return status().Ended(); }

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
    /// The pause popup's main or restart: the race is left, unless it has ended.
    bool LeaveRace();
    void UpdateDisplay(float dt);
    /// False when the interface draws no frames (headless): its speed and timer texts are then
    /// left unwritten.
    [[nodiscard]] bool InterfaceDrawn() const;
    void UpdateCamera(float dt);
    /// Moves `chaseTarget` to the player's car and turns it `dt` seconds on towards the car's
    /// heading (at once when `dt` is 0).
    void PlaceChaseTarget(float dt);
    void UpdateRaceChecks(float dt);
    void DebugKeys();
    [[nodiscard]] CustomCarAIControl* UserDriver() const;

    std::optional<RaceSession> session_;
    /// The time scale a lost focus froze, given back when the focus returns.
    float focusHeldTimeScale_ = 1.0f;
    engine::SequenceId hideResetPopupSequence_ = 0;
    engine::SequenceId boostEffectSequence_ = 0;
};
