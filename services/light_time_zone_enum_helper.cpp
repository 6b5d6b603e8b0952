/*
 * Answers whether cars need headlights in a time zone by searching a constant table of zone and
 * marker pairs. A new zone needs its own row, and the array size raised with it, or it reads as
 * lights off.
 */
#include "services/light_time_zone_enum_helper.hpp"

#include <array>
#include <utility>

namespace {

// The marker of every member: only the two night zones need headlights.
constexpr std::array<std::pair<LightTimeZone, LightTimeZoneCarLightOn>, 9> kCarLightMarkers = {{
    {LightTimeZone::DESERT_MORNING, {false}},
    {LightTimeZone::DESERT_DAY, {false}},
    {LightTimeZone::DESERT_SUNSET, {false}},
    {LightTimeZone::DESERT_NIGHT, {true}},
    {LightTimeZone::GRASSLAND_MORNING, {false}},
    {LightTimeZone::GRASSLAND_DAY, {false}},
    {LightTimeZone::GRASSLAND_SUNSET, {false}},
    {LightTimeZone::GRASSLAND_NIGHT, {true}},
    {LightTimeZone::GARAGE, {false}},
}};

}  // namespace

bool LightTimeZoneEnumHelper::LightTimeZoneCarLightOn(LightTimeZone value) {
    for (const auto& [zone, marker] : kCarLightMarkers) {
        if (zone == value)
            return marker.Value();
    }
    return false;
}
