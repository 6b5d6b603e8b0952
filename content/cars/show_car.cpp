/*
 * Makes a car for display only, by instantiating the full car model and taking away what it needs
 * to drive. CreateShowCarObject builds it under a temporary inactive node, strips, paints and
 * layers it there, and only then moves it to its parent. InstallCars registers the models and
 * hooks that function into the game.
 */
#include "content/cars/show_car.hpp"

#include "content/cars/car_builder.hpp"
#include "content/stages/blob_shadow.hpp"
#include "engine/core/format.hpp"
#include "engine/core/log.hpp"
#include "engine/core/runtime.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/ui/tween.hpp"
#include "engine/waypoint/waypoint_progress_tracker.hpp"
#include "game/car_data.hpp"
#include "game/game_event_hooks.hpp"
#include "game/show_car.hpp"
#include "vehicle/car_stabilizer.hpp"
#include "vehicle/car_stats_controller.hpp"
#include "vehicle/custom_car_ai_control.hpp"
#include "vehicle/custom_car_controller.hpp"

namespace content {
namespace {

// The children of a car model that only matter while it drives (see BuildCar).
constexpr const char* kDrivingChildren[] = {"WheelColliders", "Lights", "Helpers", "BoostEffect"};

constexpr float kLockedColorscale = 0.0f;
constexpr float kLockedGrayscale = 0.3f;

template <class... Parts>
void RemoveComponents(engine::Node& node) {
    // The fold below runs this for each type in the order listed, destroying at most one component
    // of a type; a type the node lacks is skipped.
    const auto remove = [&node]<class Part>() {
        if (Part* part = node.GetComponent<Part>())
            engine::Object::Destroy(part);
    };
    (remove.template operator()<Parts>(), ...);
}

// Walks the whole subtree, so that meshes deep in the model get the layer too.
void SetLayerInTree(engine::Node& node, int layer) {
    node.setLayer(layer);
    for (const auto& child : node.children())
        SetLayerInTree(*child, layer);
}

void Paint(engine::Node& car, const ShowCar& request) {
    // The model is found by carId but its body by carName, so both must fit the registered model.
    // If the body is not found, the car keeps its own paint and is still returned.
    engine::Node* body = car.Find(engine::Format("Mesh/{0}/Body", request.carName));
    if (!body) {
        engine::Log::Error(engine::Format("display car \"{0}\" has no body \"{1}\"", request.carId,
                                          request.carName));
        return;
    }
    if (auto* tween = body->GetComponent<engine::ui::Tweener>())
        tween->setEnabled(false);
    auto* renderer = body->GetComponent<engine::MeshRenderer>();
    if (!renderer)
        return;
    const auto decal =
        CarData::GetDecalMaterial(request.carId, request.decalName, request.decalLevel);
    // An own copy either way: greying it must not grey every car sharing the paint.
    const auto source = decal ? decal : renderer->material();
    if (!source)
        return;
    auto paint = source->Clone();
    if (!request.unlock) {
        paint->SetFloat("_Colorscale", kLockedColorscale);
        paint->SetFloat("_Grayscale", kLockedGrayscale);
    }
    renderer->setMaterial(std::move(paint));
}

}  // namespace

engine::Node* CreateShowCarObject(engine::Node& parent, const ShowCar& request) {
    // Built below a switched-off node, so that the driving parts are gone before anything of
    // the model wakes: a display car never joins the physics world or draws a random number.
    engine::Node& staging = parent.AddChild("ShowCarStaging");
    staging.SetActive(false);
    engine::Node* car = engine::Instantiate("Cars/" + request.carId, &staging);
    if (!car) {
        // Without a car the staging node would stay behind under the parent, so it goes on this
        // path too.
        engine::Object::Destroy(&staging);
        engine::Log::Error(engine::Format("no car model \"Cars/{0}\"", request.carId));
        return nullptr;
    }
    for (const char* name : kDrivingChildren) {
        if (engine::Node* child = car->Find(name)) {
            child->SetActive(false);
            engine::Object::Destroy(child);
        }
    }
    RemoveComponents<BlobShadow, CarStatsController, CarStabilizer, CustomCarAIControl,
                     CustomCarController, engine::WaypointProgressTracker, engine::BoxCollider,
                     engine::Rigidbody>(*car);
    Paint(*car, request);
    SetLayerInTree(*car, parent.layer());

    // The car must leave the staging node before that is destroyed. The lines after this one then
    // replace any scale and rotation of the model's root and put it where the parent stands.
    car->SetParent(&parent, false);
    car->setLocalScale(engine::Vector3(1.0f));
    car->setLocalRotation(engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
    car->setPosition(parent.position());
    engine::Object::Destroy(&staging);
    return car;
}

void InstallCars(engine::Runtime& runtime, CarPaint paint) {
    // The models come first, since CreateShowCarObject can only instantiate what is registered.
    RegisterCars(runtime.resources(), paint);
    GameEventHooks::Of(runtime).createShowCar = CreateShowCarObject;
}

}  // namespace content
