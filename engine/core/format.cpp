/*
 * Turns numbers and text patterns into display strings. FormatArgs scans the pattern once, copying
 * plain text and passing each valid placeholder to FormatOne, which picks a helper by the
 * argument's type and the style's first character. The fixed, grouped and zero-padded styles all
 * get their rounding from FixedDecimals.
 */
#include "engine/core/format.hpp"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace engine {
namespace {

std::string FixedDecimals(double value, int decimals) {
    char buffer[64];
    // Rounds half away from zero as the game's number texts do.
    const double scale = std::pow(10.0, decimals);
    // Rounding before printing settles ties: 0.125 at two decimals becomes 13 / 100 and prints
    // 0.13, where printf would normally give 0.12.
    const double rounded = std::round(value * scale) / scale;
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, rounded);
    return buffer;
}

double AsDouble(const FormatArg& arg) {
    if (const auto* i = std::get_if<std::int64_t>(&arg))
        return static_cast<double>(*i);
    if (const auto* d = std::get_if<double>(&arg))
        return *d;
    return 0.0;
}

std::string PlainText(const FormatArg& arg) {
    if (const auto* i = std::get_if<std::int64_t>(&arg))
        return std::to_string(*i);
    if (const auto* s = std::get_if<std::string>(&arg))
        return *s;
    char buffer[64];
    // A double is the one type left here; it prints with up to seven significant digits.
    std::snprintf(buffer, sizeof buffer, "%.7g", std::get<double>(arg));
    return buffer;
}

std::string ZeroPadded(const FormatArg& arg, std::size_t width) {
    std::string digits = FixedDecimals(AsDouble(arg), 0);
    // The sign is set aside so the zeros go after it: -5 at width 3 gives -005.
    const bool negative = !digits.empty() && digits[0] == '-';
    if (negative)
        digits.erase(0, 1);
    if (digits.size() < width)
        digits.insert(0, width - digits.size(), '0');
    return negative ? "-" + digits : digits;
}

std::string FormatOne(const FormatArg& arg, std::string_view style) {
    // Text arguments ignore the style.
    if (style.empty() || std::holds_alternative<std::string>(arg))
        return PlainText(arg);
    int count = 0;
    // Without a readable count, as in plain "N", the cases below use their own defaults.
    const bool hasCount =
        style.size() > 1 &&
        std::from_chars(style.data() + 1, style.data() + style.size(), count).ec == std::errc{};
    switch (style[0]) {
        case 'N':
        case 'n':
            return FormatNumber(AsDouble(arg), hasCount ? count : 2);
        case 'F':
        case 'f':
            return FixedDecimals(AsDouble(arg), hasCount ? count : 2);
        case 'D':
        case 'd':
            return ZeroPadded(arg, hasCount ? count : 0);
        case '0':
            // The width is the number of leading zeros, so "00" turns 7 into 07.
            return ZeroPadded(arg, style.find_first_not_of('0') == std::string_view::npos
                                       ? style.size()
                                       : style.find_first_not_of('0'));
        default:
            return PlainText(arg);
    }
}

}  // namespace

std::string FormatNumber(double value, int decimals) {
    std::string text = FixedDecimals(value, decimals);
    const bool negative = !text.empty() && text[0] == '-';
    const std::size_t start = negative ? 1 : 0;
    std::size_t intEnd = text.find('.');
    if (intEnd == std::string::npos)
        intEnd = text.size();
    // Works from right to left so an insertion does not shift the places still to come: 1234567
    // becomes 1234,567 and then 1,234,567. Stopping at start keeps a comma from landing before the
    // first digit.
    for (std::ptrdiff_t i = static_cast<std::ptrdiff_t>(intEnd) - 3;
         i > static_cast<std::ptrdiff_t>(start); i -= 3) {
        text.insert(static_cast<std::size_t>(i), 1, ',');
    }
    // A small negative that rounds to zero loses its sign: -0.004 gives 0.00, not -0.00.
    if (negative && text.find_first_not_of("-0.,") == std::string::npos)
        text.erase(0, 1);
    return text;
}

std::string FormatArgs(std::string_view pattern, const std::vector<FormatArg>& args) {
    std::string out;
    out.reserve(pattern.size() + 16);
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        // Doubled braces are handled before placeholders, so "{{0}}" comes out as "{0}".
        if ((c == '{' || c == '}') && i + 1 < pattern.size() && pattern[i + 1] == c) {
            out += c;
            ++i;
            continue;
        }
        // A lone closing brace or an opening one without a partner is copied as it is.
        const std::size_t close = c == '{' ? pattern.find('}', i) : std::string_view::npos;
        if (close == std::string_view::npos) {
            out += c;
            continue;
        }
        const std::string_view inner = pattern.substr(i + 1, close - i - 1);
        const std::size_t colon = inner.find(':');
        const std::string_view indexText = inner.substr(0, colon);
        std::size_t index = 0;
        const auto parsed =
            std::from_chars(indexText.data(), indexText.data() + indexText.size(), index);
        // The whole index must be a number, so "{}" and "{name}" also stay in the text unchanged.
        if (parsed.ec != std::errc{} || parsed.ptr != indexText.data() + indexText.size() ||
            index >= args.size()) {
            out.append(pattern.substr(i, close - i + 1));
        } else {
            out +=
                FormatOne(args[index], colon == std::string_view::npos ? std::string_view{}
                                                                       : inner.substr(colon + 1));
        }
        i = close;
    }
    return out;
}

}  // namespace engine
