/*
 * Runs JsonReader over short texts and compares the tokens or the error it gives with fixed
 * expectations. Tokens turns a whole reading into a list of strings, so one comparison covers
 * kinds, order and values, while ErrorOf reads up to the first failure. The last test works on
 * readers directly, because options are set before the first Read and skipping happens between two
 * reads.
 */
#include "json/json_reader.hpp"

#include <gtest/gtest.h>

#include <sstream>

#include "json/json_exception.hpp"

namespace Halcyon::Json {
namespace {

// Every token of `text` as "Token" or "Token=value".
std::vector<std::string> Tokens(JsonReader& reader) {
    std::vector<std::string> tokens;
    while (reader.Read()) {
        std::string token(TokenName(reader.Token()));
        // Brackets, braces and null are told apart by name alone. The other tokens add their text,
        // so that a wrong value shows up as well as a wrong kind.
        if (reader.Token() != JsonToken::ObjectStart && reader.Token() != JsonToken::ObjectEnd &&
            reader.Token() != JsonToken::ArrayStart && reader.Token() != JsonToken::ArrayEnd &&
            reader.Token() != JsonToken::Null) {
            token += "=" + reader.ValueText();
        }
        tokens.push_back(token);
    }
    return tokens;
}

std::vector<std::string> Tokens(std::string_view text) {
    JsonReader reader(text);
    return Tokens(reader);
}

std::string ErrorOf(std::string_view text) {
    try {
        JsonReader reader(text);
        // An error may come after good tokens, as in [1 2], where the 1 is read first, so reading
        // goes on until it fails or ends.
        while (reader.Read()) {
        }
    } catch (const JsonException& error) {
        return error.what();
    }
    return "no error";
}

TEST(JsonReaderTest, ReadsStandardJsonWithCommentsAndSingleQuotes) {
    // The doubled backslashes leave the escapes in the text, so the reader and not the compiler
    // decodes them. The pair D83C DFC1 joins into one character, U+1F3C1, which takes four bytes
    // in UTF-8.
    const std::string text =
        "// the profile\n{'a' : [1, -2.5e3, true, null, \"x\\u00e9\\n\\uD83C\\uDFC1\"], /* none "
        "*/\n"
        "\"b\": {}, \"it's\": 'say \"hi\"\\''}";
    EXPECT_EQ(
        Tokens(text),
        (std::vector<std::string>{
            "ObjectStart", "PropertyName=a", "ArrayStart", "Int=1", "Double=-2500", "Boolean=True",
            "Null", "String=x\xC3\xA9\n\xF0\x9F\x8F\x81", "ArrayEnd", "PropertyName=b",
            "ObjectStart", "ObjectEnd", "PropertyName=it's", "String=say \"hi\"'", "ObjectEnd"}));
}

TEST(JsonReaderTest, ClassifiesNumbersByTheirText) {
    // A whole number takes the first type that holds it, in the order Int, Long, ULong, Double.
    // 2147483648 is 2^31, one past int, so it is a Long; 2^63 is one past Long and becomes a
    // ULong, and 2^64 a Double. Below -2^63 an unsigned type cannot help, so the value becomes a
    // Double. A point or an exponent makes a Double even of a whole value, as in 1e2.
    const struct {
        const char* text;
        const char* token;
    } cases[] = {
        {"0", "Int=0"},
        {"-0", "Int=0"},
        {"-2147483648", "Int=-2147483648"},
        {"2147483648", "Long=2147483648"},
        {"-9223372036854775808", "Long=-9223372036854775808"},
        {"9223372036854775808", "ULong=9223372036854775808"},
        {"18446744073709551615", "ULong=18446744073709551615"},
        {"18446744073709551616", "Double=1.8446744073709552E+19"},  // beyond 64 bits
        {"-9223372036854775809", "Double=-9.223372036854776E+18"},
        {"1.0", "Double=1"},
        {"1e2", "Double=100"},
        {"2E-3", "Double=0.002"},
        {"1e-400", "Double=0"},  // underflow reads as zero
    };
    for (const auto& c : cases)
        EXPECT_EQ(Tokens(c.text), std::vector<std::string>{c.token}) << c.text;
}

TEST(JsonReaderTest, RefusesMalformedText) {
    using namespace std::string_literals;
    // Texts with a zero byte use the s suffix, since converting a plain literal would stop at that
    // byte. Each error is a piece of the message, so the position may be left out. tru fails as a
    // literal but True as a character, because the first letter decides whether a word is tried.
    // The 600 open braces fail at the second one, where a property name is due, before the depth
    // matters.
    const struct {
        std::string text;
        const char* error;
    } cases[] = {
        // cut off
        {R"({"a":1)", "Unexpected end of the text at line 1, column 7"},
        {"[1,2", "Unexpected end of the text"},
        {R"({"a")", "Expected ':' after a property name"},
        {R"({"a":)", "Unexpected end of the text"},
        {R"("abc)", "Unterminated string"},
        {"[", "Unexpected end of the text"},
        {"tru", "Invalid literal"},
        {"-", "Invalid number"},
        {"1.", "Invalid number (no digit after '.')"},
        {"1e+", "Invalid number (no digit in the exponent)"},
        {"/* open", "Unterminated comment"},
        // out of place
        {"]", "Expected a value"},
        {"}", "Expected a value"},
        {"[1,]", "Expected a value"},
        {R"({"a":1,})", "Expected a property name"},
        {"{,}", "Expected a property name"},
        {R"({"a" 1})", "Expected ':' after a property name"},
        {"{1:2}", "Expected a property name"},
        {"[1 2]", "Expected ',' or ']'"},
        {R"({"a":1 "b":2})", "Expected ',' or '}'"},
        {":", "Expected a value"},
        {"{\n  \"a\": x}", "Invalid character 'x' at line 2, column 8"},
        // escapes and surrogates
        {R"("\x")", "Invalid escape sequence"},
        {R"("\u12")", "Truncated \\u escape"},
        {R"("\u12G4")", "Invalid \\u escape"},
        {R"("\)", "Unterminated string"},
        {R"("\uD800")", "Unpaired high surrogate"},
        {R"("\uDC00")", "Unpaired low surrogate"},
        {R"("\uD800\u0041")", "Unpaired high surrogate"},
        {R"("\uD83Cx")", "Unpaired high surrogate"},
        // raw bytes
        {"\"a\0b\""s, "Control character byte 0x00 in a string"},
        {"[1,\0]"s, "Invalid character byte 0x00"},
        {"\0"s, "Invalid character byte 0x00"},
        {"\"a\nb\"", "Control character byte 0x0A in a string"},
        {"\"\xC3\"", "Invalid UTF-8 in a string"},
        {"\"\xED\xA0\x80\"", "Invalid UTF-8 in a string"},      // an encoded surrogate
        {"\"\xC0\xAF\"", "Invalid UTF-8 in a string"},          // overlong
        {"\"\xF4\x90\x80\x80\"", "Invalid UTF-8 in a string"},  // past U+10FFFF
        {"\xFF", "Invalid character byte 0xFF"},
        // numbers and words JSON does not have
        {"01", "Invalid number (leading zero)"},
        {"+1", "Invalid character '+'"},
        {".5", "Invalid character '.'"},
        {"1.e5", "Invalid number (no digit after '.')"},
        {"0x10", "Invalid character 'x'"},
        {"1e400", "Number out of range"},
        {"-1e999", "Number out of range"},
        {"1.5.3", "Invalid character '.'"},
        {"NaN", "Invalid character 'N'"},
        {"True", "Invalid character 'T'"},
        {"nul", "Invalid literal"},
        // nesting
        {std::string(513, '[') + std::string(513, ']'), "Nesting deeper than 512 levels"},
        {std::string(600, '{'), "Expected a property name"},
    };
    for (const auto& c : cases) {
        EXPECT_NE(ErrorOf(c.text).find(c.error), std::string::npos)
            << "text: " << c.text << "\nerror: " << ErrorOf(c.text);
    }
    // The limit itself is allowed: 512 levels pass, while the 513 in the table fail.
    EXPECT_EQ(ErrorOf(std::string(512, '[') + std::string(512, ']')), "no error");
}

TEST(JsonReaderTest, OptionsSkippingAndSeveralValues) {
    JsonReader strict("// note\n'x'");
    strict.SetAllowComments(false);
    EXPECT_THROW((void)strict.Read(), JsonException);
    JsonReader doubleQuotesOnly("'x'");
    doubleQuotesOnly.SetAllowSingleQuotedStrings(false);
    EXPECT_THROW((void)doubleQuotesOnly.Read(), JsonException);

    // The stream starts with the UTF-8 byte order mark EF BB BF, which yields no token.
    std::istringstream stream("\xEF\xBB\xBF{\"skip\":[1,{\"a\":[]}],\"keep\":2} 3 ");
    JsonReader reader(stream);
    ASSERT_TRUE(reader.Read());
    ASSERT_TRUE(reader.Read());
    EXPECT_EQ(reader.StringValue(), "skip");
    ASSERT_TRUE(reader.Read());
    // The reader stands on the ArrayStart. Skipping passes the nested object and stops on the
    // matching ArrayEnd, so the outer object is the one level still open and the next Read gives
    // keep.
    reader.SkipValue();
    EXPECT_EQ(reader.Token(), JsonToken::ArrayEnd);
    EXPECT_EQ(reader.Depth(), 1);
    EXPECT_EQ(Tokens(reader),
              (std::vector<std::string>{"PropertyName=keep", "Int=2", "ObjectEnd", "Int=3"}));
    EXPECT_TRUE(reader.EndOfInput());
    EXPECT_FALSE(reader.Read());

    EXPECT_TRUE(Tokens("  /* nothing */ ").empty());
}

}  // namespace
}  // namespace Halcyon::Json
