/*
 * Turns a mudguard with the steering by rebuilding its rotation each drawn frame from the pose
 * saved at start.
 */
#include "vehicle/custom_mudguard.hpp"

#include "engine/core/node.hpp"
#include "engine/render/renderer.hpp"
#include "vehicle/custom_car_controller.hpp"

void CustomMudguard::Start() {
    m_OriginalRotation = node().localRotation();
    renderer_ = engine::Renderer::Of(runtime());
}

void CustomMudguard::Update() {
    // Only seen turning: without frames to draw it keeps its rest.
    if (!renderer_ || !renderer_->drawEachFrame)
        return;
    if (const CustomCarController* car = carController.get()) {
        // Starting from the rest pose stops angles adding up: 20 then 15 degrees gives 15, not 35.
        node().setLocalRotation(m_OriginalRotation *
                                engine::AngleAxis(car->CurrentSteerAngle(), engine::kUp));
    }
}
