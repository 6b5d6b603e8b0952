/*
 * Splits JSON text into tokens for JsonReader, checking the spelling of each token but not the
 * order in which tokens follow one another. Next skips space and comments, marks the token's start
 * and chooses a scanner by the first character; the scanner moves the position past the token and
 * leaves its value in a member for the accessors. Errors go through Fail, which takes its position
 * from the marked start. A later token may overwrite the stored value, so callers use it before
 * asking for the next one.
 */
#include "json/lexer.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

#include "engine/core/format.hpp"
#include "json/json_exception.hpp"
#include "json/utf8.hpp"

namespace Halcyon::Json {
namespace {

// Bytes a string run may hold without a closer look: printable ASCII other than quotes and '\'.
constexpr std::array<bool, 256> kStringPlain = [] {
    std::array<bool, 256> plain{};
    // Both quote characters stop a run because one table serves strings of either kind. Bytes from
    // 0x80 up stop it too, so that their UTF-8 is checked.
    for (int c = 0x20; c < 0x80; ++c)
        plain[c] = c != '"' && c != '\'' && c != '\\';
    return plain;
}();

constexpr std::string_view kClose = "*/";  // end of a block comment

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Returns -1 for a character that is not a hex digit; both letter cases are accepted.
int HexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Bytes outside printable ASCII are shown as hex, so a message never carries a raw control byte or
// half of a UTF-8 sequence.
std::string Describe(unsigned char c) {
    if (c >= 0x20 && c < 0x7F)
        return engine::Format("'{0}'", std::string(1, static_cast<char>(c)));
    constexpr char kHex[] = "0123456789ABCDEF";
    return std::string("byte 0x") + kHex[c >> 4] + kHex[c & 0xF];
}

// The writer keeps 15 significant digits, so the largest finite double comes out as
// 1.79769313486232e+308, just above it: such text reads back as the largest double.
bool ReadsAsLargestDouble(const char* first, const char* last) {
    long double magnitude = 0.0L;
    // The sign is skipped so that one comparison of magnitudes serves both signs.
    const auto read = std::from_chars(first + (*first == '-'), last, magnitude);
    return read.ec == std::errc() && read.ptr == last && magnitude <= 1.79769313486232e308L;
}

}  // namespace

Lexer::Lexer(std::string_view text)
    : begin_(text.data()), end_(text.data() + text.size()), pos_(begin_), tokenStart_(begin_) {
    if (text.size() >= 3 && std::memcmp(begin_, "\xEF\xBB\xBF", 3) == 0)
        pos_ += 3;  // a UTF-8 BOM
}

void Lexer::Fail(std::string_view what) const {
    int line = 1;
    const char* lineStart = begin_;
    for (const char* p = begin_; p < tokenStart_; ++p) {
        if (*p == '\n') {
            ++line;
            lineStart = p + 1;
        }
    }
    throw JsonException(engine::Format("{0} at line {1}, column {2}", std::string(what), line,
                                       tokenStart_ - lineStart + 1));
}

void Lexer::SkipSpaceAndComments() {
    while (pos_ < end_) {
        const char c = *pos_;
        if (c == ' ' || c == '\n' || c == '\r' || c == '\t') {
            ++pos_;
        } else if (c == '/' && allowComments && pos_ + 1 < end_ && pos_[1] == '/') {
            const char* lineEnd = static_cast<const char*>(std::memchr(pos_, '\n', end_ - pos_));
            // A line comment may end with the text itself, with no newline after it.
            pos_ = lineEnd == nullptr ? end_ : lineEnd + 1;
        } else if (c == '/' && allowComments && pos_ + 1 < end_ && pos_[1] == '*') {
            // Marks the comment's opening, so that an unterminated one is reported there and not
            // at the token before it.
            tokenStart_ = pos_;
            const char* close = std::search(pos_ + 2, end_, kClose.begin(), kClose.end());
            if (close == end_)
                Fail("Unterminated comment");
            pos_ = close + 2;
        } else {
            return;
        }
    }
}

Lexer::Token Lexer::Next() {
    // Compact text has no space at all: look further only at what may start space or a comment.
    if (pos_ == end_ || static_cast<unsigned char>(*pos_) <= ' ' || *pos_ == '/')
        SkipSpaceAndComments();
    // Set only after the skipping, so that positions in messages point at the token and not at the
    // space before it.
    tokenStart_ = pos_;
    if (pos_ == end_)
        return Token::End;
    switch (*pos_) {
        case '{':
            ++pos_;
            return Token::ObjectStart;
        case '}':
            ++pos_;
            return Token::ObjectEnd;
        case '[':
            ++pos_;
            return Token::ArrayStart;
        case ']':
            ++pos_;
            return Token::ArrayEnd;
        case ':':
            ++pos_;
            return Token::Colon;
        case ',':
            ++pos_;
            return Token::Comma;
        case '"':
            LexString('"');
            return Token::String;
        case '\'':
            if (!allowSingleQuotedStrings)
                Fail("Single-quoted strings are not allowed");
            LexString('\'');
            return Token::String;
        case 't':
            return LexLiteral("true", Token::True);
        case 'f':
            return LexLiteral("false", Token::False);
        case 'n':
            return LexLiteral("null", Token::Null);
        default:
            if (*pos_ == '-' || IsDigit(*pos_))
                return LexNumber();
            Fail("Invalid character " + Describe(static_cast<unsigned char>(*pos_)));
    }
}

// Compares the whole word at once, after making sure that enough text is left. What follows the
// word is not examined: in "truex" the x is met by the next call of Next.
Lexer::Token Lexer::LexLiteral(std::string_view word, Token token) {
    if (static_cast<std::size_t>(end_ - pos_) < word.size() ||
        std::memcmp(pos_, word.data(), word.size()) != 0) {
        Fail("Invalid literal");
    }
    pos_ += word.size();
    return token;
}

// Plain runs are scanned in place; only a string with escapes is decoded into buffer_.
void Lexer::LexString(char quote) {
    // pos_ stays at the first character of the content until the closing quote is found, because
    // the view of an unescaped string is built from it.
    const char* p = ++pos_;
    const char* run = p;  // start of the text not yet copied into buffer_
    bool escaped = false;
    while (true) {
        while (p < end_ && kStringPlain[static_cast<unsigned char>(*p)])
            ++p;
        if (p == end_)
            Fail("Unterminated string");
        const auto c = static_cast<unsigned char>(*p);
        if (c == static_cast<unsigned char>(quote)) {
            if (escaped) {
                // The tail after the last escape is still uncopied. For a\tb the buffer receives
                // "a", then the tab, and "b" here.
                buffer_.append(run, p);
                string_ = buffer_;
            } else {
                string_ = std::string_view(pos_, static_cast<std::size_t>(p - pos_));
            }
            pos_ = p + 1;
            return;
        }
        if (c == '"' || c == '\'') {
            ++p;  // the other quote character is plain text here
        } else if (c == '\\') {
            // Cleared at the first escape only; later escapes must keep the pieces already
            // decoded.
            if (!escaped)
                buffer_.clear();
            escaped = true;
            buffer_.append(run, p);
            ReadEscape(p);
            // ReadEscape has moved p past the escape, so the next run starts there and the
            // escape's own characters are never copied.
            run = p;
        } else if (c < 0x20) {
            Fail("Control character " + Describe(c) + " in a string");
        } else {
            char32_t codePoint = 0;
            const std::size_t length = Utf8::Decode(reinterpret_cast<const unsigned char*>(p),
                                                    static_cast<std::size_t>(end_ - p), codePoint);
            if (length == 0)
                Fail("Invalid UTF-8 in a string");
            p += length;
        }
    }
}

// Enters with p on the backslash, appends the decoded character to buffer_ and leaves p just after
// the escape, including both halves of a surrogate pair.
void Lexer::ReadEscape(const char*& p) {
    auto readUnit = [this](const char* at) {
        if (end_ - at < 4)
            Fail("Truncated \\u escape");
        int unit = 0;
        for (int i = 0; i < 4; ++i) {
            const int digit = HexValue(at[i]);
            if (digit < 0)
                Fail("Invalid \\u escape");
            unit = unit * 16 + digit;
        }
        return static_cast<char32_t>(unit);
    };
    if (end_ - p < 2)
        Fail("Unterminated string");
    const char kind = p[1];
    p += 2;
    switch (kind) {
        case '"':
            buffer_.push_back('"');
            return;
        case '\'':
            buffer_.push_back('\'');
            return;
        case '\\':
            buffer_.push_back('\\');
            return;
        case '/':
            buffer_.push_back('/');
            return;
        case 'b':
            buffer_.push_back('\b');
            return;
        case 'f':
            buffer_.push_back('\f');
            return;
        case 'n':
            buffer_.push_back('\n');
            return;
        case 'r':
            buffer_.push_back('\r');
            return;
        case 't':
            buffer_.push_back('\t');
            return;
        case 'u':
            break;
        default:
            Fail("Invalid escape sequence");
    }
    char32_t unit = readUnit(p);
    p += 4;
    if (unit >= 0xDC00 && unit <= 0xDFFF)
        Fail("Unpaired low surrogate in a \\u escape");
    if (unit >= 0xD800 && unit <= 0xDBFF) {
        if (end_ - p < 2 || p[0] != '\\' || p[1] != 'u')
            Fail("Unpaired high surrogate in a \\u escape");
        const char32_t low = readUnit(p + 2);
        if (low < 0xDC00 || low > 0xDFFF)
            Fail("Unpaired high surrogate in a \\u escape");
        unit = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
        p += 6;
    }
    Utf8::Append(buffer_, unit);
}

// Walks the number by JSON's own grammar first, since from_chars alone would accept forms such as
// "007" or "1.". The conversion then picks the narrowest of Int, Long and ULong for text without
// fraction or exponent, and Double for the rest.
Lexer::Token Lexer::LexNumber() {
    const char* p = pos_;
    const bool negative = *p == '-';
    if (negative)
        ++p;
    if (p == end_ || !IsDigit(*p))
        Fail("Invalid number");
    const char* digitsStart = p;
    if (*p == '0') {
        ++p;
        if (p < end_ && IsDigit(*p))
            Fail("Invalid number (leading zero)");
    } else {
        while (p < end_ && IsDigit(*p))
            ++p;
    }
    const char* digitsEnd = p;
    bool isInteger = true;
    if (p < end_ && *p == '.') {
        ++p;
        if (p == end_ || !IsDigit(*p))
            Fail("Invalid number (no digit after '.')");
        while (p < end_ && IsDigit(*p))
            ++p;
        isInteger = false;
    }
    if (p < end_ && (*p == 'e' || *p == 'E')) {
        ++p;
        if (p < end_ && (*p == '+' || *p == '-'))
            ++p;
        if (p == end_ || !IsDigit(*p))
            Fail("Invalid number (no digit in the exponent)");
        while (p < end_ && IsDigit(*p))
            ++p;
        isInteger = false;
    }
    pos_ = p;
    if (isInteger) {
        std::uint64_t magnitude = 0;
        const auto result = std::from_chars(digitsStart, digitsEnd, magnitude);
        if (result.ec == std::errc()) {
            constexpr auto kIntMax = static_cast<std::uint64_t>(std::numeric_limits<int>::max());
            constexpr auto kLongMax =
                static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
            if (negative) {
                // The negative range reaches one further than the positive: magnitude
                // 9223372036854775808 is still a Long. Negating in unsigned arithmetic avoids
                // signed overflow at that limit.
                if (magnitude <= kLongMax + 1) {
                    integer_ = static_cast<std::int64_t>(0 - magnitude);
                    return magnitude <= kIntMax + 1 ? Token::Int : Token::Long;
                }
            } else {
                // A value above the signed range keeps its bit pattern here, so
                // 18446744073709551615 is stored as -1 and returns to itself when cast to
                // unsigned.
                integer_ = static_cast<std::int64_t>(magnitude);
                if (magnitude <= kIntMax)
                    return Token::Int;
                return magnitude <= kLongMax ? Token::Long : Token::ULong;
            }
        }
        // Beyond 64 bits: kept as the nearest double rather than dropped.
    }
    const auto result = std::from_chars(tokenStart_, p, double_);
    if (result.ec == std::errc::result_out_of_range) {
        // Out of range is either overflow (refused) or underflow (read as zero).
        std::int64_t exponent = 0;
        const char* e = std::find_if(tokenStart_, p, [](char c) { return c == 'e' || c == 'E'; });
        // from_chars for integers does not take a leading plus, so it is stepped over. An exponent
        // too long even for 64 bits is replaced by an int limit of the same sign, which leaves
        // room to add the digit count below without overflow.
        if (e != p && std::from_chars(e + 1 + (e[1] == '+'), p, exponent).ec != std::errc()) {
            exponent =
                e[1] == '-' ? std::numeric_limits<int>::min() : std::numeric_limits<int>::max();
        }
        const char* firstNonZero =
            std::find_if(digitsStart, digitsEnd, [](char c) { return c != '0'; });
        // The exponent plus the count of integer digits, leading zeros left out, tells the two
        // cases apart: 1e400 gives 401 and counts as overflow, 1e-400 gives -399 and becomes zero.
        if (exponent + (digitsEnd - firstNonZero) > 0) {
            if (!ReadsAsLargestDouble(tokenStart_, p))
                Fail("Number out of range");
            double_ =
                negative ? -std::numeric_limits<double>::max() : std::numeric_limits<double>::max();
        } else {
            // The sign survives underflow, so -1e-400 reads as -0.0.
            double_ = negative ? -0.0 : 0.0;
        }
    } else if (result.ec != std::errc() || result.ptr != p) {
        Fail("Invalid number");
    }
    return Token::Double;
}

}  // namespace Halcyon::Json
