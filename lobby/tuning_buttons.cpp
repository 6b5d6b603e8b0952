/*
 * Fills the decal and level buttons from the state their caller passes in. UpdateCar prepares the
 * preview on first use, looks up whether the decal is unlocked and gives that to the picture and
 * the lock. It also clears both selection marks, so UpdateSelectState must be called after it, not
 * before.
 */
#include "lobby/tuning_buttons.hpp"

#include "engine/core/format.hpp"
#include "engine/core/node.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/texture_widget.hpp"
#include "game/car_data.hpp"
#include "ui/red_dot_notification.hpp"

void CarDecalSelectButton::Initialize() {
    if (initilized_)
        return;
    initilized_ = true;
    stand_.Build(kTextureSize, kTextureSize, texture.get());
    if (redDot)
        redDot->notificationKey.clear();
}

void CarDecalSelectButton::UpdateCar(const std::shared_ptr<CarData>& data,
                                     const std::string& decalName, int decalLevel) {
    Initialize();
    // Without data the button keeps the car it showed before.
    if (!data)
        return;
    carData = data;
    // A decal name the car does not have counts as locked.
    bool unlocked = false;
    for (const auto& decal : data->carDecals) {
        if (decal->decalName == decalName)
            unlocked = decal->unlock();
    }
    stand_.ShowCar(data->carId(), data->name, decalName, decalLevel, unlocked);
    if (lockObject)
        lockObject->SetActive(!unlocked);
    UpdateSelectState(false, false);
    // CarStepDots takes keys of this form apart again, so the prefix and the order of the names
    // must match there.
    if (redDot)
        redDot->notificationKey = engine::Format("unlock_car_decal_{0}_{1}", data->name, decalName);
}

void CarDecalSelectButton::UpdateSelectState(bool selected, bool raceSelected) {
    if (selectObject)
        selectObject->SetActive(selected);
    if (raceSelectObject)
        raceSelectObject->SetActive(raceSelected);
}

void DecalLevelSelectButton::UpdateSelectState(int level, bool selected, bool unlock) {
    const std::string text = std::to_string(level);
    engine::Node* looks[] = {unlockSelectObject.get(), lockSelectObject.get(), openObject.get(),
                             lockObject.get()};
    // In the order of the looks above: a selected but locked level shows only lockSelectObject, an
    // unlocked one that is not selected only openObject.
    const bool shown[] = {selected && unlock, selected && !unlock, unlock && !selected,
                          !unlock && !selected};
    for (int i = 0; i < 4; ++i) {
        if (!looks[i])
            continue;
        looks[i]->SetActive(shown[i]);
        if (engine::Node* label = looks[i]->Find("Label"))
            if (auto* text_label = label->GetComponent<engine::ui::Label>())
                text_label->setText(text);
    }
}
