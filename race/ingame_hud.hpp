#pragma once

// The race's head-up display and panels: the references the race scene's layout sets, and how
// the race's numbers are written into them. A missing reference shows nothing.

#include <vector>

#include "engine/core/object.hpp"
#include "game/game_enums.hpp"

namespace engine {
class Node;
namespace ui {
class Label;
class Sprite;
class Panel;
class Tweener;
}  // namespace ui
}  // namespace engine
class NitroBoostUI;
class RaceProgress;
class SpeedGauge;

struct IngameHud {
    engine::Ref<engine::ui::Label> speedLabel;
    engine::Ref<SpeedGauge> speedGauge;
    engine::Ref<engine::Node> boostEffect;
    engine::Ref<engine::ui::Label> lapLabel;
    engine::Ref<engine::ui::Label> rankLabel, rankPrifixLabel, totalCountLabel;
    engine::Ref<engine::ui::Label> labTimeLabel, bestLabTimeLabel;
    engine::Ref<RaceProgress> raceProgress;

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

    /// The round's titles on the start, retire and finish panels and the bottom label.
    void ShowRound(RaceStep step);
    /// The grid's display: no place ("-th" of `carCount`), lap "-/`finishLap`", the stored best
    /// time, empty progress.
    void ShowGrid(int carCount, int finishLap, float bestLapTime);
    void ShowBestLapTime(float milliseconds);
    /// The player's place, white while it passes the round (top 3 in the final, else top 4).
    void ShowRank(int rank, bool final);
    void ShowLap(int lap, int finishLap);
    /// Countdown frame `index` (4 first, 0 at the start) shown or hidden.
    void ShowStartFrame(int index, bool active);
    /// One frame of the start panel's fade at 0.5 alpha a second; below 0.1 it is hidden.
    void FadeStartPopup(float dt);
    /// The reset panel with `used` of `allowed` put-back marks used.
    void ShowResetPanel(int used, int allowed);
    [[nodiscard]] bool ResetPanelShowing() const;
    void ShowRetirePanel(float progress);
    [[nodiscard]] bool RetirePanelShowing() const;
    /// The finish panel for place `rank`: colours, texts, particles and tween lengths.
    void ShowFinishPanel(int rank, bool final, float lapTime, float bestLapTime, bool bestRecord);
    [[nodiscard]] bool FinishPanelShowing() const;
};
