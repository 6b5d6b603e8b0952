/*
 * Builds car records and answers questions about them from two sources: the record's own fields,
 * and the current profile for ownership, watched ads and attendance. Both ways of making a car go
 * through Create, so the decal selection is always worked out from the list the new car holds. The
 * id from carId links a record to the profile's entries and to its material assets. Decal lookups
 * go through selectedDecal, which handles an index outside the list for its callers.
 */
#include "game/car_data.hpp"

#include <algorithm>
#include <cctype>
#include <utility>

#include "engine/core/format.hpp"
#include "engine/core/runtime.hpp"
#include "engine/render/material.hpp"
#include "game/game_event_hooks.hpp"
#include "game/game_manager.hpp"
#include "game/static_game_data.hpp"

namespace {

int FirstFreeDecalIndex(const CarDecalList& decals) {
    for (std::size_t i = 0; i < decals.size(); ++i) {
        if (decals[i]->unlockCondition == CarUnlockCondition::FREE)
            return static_cast<int>(i);
    }
    // -1 lies outside every list, so selectedDecal returns null and decalLevel 0 for a car with no
    // FREE decal.
    return -1;
}

}  // namespace

std::shared_ptr<CarData> CarData::Create(CarType type, std::string name, float gradeValue,
                                         CarUnlockCondition unlockCondition, int unlockRequireCount,
                                         CarDecalList decalDataList) {
    auto car = std::make_shared<CarData>();
    car->carType = type;
    car->name = std::move(name);
    car->gradeValue = gradeValue;
    car->unlockCondition = unlockCondition;
    car->unlockRequireCount = unlockRequireCount;
    car->carDecals = std::move(decalDataList);
    // Reads the car's own list because the parameter was moved from on the line above.
    car->selectedDecalIndex = FirstFreeDecalIndex(car->carDecals);
    return car;
}

// The origin's selected decal is not carried over; Create picks one again for the copied list.
std::shared_ptr<CarData> CarData::Clone(const CarData& origin) {
    CarDecalList decals;
    decals.reserve(origin.carDecals.size());
    for (const auto& decal : origin.carDecals)
        decals.push_back(CarDecalData::Clone(*decal));
    auto car = Create(origin.carType, origin.name, origin.gradeValue, origin.unlockCondition,
                      origin.unlockRequireCount, std::move(decals));
    // Create leaves the levels at 0, so they are copied afterwards, one for each kind in the
    // static table; a kind absent from that table would stay at 0 in the copy.
    for (const UpgradeKindData& kind : StaticGameData::upgradeKinds())
        car->level(kind.type) = origin.level(kind.type);
    return car;
}

std::string CarData::carId() const {
    std::string type(MemberName(carType));
    // Only the type is lower-cased; the name keeps its case, so ids differing in the case of the
    // name are different cars. The unsigned char parameter matters because tolower is undefined
    // for negative char values.
    std::transform(type.begin(), type.end(), type.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return engine::Format("{0}_{1}", type, name);
}

int CarData::achieveConditionCount() const {
    const User* profile = GameManager::CurrentProfile();
    if (profile == nullptr)
        return 0;
    const int* count = profile->shopCarAdWatchCountDic.Find(carId());
    return count ? *count : 0;
}

std::shared_ptr<CarDecalData> CarData::selectedDecal() const {
    // The negative test must come before the cast, since -1 as a size_t would be a huge index.
    if (selectedDecalIndex < 0 || selectedDecalIndex >= static_cast<int>(carDecals.size()))
        return nullptr;
    return carDecals[static_cast<std::size_t>(selectedDecalIndex)];
}

int CarData::decalLevel() const {
    const auto decal = selectedDecal();
    return decal ? decal->selectedLevel : 0;
}

bool CarData::unlock() const {
    switch (unlockCondition) {
        case CarUnlockCondition::FREE:
            return true;
        case CarUnlockCondition::SHOP_COIN:
        case CarUnlockCondition::SHOP_DIAMOND: {
            const User* profile = GameManager::CurrentProfile();
            if (profile == nullptr)
                return false;
            const std::string id = carId();
            // Compares ids, not pointers, so a static or shop record counts as unlocked when the
            // profile owns a separate record of the same car.
            return std::any_of(profile->userCarList.begin(), profile->userCarList.end(),
                               [&](const auto& owned) { return owned->carId() == id; });
        }
        case CarUnlockCondition::SHOW_AD:
            return achieveConditionCount() >= unlockRequireCount;
        case CarUnlockCondition::ATTENDANCE: {
            const User* profile = GameManager::CurrentProfile();
            return profile != nullptr && profile->attendanceCount >= unlockRequireCount;
        }
        default:
            return false;
    }
}

std::shared_ptr<engine::Material> CarData::GetDecalMaterial(std::string_view carId,
                                                            std::string_view decalName,
                                                            int decalLevel) {
    return engine::Runtime::current().resources().Load<engine::Material>(
        engine::Format("CarMaterial/{0}_{1}_{2}", carId, decalName, decalLevel));
}

std::shared_ptr<engine::Material> CarData::GetDecalMaterial(std::string_view decalName,
                                                            int decalLevel) const {
    return GetDecalMaterial(carId(), decalName, decalLevel);
}

std::shared_ptr<engine::Material> CarData::GetDecalMaterial() const {
    const auto decal = selectedDecal();
    // The null test runs first, so a car without a selected decal never dereferences it.
    return decal ? GetDecalMaterial(decal->decalName, decal->selectedLevel) : nullptr;
}

void CarData::UpdateDecalUnlockCondition(CarUnlockCondition condition, int count) {
    for (const auto& decal : carDecals) {
        // Skipping decals already unlocked means the notification below is raised only on the
        // change from locked to unlocked, not on each later count.
        if (decal->unlock() || decal->unlockCondition != condition)
            continue;
        // Capped at the requirement: with 3 of 5 reached, a count of 4 stores 5, not 7, and the
        // decal unlocks.
        decal->achieveConditionCount =
            std::min(decal->achieveConditionCount + count, decal->unlockRequireCount);
        if (decal->unlock())
            GameEvents::AddNotification(
                engine::Format("unlock_car_decal_{0}_{1}", name, decal->decalName));
    }
}
