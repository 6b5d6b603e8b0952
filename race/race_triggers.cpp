/*
 * Turns collider events on the track into calls on the race view and the car's driver. Most
 * handlers follow one path: find the driver on the collider's node, find the view, leave if either
 * is null, then ask Finished or PlayerDone whether the event still counts. Speed zones go straight
 * to the car's controller and need no race view.
 */
#include "race/race_triggers.hpp"

#include "engine/core/node.hpp"
#include "engine/core/time.hpp"
#include "engine/physics/collider.hpp"
#include "game/game_manager.hpp"
#include "race/ingame_view.hpp"
#include "ui/ui_manager.hpp"
#include "vehicle/custom_car_ai_control.hpp"
#include "vehicle/custom_car_controller.hpp"

void RaceTrigger::OnEnable() {
    View();
}

// Once found, the view is kept in ingameView and the UI manager is not asked again.
IngameView* RaceTrigger::View() {
    if (!ingameView) {
        if (UIManager::HasInstance())
            ingameView = dynamic_cast<IngameView*>(UIManager::instance()->GetCurrentView());
    }
    return ingameView.get();
}

CustomCarAIControl* RaceTrigger::Driver(engine::Collider& other) {
    return other.node().GetComponent<CustomCarAIControl>();
}

CustomCarAIControl* RaceTrigger::UserDriver(engine::Collider& other) {
    CustomCarAIControl* driver = Driver(other);
    return driver && driver->isUserCar ? driver : nullptr;
}

// False without a view, as is PlayerDone, so a handler must test the view itself before relying on
// either answer.
bool RaceTrigger::Finished() {
    IngameView* view = View();
    return view && (view->finishPanelActive() || view->status().IsLeft());
}

bool RaceTrigger::PlayerDone() {
    IngameView* view = View();
    return view && (view->ended() || view->status().IsLeft());
}

void LabTrigger::OnTriggerEnter(engine::Collider& other) {
    CustomCarAIControl* driver = Driver(other);
    IngameView* view = View();
    if (!driver || !view)
        return;
    CarRankingData& ranking = driver->rankingData;
    // Comes before the crossing test and the lap's start distance, as both use the ranking data
    // this call is given to update.
    view->UpdateRankData(*driver);
    if (!view->session().lapLine.CrossingCounts(ranking))
        return;
    ranking.labCount += 1;
    ranking.labStartDistance = ranking.progressDistance;
    if (!driver->isUserCar) {
        view->TriggerAILabTime(*driver, ranking.labCount);
        return;
    }
    // Lap times are in milliseconds: with labStartTime at 12000 and the clock at 75.5 s, the lap
    // is reported as 63500. The start time moves on only after that, or the lap would come out as
    // 0.
    const float now = engine::Time::time() * 1000.0f;
    view->TriggerUserLabTime(now - ranking.labStartTime, ranking.labCount);
    ranking.labStartTime = now;
}

void BoostTrigger::OnTriggerEnter(engine::Collider& other) {
    CustomCarAIControl* driver = Driver(other);
    IngameView* view = View();
    if (!driver || !view || Finished())
        return;
    if (driver->isUserCar) {
        // PlayerDone is asked for the player's car only, so AI cars keep getting boosts after the
        // player's race ends, until Finished holds.
        if (!PlayerDone())
            view->StartBoostGauge(boostReadyTime, boostForce);
        return;
    }
    driver->manualBoosting = false;
    // The time left and its base start out equal, at the pad's full length. The force is scaled
    // per driver: 100 with a factor of 0.8 gives 80.
    driver->remainBoostingTime = driver->currentBoostingTimeBase = boostReadyTime;
    driver->boostForceAmountFromBoostControl = boostForce * driver->aiBoostMultifly;
}

void CornerAreaTrigger::OnTriggerEnter(engine::Collider& other) {
    CustomCarAIControl* driver = UserDriver(other);
    IngameView* view = View();
    if (!driver || !view || Finished() || PlayerDone())
        return;
    driver->SetSteerManual(true);
    view->ShowCornerGuide(cornerType);
}

void CornerAreaTrigger::OnTriggerExit(engine::Collider& other) {
    CustomCarAIControl* driver = UserDriver(other);
    IngameView* view = View();
    // Unlike entering, leaving does not ask PlayerDone, so a player whose race ends inside the
    // corner still gets manual steering switched off and the guide hidden.
    if (!driver || !view || Finished())
        return;
    driver->SetSteerManual(false);
    view->HideCornerGuide();
}

void CornerTrigger::OnTriggerEnter(engine::Collider& other) {
    CustomCarAIControl* driver = UserDriver(other);
    IngameView* view = View();
    if (!driver || !view || Finished() || PlayerDone())
        return;
    // The gate's flag is passed on directly: an entry gate turns manual steering on, an exit gate
    // turns it off and ignores cornerType.
    driver->SetSteerManual(isCornerEnter);
    if (isCornerEnter)
        view->ShowCornerGuide(cornerType);
    else
        view->HideCornerGuide();
}

void JumpTrigger::OnTriggerEnter(engine::Collider& other) {
    CustomCarAIControl* driver = Driver(other);
    IngameView* view = View();
    if (!driver || !view)
        return;
    // The player's car with automatic landing takes the same path as the AI cars; the success is
    // counted here because no gauge is started for it.
    if (driver->LandsItself()) {
        if (driver->isUserCar && !PlayerDone())
            view->raceActionHistory().landingBoostSuccessCount += 1;
        driver->ReadyToLandingBoostAI();
    } else {
        if (Finished())
            return;
        if (!PlayerDone())
            view->JumpUserCar();
    }
    driver->StabilizerOn();
}

void RetireTrigger::OnTriggerEnter(engine::Collider& other) {
    CustomCarAIControl* driver = UserDriver(other);
    IngameView* view = View();
    if (!driver || !view)
        return;
    if (forceRetire)
        view->ShowRetirePopup();
    else
        view->ReturnUserCarToCloseTrackPoint();
}

// AI cars and the player's car are limited alike, whatever view is current.
void SpeedTrigger::OnTriggerEnter(engine::Collider& other) {
    if (auto* controller = other.node().GetComponent<CustomCarController>())
        controller->SetAreaSpeedLimit(areaSpeed);
}

void SpeedTrigger::OnTriggerExit(engine::Collider& other) {
    if (auto* controller = other.node().GetComponent<CustomCarController>())
        controller->SetAreaSpeedLimit(0.0f);
}

// Keeps no memory of earlier visits: every entry of the player's car is passed on until PlayerDone
// holds.
void TutorialTrigger::OnTriggerEnter(engine::Collider& other) {
    CustomCarAIControl* driver = UserDriver(other);
    IngameView* view = View();
    if (driver && view && !PlayerDone())
        view->OnTutorialTriggered(tutorialTriggerType);
}
