#pragma once

#include "game/game_enums.hpp"

/// The marker on each `LightTimeZone` member: whether cars drive with their headlights on.
struct LightTimeZoneCarLightOn {
    bool _value = false;
    [[nodiscard]] constexpr bool Value() const { return _value; }
};

/// Answers questions about time zones from their markers.
class LightTimeZoneEnumHelper {
  public:
    /// The member's headlight marker; false for a value that has no marker.
    [[nodiscard]] static bool LightTimeZoneCarLightOn(LightTimeZone value);
};
