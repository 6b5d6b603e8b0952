/*
 * Turns JSON text into a stream of tokens, one per successful Read, and rejects text that breaks
 * the grammar. The lexer splits the text, expect_ says what may come next, and levels_ holds one
 * flag per open container, true for an object and false for an array. Open and Close push and pop
 * those levels; scalars and closed containers alike finish through AfterValue.
 */
#include "json/json_reader.hpp"

#include <istream>
#include <iterator>

#include "engine/core/format.hpp"
#include "json/conversions.hpp"

namespace Halcyon::Json {

std::string_view TokenName(JsonToken token) {
    constexpr std::string_view kNames[] = {
        "None", "ObjectStart", "PropertyName", "ObjectEnd", "ArrayStart", "ArrayEnd", "Int",
        "Long", "ULong",       "Double",       "String",    "Boolean",    "Null"};
    return kNames[static_cast<int>(token)];
}

JsonReader::JsonReader(std::string_view text) : lexer_(text) {}

// The stream is drained up front. lexer_ is built from owned_, so the class must declare owned_
// first.
JsonReader::JsonReader(std::istream& input)
    : owned_(std::istreambuf_iterator<char>(input), std::istreambuf_iterator<char>()),
      lexer_(owned_) {}

// Booleans give True or False, unlike JSON's lower case, and a token without a value gives its own
// name, so a null reads as Null.
std::string JsonReader::ValueText() const {
    switch (token_) {
        case JsonToken::Int:
        case JsonToken::Long:
            return std::to_string(LongValue());
        case JsonToken::ULong:
            return std::to_string(ULongValue());
        case JsonToken::Double:
            return Detail::ShortestText(DoubleValue());
        case JsonToken::Boolean:
            return boolValue_ ? "True" : "False";
        case JsonToken::String:
        case JsonToken::PropertyName:
            return std::string(StringValue());
        default:
            return std::string(TokenName(token_));
    }
}

// The depth is checked before the push: with maxDepth 2, [[ is accepted and a third [ fails. A
// container may close at once, which is why both expectations allow the end.
void JsonReader::Open(bool isObject, JsonToken token) {
    if (static_cast<int>(levels_.size()) >= maxDepth) {
        Fail(engine::Format("Nesting deeper than {0} levels", maxDepth));
    }
    levels_.push_back(isObject);
    token_ = token;
    expect_ = isObject ? Expect::NameOrObjectEnd : Expect::ValueOrArrayEnd;
}

// Popping first makes AfterValue work on the enclosing container, whose value has just ended.
void JsonReader::Close(JsonToken token) {
    levels_.pop_back();
    token_ = token;
    AfterValue();
}

bool JsonReader::ReadValueToken(Lexer::Token token) {
    switch (token) {
        case Lexer::Token::ObjectStart:
            Open(true, JsonToken::ObjectStart);
            return true;
        case Lexer::Token::ArrayStart:
            Open(false, JsonToken::ArrayStart);
            return true;
        case Lexer::Token::String:
            token_ = JsonToken::String;
            break;
        case Lexer::Token::Int:
            token_ = JsonToken::Int;
            break;
        case Lexer::Token::Long:
            token_ = JsonToken::Long;
            break;
        case Lexer::Token::ULong:
            token_ = JsonToken::ULong;
            break;
        case Lexer::Token::Double:
            token_ = JsonToken::Double;
            break;
        case Lexer::Token::True:
        case Lexer::Token::False:
            token_ = JsonToken::Boolean;
            boolValue_ = token == Lexer::Token::True;
            break;
        case Lexer::Token::Null:
            token_ = JsonToken::Null;
            break;
        case Lexer::Token::End:
            Fail("Unexpected end of the text");
        default:
            Fail("Expected a value");
    }
    AfterValue();
    return true;
}

bool JsonReader::Read() {
    if (endOfInput_)
        return false;
    while (true) {
        const Lexer::Token token = lexer_.Next();
        switch (expect_) {
            case Expect::Done:
                if (token == Lexer::Token::End) {
                    endOfInput_ = true;
                    token_ = JsonToken::None;
                    return false;
                }
                return ReadValueToken(token);  // another value follows in the same text
            case Expect::Value:
                // token_ is None here only while nothing has been read; an end after a name or a
                // comma finds another token_ and fails in ReadValueToken.
                if (token == Lexer::Token::End && token_ == JsonToken::None) {
                    endOfInput_ = true;  // the text holds no value at all
                    return false;
                }
                return ReadValueToken(token);
            case Expect::ValueOrArrayEnd:
                if (token == Lexer::Token::ArrayEnd) {
                    Close(JsonToken::ArrayEnd);
                    return true;
                }
                return ReadValueToken(token);
            case Expect::NameOrObjectEnd:
            case Expect::Name:
                if (token == Lexer::Token::String) {
                    if (lexer_.Next() != Lexer::Token::Colon)
                        Fail("Expected ':' after a property name");
                    token_ = JsonToken::PropertyName;
                    expect_ = Expect::Value;
                    return true;
                }
                // The end is refused after a comma: {"a":1,} leaves expect_ at Name and fails,
                // while {} arrives here as NameOrObjectEnd.
                if (token == Lexer::Token::ObjectEnd && expect_ == Expect::NameOrObjectEnd) {
                    Close(JsonToken::ObjectEnd);
                    return true;
                }
                if (token == Lexer::Token::End)
                    Fail("Unexpected end of the text");
                Fail("Expected a property name");
            case Expect::CommaOrEnd:
                if (token == Lexer::Token::Comma) {
                    // An array expects a plain Value after a comma, not ValueOrArrayEnd, so [1,]
                    // fails with "Expected a value".
                    expect_ = levels_.back() ? Expect::Name : Expect::Value;
                    continue;
                }
                if (token == Lexer::Token::ObjectEnd && levels_.back()) {
                    Close(JsonToken::ObjectEnd);
                    return true;
                }
                if (token == Lexer::Token::ArrayEnd && !levels_.back()) {
                    Close(JsonToken::ArrayEnd);
                    return true;
                }
                if (token == Lexer::Token::End)
                    Fail("Unexpected end of the text");
                Fail(levels_.back() ? "Expected ',' or '}'" : "Expected ',' or ']'");
        }
    }
}

// Call it on the value's first token, not on its name: a scalar is already complete, and a
// container is read through to its closing token.
void JsonReader::SkipValue() {
    if (token_ != JsonToken::ObjectStart && token_ != JsonToken::ArrayStart)
        return;
    // With three levels open, this container included, outside is 2, and reading stops once its
    // own end has popped the third; inner containers open and close above that.
    const std::size_t outside = levels_.size() - 1;
    while (levels_.size() > outside) {
        if (!Read())
            Fail("Unexpected end of the text");
    }
}

}  // namespace Halcyon::Json
