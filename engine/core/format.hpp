#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

namespace engine {

/// One argument of `Format`.
using FormatArg = std::variant<std::int64_t, double, std::string>;

/// Composite formatting with numbered placeholders, as the game's texts are written:
/// "{0}", "{1:00}" (zero-padded to the number of zeros), "{0:N0}" / "{0:N1}" (thousands separators
/// with that many decimals), "{0:F2}" (fixed decimals), "{0:D3}" (integer padded to 3 digits).
/// "{{" and "}}" are literal braces. A placeholder whose index has no argument is copied as text.
std::string FormatArgs(std::string_view pattern, const std::vector<FormatArg>& args);

template <class T>
FormatArg ToFormatArg(const T& value) {
    if constexpr (std::is_same_v<T, bool>) {
        return std::string(value ? "True" : "False");
    } else if constexpr (std::is_integral_v<T> || std::is_enum_v<T>) {
        return static_cast<std::int64_t>(value);
    } else if constexpr (std::is_floating_point_v<T>) {
        return static_cast<double>(value);
    } else {
        return std::string(value);
    }
}

template <class... Args>
std::string Format(std::string_view pattern, const Args&... args) {
    return FormatArgs(pattern, {ToFormatArg(args)...});
}

/// A number with thousands separators and `decimals` decimals ("N0", "N1"): 12345 -> "12,345".
std::string FormatNumber(double value, int decimals);

}  // namespace engine
