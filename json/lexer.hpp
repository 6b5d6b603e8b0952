#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace Halcyon::Json {

/// Splits JSON text into tokens: standard JSON, plus // and /* */ comments and single-quoted
/// strings when allowed (both are by default). String values are decoded (escapes resolved,
/// surrogate pairs joined, the result checked to be UTF-8); numbers are classified as the reader
/// needs them. Malformed text raises JsonException naming the line and column.
class Lexer {
  public:
    enum class Token : std::uint8_t {
        End,  // no more text
        ObjectStart,
        ObjectEnd,
        ArrayStart,
        ArrayEnd,
        Colon,
        Comma,
        String,
        Int,     // fits in 32 bits
        Long,    // fits in 64 bits
        ULong,   // above the signed 64-bit range, within the unsigned one
        Double,  // has a fraction or an exponent, or lies beyond 64 bits
        True,
        False,
        Null,
    };

    /// `text` is not copied and must outlive the lexer.
    explicit Lexer(std::string_view text);

    /// The next token; JsonException when the text is malformed.
    Token Next();

    /// The decoded value of the last String token; valid until the next call of Next.
    [[nodiscard]] std::string_view StringValue() const { return string_; }
    [[nodiscard]] std::int64_t IntegerValue() const { return integer_; }
    [[nodiscard]] std::uint64_t ULongValue() const { return static_cast<std::uint64_t>(integer_); }
    [[nodiscard]] double DoubleValue() const { return double_; }

    /// Raises JsonException with `what` and the position of the last token.
    [[noreturn]] void Fail(std::string_view what) const;

    bool allowComments = true;
    bool allowSingleQuotedStrings = true;

  private:
    void SkipSpaceAndComments();
    void LexString(char quote);
    void ReadEscape(const char*& p);
    Token LexNumber();
    Token LexLiteral(std::string_view word, Token token);

    const char* begin_;
    const char* end_;
    const char* pos_;
    const char* tokenStart_;
    std::string_view string_;
    std::string buffer_;  // decoded text of strings that hold escapes
    std::int64_t integer_ = 0;
    double double_ = 0.0;
};

}  // namespace Halcyon::Json
