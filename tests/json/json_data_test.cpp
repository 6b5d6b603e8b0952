/*
 * Parses JSON text into a tree of values and checks that writing the tree gives the same text
 * back. It then builds a tree by hand, copies it and changes the copy, using the written text and
 * == to show which tree a change reached.
 */
#include "json/json_data.hpp"

#include <gtest/gtest.h>

#include "json/json_exception.hpp"
#include "json/json_mapper.hpp"

namespace Halcyon::Json {
namespace {

TEST(JsonDataTest, ReadsAnyDocumentAndWritesItBackUnchanged) {
    // The numbers step through the accessor types: -3000000000 is below the int range and needs
    // GetLong, and 18446744073709551615 is 2^64 - 1, which needs GetULong.
    const std::string text =
        R"({"b":[1,-3000000000,18446744073709551615,0.25,"s",true,null,{}],"a":{"z":[]},"e":1E+21})";
    const JsonData data = JsonMapper::ToObject(text);
    EXPECT_EQ(data.ToJson(), text);
    EXPECT_EQ(JsonMapper::ToJson(data), text);
    EXPECT_EQ(data.GetMembers().begin()->first, "b");  // members keep their order
    const JsonData& list = *data.Find("b");
    ASSERT_TRUE(list.IsArray());
    EXPECT_EQ(list.Count(), 8u);
    EXPECT_EQ(list.GetElements()[0].GetInt(), 1);
    EXPECT_EQ(list.GetElements()[0].GetLong(), 1);
    EXPECT_EQ(list.GetElements()[1].GetLong(), -3'000'000'000);
    EXPECT_EQ(list.GetElements()[2].GetULong(), 18'446'744'073'709'551'615u);
    EXPECT_EQ(list.GetElements()[3].GetDouble(), 0.25);
    EXPECT_EQ(list.GetElements()[4].GetString(), "s");
    EXPECT_TRUE(list.GetElements()[5].GetBoolean());
    EXPECT_TRUE(list.GetElements()[6].IsNull());
    EXPECT_THROW((void)list.GetElements()[4].GetInt(), JsonException);
    EXPECT_EQ(data.Find("missing"), nullptr);
}

TEST(JsonDataTest, BuildsDeepCopiesAndKeepsTheLaterOfRepeatedMembers) {
    JsonData built;
    // Indexing a fresh value makes it an object, and Add on a fresh member makes that a list.
    built["name"] = "bee";
    built["levels"].Add(1);
    built["levels"].Add(2.5);
    JsonData copy = built;
    copy["levels"].Add(false);
    EXPECT_EQ(built.ToJson(), R"({"name":"bee","levels":[1,2.5]})");
    EXPECT_EQ(copy.ToJson(), R"({"name":"bee","levels":[1,2.5,false]})");
    EXPECT_FALSE(copy == built);
    copy["levels"].GetElements().pop_back();
    EXPECT_TRUE(copy == built);

    // The repeated a takes the later value 3 but keeps its first place, ahead of b.
    EXPECT_EQ(JsonMapper::ToObject(R"({"a":1,"b":2,"a":3})").ToJson(), R"({"a":3,"b":2})");
}

}  // namespace
}  // namespace Halcyon::Json
