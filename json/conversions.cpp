/*
 * Converts dates, characters and doubles between their JSON form and C++ values, raising
 * JsonException for input that does not fit. Dates are written in UTC and come back as local time,
 * whether read from text or from a millisecond count.
 */
#include "json/conversions.hpp"

#include <charconv>
#include <cmath>
#include <limits>

#include "engine/core/format.hpp"
#include "json/json_exception.hpp"

namespace Halcyon::Json::Detail {
namespace {

// The range of DateTime (0001-01-01 to 9999-12-31) in Unix milliseconds.
constexpr std::int64_t kMinUnixMilliseconds = -62'135'596'800'000;
// The last millisecond of the final day, 23:59:59.999; both bounds are themselves accepted.
constexpr std::int64_t kMaxUnixMilliseconds = 253'402'300'799'999;

}  // namespace

std::string FormatDateTime(const engine::DateTime& value) {
    // The quoted Z is literal text, so the value must already be in UTC when it is formatted.
    return value.ToUniversalTime().ToString("yyyy'-'MM'-'dd'T'HH':'mm':'ss'Z'");
}

engine::DateTime ParseDateTime(std::string_view text) {
    const auto parsed = engine::DateTime::Parse(text, engine::DateTime::Kind::Local);
    if (!parsed) {
        throw JsonException(engine::Format("String '{0}' was not recognized as a valid DateTime",
                                           std::string(text)));
    }
    return parsed->ToLocalTime();
}

engine::DateTime DateTimeFromUnixMilliseconds(std::int64_t milliseconds) {
    if (milliseconds < kMinUnixMilliseconds || milliseconds > kMaxUnixMilliseconds) {
        ThrowOutOfRange(std::to_string(milliseconds), "DateTime");
    }
    return engine::DateTime::FromUnixMilliseconds(milliseconds).ToLocalTime();
}

char ParseChar(std::string_view text) {
    // Counts bytes: a non-ASCII character in UTF-8 takes two or more and is refused, as is empty
    // text.
    if (text.size() != 1)
        throw JsonException("String must be exactly one character long");
    return text[0];
}

// Formats in scientific form first to learn the exponent, then chooses the notation. 1500 gives
// "1.5e+03", exponent 3, so it is formatted again as "1500"; 1e20 stays scientific and becomes
// "1E+20".
std::string ShortestText(double value) {
    char digits[40];
    auto result =
        std::to_chars(digits, digits + sizeof digits, value, std::chars_format::scientific);
    const std::string_view scientific(digits, static_cast<std::size_t>(result.ptr - digits));
    int exponent = 0;
    const std::size_t e = scientific.find('e');
    // from_chars does not accept a leading plus sign, so that is stepped over; a minus sign is
    // left for it to read.
    std::from_chars(scientific.data() + e + 1 + (scientific[e + 1] == '+'), result.ptr, exponent);
    if (exponent >= -5 && exponent < 15) {
        result = std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed);
        return std::string(digits, result.ptr);
    }
    std::string text(scientific);
    text[e] = 'E';
    return text;
}

float NarrowToFloat(double value) {
    if (std::fabs(value) > static_cast<double>(std::numeric_limits<float>::max())) {
        ThrowOutOfRange(ShortestText(value), "float");
    }
    return static_cast<float>(value);
}

}  // namespace Halcyon::Json::Detail
