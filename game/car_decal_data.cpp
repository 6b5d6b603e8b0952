/*
 * Creates decal records and decides when one can be used, by comparing its stored counter with its
 * requirement on each call.
 */
#include "game/car_decal_data.hpp"

#include <utility>

std::shared_ptr<CarDecalData> CarDecalData::Create(std::string decalName,
                                                   CarUnlockCondition condition,
                                                   int unlockRequireCount, int decalLevel) {
    auto decal = std::make_shared<CarDecalData>();
    decal->decalName = std::move(decalName);
    decal->unlockCondition = condition;
    decal->unlockRequireCount = unlockRequireCount;
    decal->selectedLevel = decalLevel;
    return decal;
}

std::shared_ptr<CarDecalData> CarDecalData::Clone(const CarDecalData& decalData) {
    return Create(decalData.decalName, decalData.unlockCondition, decalData.unlockRequireCount,
                  decalData.selectedLevel);
}

bool CarDecalData::unlock() const {
    // FREE is tested first, so such a decal is available whatever its counts hold; for the others,
    // reaching the requirement exactly is enough, as with 5 of 5.
    return unlockCondition == CarUnlockCondition::FREE ||
           achieveConditionCount >= unlockRequireCount;
}
