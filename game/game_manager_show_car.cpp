/*
 * Turns a car record, or loose model and paint names, into a display node by packing them into a
 * ShowCar for the createShowCar hook. The CarData overload only unpacks its record and forwards,
 * so the check for a missing hook sits in one place.
 */
#include "engine/core/format.hpp"
#include "engine/core/log.hpp"
#include "game/game_event_hooks.hpp"
#include "game/game_manager.hpp"
#include "game/show_car.hpp"

engine::Node* GameManager::CreateShowCarObject(engine::Node& parent, const CarData& data,
                                               bool unlock) {
    // A car without a selected decal passes on an empty decal name instead of dereferencing null.
    const std::shared_ptr<CarDecalData> decal = data.selectedDecal();
    // The flag can only add colour: with false, a car that is itself unlocked still shows
    // unlocked.
    return CreateShowCarObject(parent, data.carId(), data.name,
                               decal ? std::string_view(decal->decalName) : std::string_view(),
                               data.decalLevel(), unlock || data.unlock());
}

engine::Node* GameManager::CreateShowCarObject(engine::Node& parent, std::string_view carId,
                                               std::string_view carName, std::string_view decalName,
                                               int decalLevel, bool unlock) {
    const auto& build = GameEventHooks::Current().createShowCar;
    // Without the hook the result is null, so callers must cope with having no node.
    if (!build) {
        engine::Log::Error(
            engine::Format("no display car for \"{0}\": the car models are not installed", carId));
        return nullptr;
    }
    return build(parent, ShowCar{std::string(carId), std::string(carName), std::string(decalName),
                                 decalLevel, unlock});
}
