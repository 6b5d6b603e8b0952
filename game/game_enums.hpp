#pragma once

#include <string>
#include <string_view>

#include "json/enum_table.hpp"

/// The game's enumerations. In memory a value is its number; in saved documents, analytics
/// parameters and asset names it is the member name as written here (`MemberName`).

enum class CurrencyType { COIN = 0, DIAMOND = 1 };
JSON_ENUM(CurrencyType, COIN, DIAMOND)

/// What a daily mission counts.
enum class DailyMissionType {
    MISSION_CLEAR = 0,      ///< one per collected daily-mission reward (the all-clear mission)
    WIN_RACE = 1,           ///< a race finished first
    FINAL_WIN = 2,          ///< a final finished first
    BOOST_PERFECT = 3,      ///< perfect plus good boosts in a race
    USE_LANDING_BOOST = 4,  ///< successful landing boosts in a race
    INGAME_RANKUP = 5,      ///< overtakes in a race
    CRASH_CAR = 6,          ///< collisions with other cars in a race
};
JSON_ENUM(DailyMissionType, MISSION_CLEAR, WIN_RACE, FINAL_WIN, BOOST_PERFECT, USE_LANDING_BOOST,
          INGAME_RANKUP, CRASH_CAR)

/// The four steps of a grand prix, in racing order.
enum class RaceStep { QUALIFIER_1_2 = 0, QUALIFIER_2_2 = 1, SEMI_FINAL = 2, FINAL = 3 };
JSON_ENUM(RaceStep, QUALIFIER_1_2, QUALIFIER_2_2, SEMI_FINAL, FINAL)

/// How a race step is drawn relative to the current one.
enum class RaceStepState { FINISH = 0, CURRENT = 1, NOT_OPEN = 2 };
JSON_ENUM(RaceStepState, FINISH, CURRENT, NOT_OPEN)

enum class CarType { RALLY = 0, BUGGY = 1 };
JSON_ENUM(CarType, RALLY, BUGGY)

enum class UpgradeType { SPEED = 0, TORQUE = 1, BOOST = 2 };
JSON_ENUM(UpgradeType, SPEED, TORQUE, BOOST)

/// How a car or a decal is obtained.
enum class CarUnlockCondition {
    FREE = 0,
    SHOP_COIN = 1,
    SHOP_DIAMOND = 2,
    SHOW_AD = 3,
    WIN_RACE_COUNT = 4,
    FINAL_WIN_COUNT = 5,
    MISSION_COUNT = 6,
    ATTENDANCE = 7,
};
JSON_ENUM(CarUnlockCondition, FREE, SHOP_COIN, SHOP_DIAMOND, SHOW_AD, WIN_RACE_COUNT,
          FINAL_WIN_COUNT, MISSION_COUNT, ATTENDANCE)

enum class LightTimeZone {
    DESERT_MORNING = 0,
    DESERT_DAY = 1,
    DESERT_SUNSET = 2,
    DESERT_NIGHT = 3,
    GRASSLAND_MORNING = 4,
    GRASSLAND_DAY = 5,
    GRASSLAND_SUNSET = 6,
    GRASSLAND_NIGHT = 7,
    GARAGE = 8,
};
JSON_ENUM(LightTimeZone, DESERT_MORNING, DESERT_DAY, DESERT_SUNSET, DESERT_NIGHT, GRASSLAND_MORNING,
          GRASSLAND_DAY, GRASSLAND_SUNSET, GRASSLAND_NIGHT, GARAGE)

enum class CornerType {
    NONE = 0,
    RIGHT_45 = 1,
    RIGHT_90 = 2,
    RIGHT_120 = 3,
    RIGHT_180 = 4,
    RIGHT_ROUND = 5,
    LEFT_45 = 6,
    LEFT_90 = 7,
    LEFT_120 = 8,
    LEFT_180 = 9,
    LEFT_ROUND = 10,
};
JSON_ENUM(CornerType, NONE, RIGHT_45, RIGHT_90, RIGHT_120, RIGHT_180, RIGHT_ROUND, LEFT_45, LEFT_90,
          LEFT_120, LEFT_180, LEFT_ROUND)

/// The member name of `value` ("DIAMOND"); empty for a number that names no member.
template <Halcyon::Json::MappedEnum E>
[[nodiscard]] std::string_view MemberName(E value) {
    const std::string* name = Halcyon::Json::EnumTableOf<E>().NameOf(value);
    return name != nullptr ? std::string_view(*name) : std::string_view{};
}
