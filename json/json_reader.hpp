#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "json/lexer.hpp"

namespace Halcyon::Json {

/// What the reader has just read.
enum class JsonToken : std::uint8_t {
    None,  // nothing yet, or the end of the text
    ObjectStart,
    PropertyName,
    ObjectEnd,
    ArrayStart,
    ArrayEnd,
    Int,
    Long,
    ULong,  // an integer above the signed 64-bit range
    Double,
    String,
    Boolean,
    Null,
};

/// The token's name as written in error messages ("ObjectStart", "Null", ...).
[[nodiscard]] std::string_view TokenName(JsonToken token);

/// Reads JSON text token by token and checks its structure as it goes: a token that cannot stand
/// where it is, a cut-off text or nesting deeper than `maxDepth` raise JsonException. Several JSON
/// values may follow each other in one text; Read returns false after the last one.
class JsonReader {
  public:
    /// Reads `text`, which is not copied and must outlive the reader.
    explicit JsonReader(std::string_view text);
    /// Reads all of `input` first.
    explicit JsonReader(std::istream& input);
    JsonReader(const JsonReader&) = delete;
    JsonReader& operator=(const JsonReader&) = delete;

    /// Moves to the next token; false when the text has no more tokens.
    bool Read();
    [[nodiscard]] JsonToken Token() const { return token_; }
    /// True once Read has found the end of the text.
    [[nodiscard]] bool EndOfInput() const { return endOfInput_; }
    /// Open objects and arrays around the current position.
    [[nodiscard]] int Depth() const { return static_cast<int>(levels_.size()); }

    /// The text of a PropertyName or String token; valid until the next Read.
    [[nodiscard]] std::string_view StringValue() const { return lexer_.StringValue(); }
    [[nodiscard]] int IntValue() const { return static_cast<int>(lexer_.IntegerValue()); }
    [[nodiscard]] std::int64_t LongValue() const { return lexer_.IntegerValue(); }
    [[nodiscard]] std::uint64_t ULongValue() const { return lexer_.ULongValue(); }
    [[nodiscard]] double DoubleValue() const { return lexer_.DoubleValue(); }
    [[nodiscard]] bool BoolValue() const { return boolValue_; }
    /// The current value as text for messages: numbers in their shortest form, booleans as
    /// True/False, strings as they are.
    [[nodiscard]] std::string ValueText() const;

    /// After the first token of a value: consumes the rest of it (a whole object or array).
    void SkipValue();

    /// Raises JsonException with `what` and the position of the current token.
    [[noreturn]] void Fail(std::string_view what) const { lexer_.Fail(what); }

    /// Object members the target type lacks are skipped (true) or an error (false).
    bool skipNonMembers = true;
    /// Deepest nesting of objects and arrays accepted.
    int maxDepth = 512;
    void SetAllowComments(bool allow) { lexer_.allowComments = allow; }
    void SetAllowSingleQuotedStrings(bool allow) { lexer_.allowSingleQuotedStrings = allow; }

  private:
    enum class Expect : std::uint8_t {
        Value,
        ValueOrArrayEnd,
        NameOrObjectEnd,
        Name,
        CommaOrEnd,
        Done
    };

    bool ReadValueToken(Lexer::Token token);
    void Open(bool isObject, JsonToken token);
    void Close(JsonToken token);
    void AfterValue() { expect_ = levels_.empty() ? Expect::Done : Expect::CommaOrEnd; }

    std::string owned_;  // the text when read from a stream
    Lexer lexer_;
    std::vector<bool> levels_;  // true for an object
    Expect expect_ = Expect::Value;
    JsonToken token_ = JsonToken::None;
    bool boolValue_ = false;
    bool endOfInput_ = false;
};

}  // namespace Halcyon::Json
