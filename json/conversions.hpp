#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/date_time.hpp"
#include "json/errors.hpp"
#include "json/type_traits.hpp"

namespace Halcyon::Json::Detail {

// The primitive conversions behind the base exporters and importers. A failing conversion raises
// JsonException with its own message.

/// The UTC form of `value` as "yyyy-MM-ddTHH:mm:ssZ" (fractions of seconds dropped).
std::string FormatDateTime(const engine::DateTime& value);
/// A date as the game writes it; one marked Z becomes local time.
engine::DateTime ParseDateTime(std::string_view text);
/// Milliseconds since 1970-01-01 00:00 UTC, as local time.
engine::DateTime DateTimeFromUnixMilliseconds(std::int64_t milliseconds);
/// The single character of `text`.
char ParseChar(std::string_view text);
/// The shortest text that reads back as `value`, as messages show numbers: plain from 1E-05 up to
/// below 1E+15, else with an exponent (1.8446744073709552E+19).
std::string ShortestText(double value);
/// `value` as a float; doubles beyond the float range are refused (they would become infinite).
float NarrowToFloat(double value);

/// `value` converted to the integer type Target, refused when outside its range.
template <class Target, class Source>
Target CheckedInteger(Source value) {
    if (!std::in_range<Target>(value))
        ThrowOutOfRange(std::to_string(value), TypeName<Target>());
    return static_cast<Target>(value);
}

}  // namespace Halcyon::Json::Detail
