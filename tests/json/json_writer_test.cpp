/*
 * Drives a JsonWriter through call sequences and compares the finished text, feeds written doubles
 * back through a JsonReader, and checks that misplaced calls and values JSON cannot hold throw
 * JsonException. The table-driven tests build a fresh writer for each row, because a writer
 * remembers where it stands in the document; the first test reuses one writer and so needs Reset
 * between its two documents.
 */
#include "json/json_writer.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "json/json_exception.hpp"
#include "json/json_reader.hpp"

namespace Halcyon::Json {
namespace {

TEST(JsonWriterTest, WritesCompactTextWithEscapedNames) {
    JsonWriter writer;
    writer.WriteObjectStart();
    writer.WritePropertyName("a \"b\"");
    writer.WriteArrayStart();
    writer.Write(1);
    writer.Write(std::int64_t{-2});
    writer.Write(2.5);
    writer.Write(false);
    writer.WriteNull();
    writer.WriteObjectStart();
    writer.WriteObjectEnd();
    writer.WriteArrayEnd();
    // These two bytes are the UTF-8 form of U+00E9, which the writer puts out as a six-character
    // ASCII escape.
    writer.WritePropertyName("\xC3\xA9");
    writer.Write("");
    writer.WriteObjectEnd();
    EXPECT_EQ(writer.Text(), R"({"a \"b\"":[1,-2,2.5,false,null,{}],"\u00E9":""})");
    // Without this the second top-level value would be refused, like the second Write in the
    // misuse table below.
    writer.Reset();
    writer.Write(3.0f);
    EXPECT_EQ(writer.Text(), "3.0");
}

// Calls out of order would produce text no reader accepts; they are refused instead.
// Fifteen digits round the largest doubles up past the largest finite value; the reader takes
// that text back as the largest double, and still refuses what lies beyond it.
TEST(JsonWriterTest, TheLargestDoublesReadBackAsWritten) {
    constexpr double kMax = std::numeric_limits<double>::max();
    // The two fields differ only where fifteen digits are too few: the double just below kMax gets
    // the same text as kMax, 1.79769313486232e308, and so reads back as kMax. The last row needs
    // only fourteen digits and survives exactly.
    const struct {
        double value;
        double readBack;
    } cases[] = {
        {kMax, kMax},
        {-kMax, -kMax},
        {std::nextafter(kMax, 0.0), kMax},
        {1.7976931348623e308, 1.7976931348623e308},
    };
    for (const auto& c : cases) {
        JsonWriter writer;
        writer.Write(c.value);
        JsonReader reader(writer.Text());
        ASSERT_NO_THROW(ASSERT_TRUE(reader.Read())) << writer.Text();
        EXPECT_EQ(reader.Token(), JsonToken::Double) << writer.Text();
        EXPECT_EQ(reader.DoubleValue(), c.readBack) << writer.Text();
    }
    for (const char* beyond : {"1.79769313486233e308", "-1.8e308"}) {
        JsonReader reader(beyond);
        EXPECT_THROW((void)reader.Read(), JsonException) << beyond;
    }
}

TEST(JsonWriterTest, RefusesCallsThatWouldBreakTheText) {
    // A whole chain runs inside EXPECT_THROW, so its earlier calls must be legal for the entry to
    // test its last one.
    const std::function<void(JsonWriter&)> misuses[] = {
        [](JsonWriter& w) { w.WriteObjectStart(), w.Write(1); },
        [](JsonWriter& w) { w.WriteObjectStart(), w.WritePropertyName("a"), w.WriteObjectEnd(); },
        [](JsonWriter& w) { w.WriteArrayStart(), w.WritePropertyName("a"); },
        [](JsonWriter& w) { w.WriteArrayStart(), w.WriteObjectEnd(); },
        [](JsonWriter& w) { w.WriteObjectStart(), w.WriteArrayEnd(); },
        [](JsonWriter& w) { w.WriteArrayEnd(); },
        [](JsonWriter& w) { w.Write(1), w.Write(2); },
        [](JsonWriter& w) { w.WritePropertyName("a"); },
        [](JsonWriter& w) { w.Write(std::numeric_limits<double>::quiet_NaN()); },
        [](JsonWriter& w) { w.Write(std::numeric_limits<float>::infinity()); },
        [](JsonWriter& w) { w.Write("\xC3"); },          // cut-off UTF-8
        [](JsonWriter& w) { w.Write("\xED\xA0\x80"); },  // an encoded surrogate
        [](JsonWriter& w) { w.Write(std::string_view("\x80", 1)); },
    };
    for (std::size_t i = 0; i < std::size(misuses); ++i) {
        JsonWriter writer;
        EXPECT_THROW(misuses[i](writer), JsonException) << "misuse " << i;
    }
}

}  // namespace
}  // namespace Halcyon::Json
