/*
 * Caches the scene's controller and runs what each scene does at its start.
 */
#include "core/scene_controller.hpp"

#include "engine/platform/notifications.hpp"

SceneController* SceneController::instance() {
    // The ref tests false once its controller is gone, so the next read looks for the new scene's.
    if (!instance_)
        instance_ = engine::FindObjectOfType<SceneController>();
    return instance_.get();
}

void IntroSceneController::Start() {
    if (engine::LocalNotifications* notifications = engine::Notifications())
        notifications->CancelAll();
    Invoke([this] { MoveHome(); }, splashTime);
}

void IntroSceneController::MoveHome() {
    engine::LoadScene("Ingame");
}

void IngameSceneController::Start() {
    if (onStart)
        onStart();
}
