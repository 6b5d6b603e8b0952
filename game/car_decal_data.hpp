#pragma once

#include <memory>
#include <string>

#include "game/game_enums.hpp"
#include "json/json_type.hpp"

/// One paint scheme of a car. `achieveConditionCount` counts the wins towards a counted scheme.
struct CarDecalData {
    std::string decalName;  ///< part of the material asset name ("CarMaterial/rally_bee_green_1")
    CarUnlockCondition unlockCondition = CarUnlockCondition::FREE;  ///< FREE or a counted one
    int unlockRequireCount = 0;                                     ///< count needed (0 for FREE)
    int achieveConditionCount = 0;  ///< count reached, never above unlockRequireCount
    int selectedLevel = 1;          ///< the decal level chosen for this scheme, 1 to 5

    /// A new decal with no counted progress, at `decalLevel`.
    [[nodiscard]] static std::shared_ptr<CarDecalData> Create(std::string decalName,
                                                              CarUnlockCondition condition,
                                                              int unlockRequireCount,
                                                              int decalLevel);
    /// A new decal with the same name, condition, count and level; progress starts again at 0.
    [[nodiscard]] static std::shared_ptr<CarDecalData> Clone(const CarDecalData& decalData);

    /// The scheme can be used: FREE, or the counted condition is reached.
    [[nodiscard]] bool unlock() const;

    JSON_TYPE(CarDecalData) {
        JSON_PROPERTY(unlock);
        JSON_FIELD(decalName);
        JSON_FIELD(unlockCondition);
        JSON_FIELD(unlockRequireCount);
        JSON_FIELD(achieveConditionCount);
        JSON_FIELD(selectedLevel);
    }
};
