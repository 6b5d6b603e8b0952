#include "vehicle/custom_mudguard.hpp"

#include "engine/core/node.hpp"
#include "vehicle/custom_car_controller.hpp"

void CustomMudguard::Start() {
    m_OriginalRotation = node().localRotation();
}

void CustomMudguard::Update() {
    if (const CustomCarController* car = carController.get()) {
        node().setLocalRotation(m_OriginalRotation *
                                engine::AngleAxis(car->CurrentSteerAngle(), engine::kUp));
    }
}
