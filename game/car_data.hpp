#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/car_decal_data.hpp"
#include "game/game_enums.hpp"
#include "json/json_type.hpp"

namespace engine {
class Material;
}

struct CarData;
using CarDecalList = std::vector<std::shared_ptr<CarDecalData>>;
using CarDataList = std::vector<std::shared_ptr<CarData>>;

/// A car: a static definition, a shop entry, one of the player's own cars or an opponent.
/// Decal records are shared with whatever list they came from; `Clone` makes own ones.
struct CarData {
    CarType carType = CarType::RALLY;
    std::string name;         ///< unique within a type
    float gradeValue = 0.0f;  ///< grade for the expected-rank formula: 0, 0.5 or 1
    CarUnlockCondition unlockCondition = CarUnlockCondition::FREE;
    int unlockRequireCount = 0;  ///< price or count for that condition
    CarDecalList carDecals;      ///< paint schemes in display order
    int selectedDecalIndex = 0;  ///< index into carDecals of the scheme in use
    /// Upgrade levels used when the car races as an opponent, one field per upgrade kind (the
    /// saved names); reached by kind through `level`.
    int speedLevel = 0;
    int torqueLevel = 0;
    int boostLevel = 0;

    /// The opponent level of `type`.
    [[nodiscard]] int& level(UpgradeType type) { return this->*LevelField(type); }
    [[nodiscard]] int level(UpgradeType type) const { return this->*LevelField(type); }

    /// A car holding `decalDataList`'s records themselves (no copy), with the first FREE decal
    /// selected (-1 when there is none), at level 0.
    [[nodiscard]] static std::shared_ptr<CarData> Create(CarType type, std::string name,
                                                         float gradeValue,
                                                         CarUnlockCondition unlockCondition,
                                                         int unlockRequireCount,
                                                         CarDecalList decalDataList);
    /// A deep copy with own decals (levels kept, counted progress reset) and the first FREE
    /// decal selected.
    [[nodiscard]] static std::shared_ptr<CarData> Clone(const CarData& origin);

    /// The lower-case type name, "_" and the name: "rally_bee". Names the model and materials.
    [[nodiscard]] std::string carId() const;
    /// Rewarded ads watched for this car in the current profile; 0 without a profile or entry.
    [[nodiscard]] int achieveConditionCount() const;
    /// The decal in use; null when `selectedDecalIndex` is outside `carDecals`.
    [[nodiscard]] std::shared_ptr<CarDecalData> selectedDecal() const;
    /// The level of the decal in use (0 without one).
    [[nodiscard]] int decalLevel() const;
    /// The car is available to the current profile (owned, free, enough ads or attendance).
    [[nodiscard]] bool unlock() const;

    /// The shared decal material "CarMaterial/<carId>_<decalName>_<decalLevel>"
    /// ("CarMaterial/rally_bee_green_1"); null when no such asset exists. Clone it before
    /// changing it.
    [[nodiscard]] static std::shared_ptr<engine::Material> GetDecalMaterial(
        std::string_view carId, std::string_view decalName, int decalLevel);
    /// The same for this car's `carId`.
    [[nodiscard]] std::shared_ptr<engine::Material> GetDecalMaterial(std::string_view decalName,
                                                                     int decalLevel) const;
    /// The same for this car's selected decal at its level.
    [[nodiscard]] std::shared_ptr<engine::Material> GetDecalMaterial() const;

    /// Adds `count` towards every locked decal counted by `condition`; a decal that becomes
    /// available lights the red-dot key "unlock_car_decal_<name>_<decalName>". Changes the
    /// record only; the caller saves the profile.
    void UpdateDecalUnlockCondition(CarUnlockCondition condition, int count);

    JSON_TYPE(CarData) {
        JSON_PROPERTY(carId);
        JSON_PROPERTY(achieveConditionCount);
        JSON_PROPERTY(selectedDecal);
        JSON_PROPERTY(decalLevel);
        JSON_PROPERTY(unlock);
        JSON_FIELD(carType);
        JSON_FIELD(name);
        JSON_FIELD(gradeValue);
        JSON_FIELD(unlockCondition);
        JSON_FIELD(unlockRequireCount);
        JSON_FIELD(carDecals);
        JSON_FIELD(selectedDecalIndex);
        JSON_FIELD(speedLevel);
        JSON_FIELD(torqueLevel);
        JSON_FIELD(boostLevel);
    }

  private:
    static int CarData::*LevelField(UpgradeType type) {
        switch (type) {
            case UpgradeType::SPEED:
                return &CarData::speedLevel;
            case UpgradeType::TORQUE:
                return &CarData::torqueLevel;
            case UpgradeType::BOOST:
                break;
        }
        return &CarData::boostLevel;
    }
};
