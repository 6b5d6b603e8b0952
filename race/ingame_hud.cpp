/*
 * Writes race state into the HUD's labels, bars and popups. The caller passes in ranks, laps and
 * times, and each method formats them and switches nodes; the HUD decides only presentation, such
 * as which ranks look like a pass. Missing widgets are mostly skipped, so a layout may leave them
 * out. The panel queries read the nodes' own active state, so no separate flag has to be kept in
 * step.
 */
#include "race/ingame_hud.hpp"

#include <cmath>
#include <string>

#include "engine/core/format.hpp"
#include "engine/core/node.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/panel.hpp"
#include "engine/ui/sprite.hpp"
#include "engine/ui/tween.hpp"
#include "engine/ui/tweens.hpp"
#include "game/race_step_enum_helper.hpp"
#include "game/static_game_data.hpp"
#include "race/controls/race_gauges.hpp"
#include "race/lap_time_format.hpp"
#include "race/race_step_title.hpp"
#include "ui/tween_restart.hpp"

namespace {

const engine::ui::Color kRankGrey{0.5f, 0.5f, 0.5f, 1.0f};
const engine::ui::Color kRankBgGrey{0.7058824f, 0.7058824f, 0.7058824f, 1.0f};

// The shared game colours are stored as vectors, with alpha in w.
engine::ui::Color ToColor(const engine::Vector4& v) {
    return {v.x, v.y, v.z, v.w};
}

void SetText(const engine::Ref<engine::ui::Label>& label, const std::string& text) {
    if (label)
        label->setText(text);
}

bool Showing(const engine::Ref<engine::Node>& node) {
    return node && node->activeSelf();
}

}  // namespace

void IngameHud::ShowRound(RaceStep step) {
    // The popup holds both descriptions as children, and exactly one of them should show for the
    // step.
    if (engine::Node* start = startPopup.get()) {
        const bool final = step == RaceStep::FINAL;
        if (engine::Node* label = start->Find("StepDescLabel_Default"))
            label->SetActive(!final);
        if (engine::Node* label = start->Find("StepDescLabel_Final"))
            label->SetActive(final);
    }
    // The three popups carry the same title child; a popup that is absent or has no such child is
    // passed over.
    for (engine::Node* panel : {startPopup.get(), retirePopup.get(), resultPopup.get()}) {
        if (engine::Node* title = panel ? panel->Find("RaceStepTitle") : nullptr)
            UpdateRaceStepTitle(*title, step);
    }
    // A step without a name clears the label instead of leaving the previous round's text.
    SetText(bottomRaceStepLabel,
            std::string(RaceStepEnumHelper::GetRaceStepName(step).value_or("")));
}

void IngameHud::ShowGrid(int carCount, int finishLap, float bestLapTime) {
    ShowBestLapTime(bestLapTime);
    if (RaceProgress* progress = raceProgress.get())
        progress->UpdateProgress(0.0f);
    // No rank or lap exists on the grid, so dashes stand in. With 8 cars and 3 laps the labels
    // read "-", "/8" and "-/3".
    SetText(rankLabel, "-");
    SetText(rankPrifixLabel, "th");
    SetText(totalCountLabel, "/" + std::to_string(carCount));
    SetText(lapLabel, engine::Format("-/{0}", finishLap));
}

void IngameHud::ShowBestLapTime(float milliseconds) {
    SetText(bestLabTimeLabel, "Best " + FormatLapTime(milliseconds));
}

void IngameHud::ShowRank(int rank, bool final) {
    // The last passing place, inclusive: rank 4 is white in an ordinary round and grey in the
    // final.
    const int passing = final ? 3 : 4;
    const engine::ui::Color white = ToColor(StaticGameData::customColor_White);
    if (engine::ui::Label* label = rankLabel.get()) {
        label->setText(std::to_string(rank));
        label->setColor(rank > passing ? kRankGrey : white);
        // The scale animation restarts on each call, so passing an unchanged rank replays it as
        // well.
        if (auto* tween = label->node().GetComponent<engine::ui::TweenScale>())
            RestartForward(*tween);
    }
    if (engine::ui::Label* suffix = rankPrifixLabel.get()) {
        suffix->setText(RankSuffix(rank));
        suffix->setColor(rank <= passing ? white : kRankGrey);
    }
}

void IngameHud::ShowLap(int lap, int finishLap) {
    SetText(lapLabel, std::to_string(lap) + "/" + std::to_string(finishLap));
}

void IngameHud::ShowStartFrame(int index, bool active) {
    // An index past the end of the list is ignored, so a layout may have fewer start frames.
    if (index < static_cast<int>(startCountObjects.size()))
        SetActive(startCountObjects[index], active);
}

void IngameHud::FadeStartPopup(float dt) {
    engine::ui::Panel* panel = startPopupPanel.get();
    // Alpha falls by 0.5 per second, so a fade from 1 takes about 1.8 s to reach 0.1, where the
    // popup is switched off. Without a panel it is hidden at once.
    if (panel && panel->alpha() > 0.1f)
        panel->setAlpha(panel->alpha() - 0.5f * dt);
    else
        SetActive(startPopup, false);
}

void IngameHud::ShowResetPanel(int used, int allowed) {
    for (std::size_t i = 0; i < resetPosistionCountObjecs.size(); ++i) {
        engine::Node* mark = resetPosistionCountObjecs[i].get();
        if (!mark)
            continue;
        // With 3 allowed and 1 used, the first three marks show and the first of them also shows
        // its used sprite; marks from the fourth on are hidden.
        const bool shown = static_cast<int>(i) < allowed;
        mark->SetActive(shown);
        if (engine::Node* usedSprite = shown ? mark->Find("UsedSprite") : nullptr)
            usedSprite->SetActive(static_cast<int>(i) < used);
    }
    SetActive(resetPositionPopup, true);
}

bool IngameHud::ResetPanelShowing() const {
    return Showing(resetPositionPopup);
}

void IngameHud::ShowRetirePanel(float progress) {
    if (RaceProgress* bar = retirePopupRaceProgress.get())
        bar->UpdateProgress(progress);
    // The label rounds to the nearest whole percent, so 0.456 reads "46%", while the bar gets the
    // unrounded fraction.
    SetText(retirePopupProgressLabel,
            std::to_string(static_cast<int>(std::lround(progress * 100.0f))) + "%");
    SetActive(retirePopup, true);
}

bool IngameHud::RetirePanelShowing() const {
    return Showing(retirePopup);
}

void IngameHud::ShowFinishPanel(int rank, bool final, float lapTime, float bestLapTime,
                                bool bestRecord) {
    if (resultPopupRankBgSprite) {
        // Fourth place gets the white background only outside the final, matching the cutoff used
        // for the pass below.
        const bool white = rank >= 1 && (rank <= 3 || (rank == 4 && !final));
        resultPopupRankBgSprite->setColor(white ? engine::ui::kWhite : kRankBgGrey);
    }
    SetText(resultPopupRankLabel, std::to_string(rank));
    SetText(resultPopupRankPrifixLabel, RankSuffix(rank));
    SetText(resultPopupBestLapTimeLabel, "Best " + FormatLapTime(bestLapTime, ':'));
    SetText(resultPopupLapTimeLabel, FormatLapTime(lapTime));
    SetActive(resultPopupNewRecordObject, bestRecord);

    // This bound is exclusive, unlike the one in ShowRank, but the places are the same: 1 to 3 in
    // the final, 1 to 4 otherwise.
    const int passing = final ? 4 : 5;  // places below this pass the round
    const bool passed = rank < passing;
    engine::Node* popup = resultPopup.get();
    if (!popup)
        return;
    // One duration goes to the tweens of both the decoration and the win label, which keeps them
    // equally long.
    const float duration = passed ? 0.8f : 1.5f;
    if (engine::Node* deco = popup->Find("RankDecoSprite")) {
        for (auto* tween : deco->GetComponents<engine::ui::Tweener>())
            tween->duration = duration;
    }
    if (engine::Node* win = popup->Find("WinRaceLabel")) {
        // In the final, rank 1 is the champion and ranks 2 and 3 are winners. The text is set for
        // a failed round too, but the label is then hidden.
        if (auto* label = win->GetComponent<engine::ui::Label>())
            label->setText(!final ? "Advanced to the Next Round!"
                                  : (rank == 1 ? "The Champion!" : "The Winner!"));
        for (auto* tween : win->GetComponents<engine::ui::Tweener>())
            tween->duration = duration;
        win->SetActive(passed);
    }
    if (engine::Node* particle = popup->Find("RankParticle"))
        particle->SetActive(passed);
    // Comes last, so the popup appears with its texts, colours and tween durations already in
    // place.
    popup->SetActive(true);
}

bool IngameHud::FinishPanelShowing() const {
    return Showing(resultPopup);
}
