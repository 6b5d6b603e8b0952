/*
 * Builds one garage stage with its own camera and swaps cars on its turntable. Open is the way in:
 * it returns the existing garage or builds one. Enter and Leave are a pair that pass the picture
 * from the main camera to the garage's and back, remembering the main one in restingCamera_.
 * ShowCar replaces the car and starts its pop, which PopCar can then replay.
 */
#include "lobby/car_shop_garage.hpp"

#include "engine/core/node.hpp"
#include "engine/core/runtime.hpp"
#include "engine/render/camera.hpp"
#include "engine/ui/tweens.hpp"
#include "game/game_manager.hpp"
#include "services/light_map_switcher.hpp"

namespace {

// Held for the whole run of the program, so Open tests it on each call and builds a new garage
// whenever it reads null.
engine::Ref<ShopGarage>& SceneGarage() {
    static engine::Ref<ShopGarage> garage;
    return garage;
}

}  // namespace

ShopGarage& ShopGarage::Open() {
    engine::Ref<ShopGarage>& garage = SceneGarage();
    if (garage)
        return *garage;
    // Built where it stands by default, then moved as a whole: its camera keeps its aim.
    engine::Node* stage = engine::Instantiate("Stage/Garage");
    // Without the stage an empty node stands in: ShowCar still has a place to put the car, but
    // camera_ stays null and the main camera has no replacement.
    engine::Node& root = stage ? *stage : engine::Node::Create("ShopGarage");
    root.setLocalPosition({kPositionX, 0.0f, 0.0f});
    auto& component = root.AddComponent<ShopGarage>();
    if (stage) {
        component.carPosition_ = stage->Find("Turntable/CarPosition");
        if (engine::Node* point = stage->Find("CameraPoint")) {
            // Wider and tilted 7 degrees down, so the car stands in the screen's upper middle,
            // clear of the shop's card strip and the tuning screen's panels.
            engine::Vector3 aim = point->localEulerAngles();
            aim.x += 7.0f;
            point->setLocalEulerAngles(aim);
            auto& camera = point->AddComponent<engine::Camera>();
            camera.fieldOfView = 64.0f;
            camera.farClipPlane = 60.0f;
            camera.depth = 1.0f;
            // Off until Enter, so building the garage does not change what is on screen.
            camera.setEnabled(false);
            component.camera_ = &camera;
        }
    }
    if (!component.carPosition_)
        component.carPosition_ = &root.AddChild("CarPosition");
    garage = &component;
    return component;
}

void ShopGarage::Enter() {
    // The test against camera_ matters when Enter runs twice: storing the garage's own camera here
    // would make Leave switch it on again.
    if (engine::Camera* main = engine::Camera::main(runtime()); main && main != camera_.get()) {
        restingCamera_ = main;
        main->setEnabled(false);
    }
    if (camera_)
        camera_->setEnabled(true);
    LightMapSwitcher::instance()->ChangeLightMap(LightTimeZone::GARAGE, nullptr);
}

void ShopGarage::Leave() {
    if (camera_)
        camera_->setEnabled(false);
    if (restingCamera_)
        restingCamera_->setEnabled(true);
    // Forgotten once restored, so a second Leave does not switch on a camera that something else
    // has since turned off.
    restingCamera_ = nullptr;
}

engine::Node* ShopGarage::ShowCar(std::string_view carId, std::string_view carName,
                                  std::string_view decalName, int decalLevel, bool unlock) {
    if (car_)
        engine::Object::Destroy(car_.get());
    // Cleared before the early returns, so PopCar finds no car when a new one could not be made.
    car_ = nullptr;
    if (!carPosition_)
        return nullptr;
    engine::Node* car = GameManager::CreateShowCarObject(*carPosition_, carId, carName, decalName,
                                                         decalLevel, unlock);
    if (!car)
        return nullptr;
    car_ = car;
    // The change of car answers the press with a small pop, as the lobby's does.
    const engine::Vector3 scale = car->localScale();
    // The tween runs from the car's own scale towards 1.1 times it in 0.2 seconds, and the curve
    // decides how it gets there.
    engine::ui::TweenScale& pop = engine::ui::TweenScale::Begin(*car, 0.2f, scale * 1.1f);
    pop.from = scale;
    pop.curve = GameManager::instance()->carChangeTweenCurve;
    return car;
}

void ShopGarage::PopCar() {
    auto* pop = car_ ? car_->GetComponent<engine::ui::TweenScale>() : nullptr;
    if (!pop)
        return;
    pop->ResetToBeginning();
    pop->PlayForward();
}
