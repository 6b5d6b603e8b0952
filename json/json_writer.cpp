/*
 * Builds JSON text by appending to one string, while a stack of open objects and arrays decides
 * where commas go and which call may come next. Value-writing calls pass through BeginValue before
 * they append, and member names pass through WriteRawPropertyName, which leaves the object waiting
 * for a value. A call that does not fit the top of the stack throws before the text or the stack
 * changes.
 */
#include "json/json_writer.hpp"

#include <array>
#include <charconv>
#include <cmath>
#include <cstring>

#include "json/json_exception.hpp"
#include "json/utf8.hpp"

namespace Halcyon::Json {
namespace {

// Characters copied into a JSON string as they are: printable ASCII except the quote and backslash.
constexpr std::array<bool, 256> kPlain = [] {
    std::array<bool, 256> plain{};
    for (int c = 0x20; c < 0x7F; ++c)
        plain[c] = c != '"' && c != '\\';
    return plain;
}();

void AppendUnicodeEscape(std::string& out, unsigned unit) {
    constexpr char kHex[] = "0123456789ABCDEF";
    const char escape[6] = {'\\',
                            'u',
                            kHex[(unit >> 12) & 0xF],
                            kHex[(unit >> 8) & 0xF],
                            kHex[(unit >> 4) & 0xF],
                            kHex[unit & 0xF]};
    out.append(escape, sizeof escape);
}

// Escapes the one character at p and reports in `length` how many input bytes it took, so that
// AppendQuoted can step over a multi-byte sequence. Characters without a short form, DEL included,
// go through the UTF-8 decoder.
void AppendEscaped(std::string& out, const unsigned char* p, std::size_t available,
                   std::size_t& length) {
    length = 1;
    switch (p[0]) {
        case '"':
            out += "\\\"";
            return;
        case '\\':
            out += "\\\\";
            return;
        case '\b':
            out += "\\b";
            return;
        case '\f':
            out += "\\f";
            return;
        case '\n':
            out += "\\n";
            return;
        case '\r':
            out += "\\r";
            return;
        case '\t':
            out += "\\t";
            return;
        default:
            break;
    }
    char32_t codePoint = 0;
    length = Utf8::Decode(p, available, codePoint);
    if (length == 0)
        throw JsonException("Can't write a string that is not valid UTF-8");
    // Code points above 0xFFFF need a surrogate pair: for U+1F600 the offset is 0xF600, whose
    // upper bits give 0xD83D and lower ten bits 0xDE00.
    if (codePoint >= 0x10000) {
        const char32_t offset = codePoint - 0x10000;
        AppendUnicodeEscape(out, 0xD800 + static_cast<unsigned>(offset >> 10));
        AppendUnicodeEscape(out, 0xDC00 + static_cast<unsigned>(offset & 0x3FF));
    } else {
        AppendUnicodeEscape(out, static_cast<unsigned>(codePoint));
    }
}

}  // namespace

// Plain characters are gathered into runs and appended in one go; a run ends at the first byte
// that needs escaping, and the next one starts after that whole character.
void AppendQuoted(std::string& out, std::string_view text) {
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t size = text.size();
    out.push_back('"');
    std::size_t runStart = 0;
    std::size_t i = 0;
    while (i < size) {
        if (kPlain[p[i]]) {
            ++i;
            continue;
        }
        out.append(text.data() + runStart, i - runStart);
        std::size_t length = 0;
        AppendEscaped(out, p + i, size - i, length);
        i += length;
        runStart = i;
    }
    out.append(text.data() + runStart, size - runStart);
    out.push_back('"');
}

// Checks that a value may stand here and writes the comma before a second or later array item. In
// an object the comma has already gone out with the member name, so only the pending-value flag is
// cleared.
void JsonWriter::BeginValue() {
    if (levels_.empty()) {
        if (hasTopValue_)
            throw JsonException("A JSON text holds only one top-level value");
        hasTopValue_ = true;
        return;
    }
    Level& level = levels_.back();
    if (level.isObject) {
        if (!level.expectsValue)
            throw JsonException("Expected a property name before a value");
        level.expectsValue = false;
        return;
    }
    if (level.hasItems)
        text_.push_back(',');
    level.hasItems = true;
}

void JsonWriter::WriteObjectStart() {
    BeginValue();
    text_.push_back('{');
    levels_.push_back({true, false, false});
}

void JsonWriter::WriteObjectEnd() {
    // An object whose last member name still lacks its value can't be closed, since that would
    // leave "name": without a value.
    if (levels_.empty() || !levels_.back().isObject || levels_.back().expectsValue) {
        throw JsonException("Can't close an object here");
    }
    levels_.pop_back();
    text_.push_back('}');
}

void JsonWriter::WriteArrayStart() {
    BeginValue();
    text_.push_back('[');
    levels_.push_back({false, false, false});
}

void JsonWriter::WriteArrayEnd() {
    if (levels_.empty() || levels_.back().isObject)
        throw JsonException("Can't close an array here");
    levels_.pop_back();
    text_.push_back(']');
}

void JsonWriter::WriteRawPropertyName(std::string_view quotedNameAndColon) {
    if (levels_.empty() || !levels_.back().isObject || levels_.back().expectsValue) {
        throw JsonException("Can't write a property name here");
    }
    Level& level = levels_.back();
    if (level.hasItems)
        text_.push_back(',');
    level.hasItems = true;
    level.expectsValue = true;
    text_.append(quotedNameAndColon);
}

// The name is quoted in a local string first, so invalid UTF-8 throws before the writer's text or
// state changes.
void JsonWriter::WritePropertyName(std::string_view name) {
    std::string quoted;
    AppendQuoted(quoted, name);
    quoted.push_back(':');
    WriteRawPropertyName(quoted);
}

void JsonWriter::Write(std::string_view text) {
    BeginValue();
    AppendQuoted(text_, text);
}

void JsonWriter::Write(bool value) {
    BeginValue();
    text_.append(value ? "true" : "false");
}

void JsonWriter::WriteNull() {
    BeginValue();
    text_.append("null");
}

// Appends the digits of any number. With needsFraction, a double 5 arrives as "5" and leaves as
// "5.0", so it still reads back as a double; a number with an exponent returns early and gets no
// ".0".
void JsonWriter::AppendNumber(const char* first, const char* last, bool needsFraction) {
    BeginValue();
    bool hasFraction = false;
    for (const char* c = first; c != last; ++c) {
        if (*c == 'e') {
            // The general format of the reference platform writes the exponent as E+07.
            text_.append(first, c);
            text_.push_back('E');
            text_.append(c + 1, last);
            return;
        }
        hasFraction |= *c == '.';
    }
    text_.append(first, last);
    if (needsFraction && !hasFraction)
        text_.append(".0");
}

void JsonWriter::Write(int value) {
    Write(static_cast<std::int64_t>(value));
}

void JsonWriter::Write(std::int64_t value) {
    // The longest 64-bit values take 20 characters, sign included, so the conversion always fits.
    char digits[24];
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    AppendNumber(digits, result.ptr, false);
}

void JsonWriter::Write(std::uint64_t value) {
    char digits[24];
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    AppendNumber(digits, result.ptr, false);
}

void JsonWriter::Write(double value) {
    // Tested before BeginValue runs, so a refused number leaves the nesting state as it was.
    if (!std::isfinite(value))
        throw JsonException("Can't write a number that is NaN or infinite");
    char digits[32];
    const auto result =
        std::to_chars(digits, digits + sizeof digits, value, std::chars_format::general, 15);
    AppendNumber(digits, result.ptr, true);
}

// Seven digits hide the binary noise of a float: 0.1f gives 0.1, where conversion to double at 15
// digits would give 0.100000001490116. Larger values switch to an exponent, so 16777216 becomes
// 1.677722E+07.
void JsonWriter::Write(float value) {
    if (!std::isfinite(value))
        throw JsonException("Can't write a number that is NaN or infinite");
    char digits[32];
    const auto result =
        std::to_chars(digits, digits + sizeof digits, value, std::chars_format::general, 7);
    AppendNumber(digits, result.ptr, true);
}

void JsonWriter::Reset() {
    text_.clear();
    levels_.clear();
    // Without this the next top-level value would be refused as a second one.
    hasTopValue_ = false;
}

}  // namespace Halcyon::Json
