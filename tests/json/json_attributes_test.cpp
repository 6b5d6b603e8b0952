/*
 * Pins down how the markers on a mapped type decide which members are written and read, under
 * which names and in what order. Small types declare their mapping with the JSON_ macros, and the
 * tests compare exact text from ToJson and the values that ToObject stores. Enum aliases,
 * inherited members and members whose type is chosen at run time are covered the same way, along
 * with the messages for mappings that cannot work. The global enum option and static members are
 * shared by the whole process, so a test that changes one puts it back before it ends.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "game/currency.hpp"
#include "json/json_mapper.hpp"

namespace Halcyon::Json {
namespace {

// Runs the action and gives the message of its JsonException, or "no error" when it returns
// normally. Other exception types pass through and fail the test.
std::string ErrorOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const JsonException& error) {
        return error.what();
    }
    return "no error";
}

// Naming markers apply in the order they are listed. Camel case lowers only the first letter:
// UserName becomes userName, and Tag, first renamed TAG, ends as tAG. Code is camel-cased first
// and then replaced outright by CODE.
struct Account {
    std::string UserName = "ann";
    int Level = 3;
    std::string Tag = "t";
    std::string Code = "c";
    JSON_TYPE(Account, JsonCamelCase{}) {
        JSON_FIELD(UserName);
        JSON_FIELD(Level, JsonProperty{"LVL"});  // a given name is not camel-cased...
        JSON_FIELD(Tag, JsonProperty{"TAG"},
                   JsonCamelCase{});  // ...unless camel case comes after it
        JSON_FIELD(Code, JsonCamelCase{}, JsonProperty{"CODE"});
    }
};

// With auto-detection off for fields and properties, a member is mapped only if it carries
// JsonProperty. That leaves id_ alone, although visible and shown() are public.
class Badge {
  public:
    int visible = 1;
    [[nodiscard]] int id() const { return id_; }
    [[nodiscard]] int shown() const { return 2; }

  private:
    int id_ = 7;

  public:
    JSON_TYPE(Badge, JsonAutoDetect{.Field = false, .Property = false}) {
        JSON_FIELD(visible);
        JSON_FIELD(id_, NonPublic{}, JsonProperty{"id"});
        JSON_PROPERTY(shown);
    }
};

// JsonIgnore beats JsonProperty whichever comes first. The NonPublic marker, not the C++ access,
// makes a member count as non-public: internal is a public field here.
struct Hidden {
    int kept = 1;
    [[nodiscard]] int secret() const { return 5; }
    [[nodiscard]] int other() const { return 6; }
    int internal = 4;
    JSON_TYPE(Hidden) {
        JSON_FIELD(kept);
        JSON_PROPERTY(secret, JsonProperty{}, JsonIgnore{});
        JSON_PROPERTY(other, JsonIgnore{}, JsonProperty{"other"});
        JSON_FIELD(internal, NonPublic{});  // non-public without JsonProperty: not mapped
    }
};

struct Settings {
    // One value shared by all Settings objects, so reading any document that names it changes it
    // for the whole program.
    static inline int version = 4;
    int volume = 10;
    [[nodiscard]] static int build() { return 77; }
    JSON_TYPE(Settings) {
        JSON_FIELD(version);
        JSON_FIELD(volume);
        JSON_PROPERTY(build);
    }
};

struct LocalSettings {
    static inline int version = 4;
    int volume = 10;
    JSON_TYPE(LocalSettings, JsonAutoDetect{.Static = false}) {
        JSON_FIELD(version, JsonProperty{});  // left out altogether, even with JsonProperty
        JSON_FIELD(volume);
    }
};

// The underlying values are Big 0, Small 1 and Medium 2, which is what UseUnderlyingType writes.
// Small has no alias on purpose: its member name stands in for one.
enum class Size { Big, Small, Medium };
JSON_ENUM(Size, Big, Small, Medium)
JSON_ENUM_ALIASES(Size, {Big, "L"}, {Medium, "M"})

struct Shirt {
    Size size = Size::Small;
    std::optional<Size> spare;
    std::vector<Size> sizes;
    // Each member sets its own enum option, so the global option does not affect how a Shirt is
    // written. On sizes the option applies to the elements of the list.
    JSON_TYPE(Shirt) {
        JSON_FIELD(size, JsonEnum{JsonEnumOptions::UseAlias});
        JSON_FIELD(spare, JsonEnum{JsonEnumOptions::UseAlias});
        JSON_FIELD(sizes, JsonEnum{JsonEnumOptions::UseUnderlyingType});
    }
};

TEST(JsonAttributesTest, NamesAndSelectionFollowTheMarkers) {
    // The expected texts also fix the member order: properties come before fields, which is why
    // build precedes version although it is declared last.
    const struct {
        const char* what;
        std::string json;
        std::string expected;
    } cases[] = {
        {"camel case type, names and their order", JsonMapper::ToJson(Account{}),
         R"({"userName":"ann","LVL":3,"tAG":"t","CODE":"c"})"},
        {"private field with JsonProperty when fields are not auto-detected",
         JsonMapper::ToJson(Badge{}), R"({"id":7})"},
        {"JsonIgnore wins in either order", JsonMapper::ToJson(Hidden{}), R"({"kept":1})"},
        {"static members by default", JsonMapper::ToJson(Settings{}),
         R"({"build":77,"version":4,"volume":10})"},
        {"Static false", JsonMapper::ToJson(LocalSettings{}), R"({"volume":10})"},
        {"member enum options", JsonMapper::ToJson(Shirt{Size::Big, Size::Small, {Size::Medium}}),
         R"({"size":"L","spare":"Small","sizes":[2]})"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.json, c.expected) << c.what;
}

TEST(JsonAttributesTest, ReadingUsesTheSameNamesAndSkipsWhatIsNotMapped) {
    // Names match by case, so the later "UserName" is an unknown member and does not overwrite
    // "bo".
    const auto account =
        JsonMapper::ToObject<Account>(R"({"userName":"bo","LVL":9,"UserName":"x"})");
    EXPECT_EQ(account->UserName, "bo");
    EXPECT_EQ(account->Level, 9);

    const auto badge = JsonMapper::ToObject<Badge>(R"({"id":9,"visible":5,"shown":1})");
    EXPECT_EQ(badge->id(), 9);
    EXPECT_EQ(badge->visible, 1);  // not mapped, so skipped

    // secret is an int property but gets a string here; a member that is not mapped is skipped
    // without a type check.
    const auto hidden = JsonMapper::ToObject<Hidden>(R"({"kept":2,"secret":"no","internal":8})");
    EXPECT_EQ(hidden->kept, 2);
    EXPECT_EQ(hidden->internal, 4);

    // A static field is read like any other; a static property is read and dropped.
    const auto settings = JsonMapper::ToObject<Settings>(R"({"build":1,"version":6,"volume":3})");
    EXPECT_EQ(Settings::version, 6);
    // Put back at once, because the test that writes Settings expects version 4 and the tests may
    // run in any order.
    Settings::version = 4;
    EXPECT_EQ(settings->volume, 3);
}

TEST(JsonAttributesTest, AliasesWriteAndReadTheAliasOrTheMemberName) {
    EXPECT_EQ(JsonEnumAliasAttribute::GetAlias(Size::Big), "L");
    EXPECT_EQ(JsonEnumAliasAttribute::GetAlias(Size::Small), std::nullopt);
    EXPECT_EQ(JsonEnumAliasAttribute::ToAlias(Size::Small), "Small");
    EXPECT_EQ(JsonEnumAliasAttribute::ToAlias(static_cast<Size>(7)), std::nullopt);
    EXPECT_EQ(JsonEnumAliasAttribute::Parse<Size>("M"), Size::Medium);
    EXPECT_EQ(JsonEnumAliasAttribute::Parse<Size>("m"), std::nullopt);
    EXPECT_EQ(JsonEnumAliasAttribute::Parse<Size>("Medium"), std::nullopt);  // it has an alias
    // Three entries for two aliases: "L", "M" and the name "Small".
    EXPECT_EQ(JsonEnumAliasAttribute::GetToEnumDictionary<Size>().Count(), 3u);

    // A list marked UseUnderlyingType still reads names as well as numbers: 1 gives Small and
    // "Big" gives Big.
    const auto shirt = JsonMapper::ToObject<Shirt>(R"({"size":"L","spare":"l","sizes":[1,"Big"]})");
    EXPECT_EQ(shirt->size, Size::Big);
    EXPECT_EQ(shirt->spare, std::nullopt);  // an unknown alias stores no value
    EXPECT_EQ(shirt->sizes, (std::vector{Size::Small, Size::Big}));

    // The global option applies wherever a member sets none; nothing aliased is written as null.
    JsonMapper::SetJsonEnumOption(JsonEnumOptions::UseAlias);
    // The results are collected while the global option is changed and compared after it is put
    // back, so the last check can also show that the default writes the member name again.
    const std::string aliased =
        JsonMapper::ToJson(std::vector{Size::Big, Size::Small, static_cast<Size>(7)});
    const auto back = JsonMapper::ToObject<std::vector<Size>>(R"(["M","Small"])");
    JsonMapper::SetJsonEnumOption(JsonEnumOptions::UseToString);
    EXPECT_EQ(aliased, R"(["L","Small",null])");
    EXPECT_EQ(back, (std::vector{Size::Medium, Size::Small}));
    EXPECT_EQ(JsonMapper::ToJson(Size::Big), R"("Big")");

    // An option outside JsonEnumOptions writes nothing rather than a member without a value.
    JsonMapper::SetJsonEnumOption(static_cast<JsonEnumOptions>(5));
    const std::string corrupt = ErrorOf([] { (void)JsonMapper::ToJson(Shirt{}); });
    JsonMapper::SetJsonEnumOption(JsonEnumOptions::UseToString);
    EXPECT_EQ(corrupt, "no error");  // Shirt's members all set their own option
    JsonMapper::SetJsonEnumOption(static_cast<JsonEnumOptions>(5));
    // ErrorOf catches the exception, so the line that puts the option back still runs.
    const std::string refused = ErrorOf([] { (void)JsonMapper::ToJson(Size::Big); });
    JsonMapper::SetJsonEnumOption(JsonEnumOptions::UseToString);
    EXPECT_EQ(refused, "Invalid enum option 5");
}

// Y has no alias and so goes by its own name, which is the alias given to X. The text "Y" would
// then mean two members.
enum class Clash { X, Y };
JSON_ENUM(Clash, X, Y)
JSON_ENUM_ALIASES(Clash, {X, "Y"})

TEST(JsonAttributesTest, UnbuildableTablesFailEveryTime) {
    // The second attempt shows that a failed build leaves no half-filled table behind for later
    // calls to use.
    for (int attempt = 0; attempt < 2; ++attempt) {
        EXPECT_EQ(ErrorOf([] { (void)JsonEnumAliasAttribute::Parse<Clash>("Y"); }),
                  "Enum Clash has two members with the alias text 'Y'");
    }
    EXPECT_EQ(JsonMapper::ToJson(Clash::Y), R"("Y")");  // only aliases are affected
}

// Both fields end up with the name "a": a by its own name and b by JsonProperty.
struct Twins {
    int a = 1;
    int b = 2;
    JSON_TYPE(Twins) {
        JSON_FIELD(a);
        JSON_FIELD(b, JsonProperty{"a"});
    }
};

TEST(JsonAttributesTest, TwoMembersWithOneNameCannotBeRead) {
    // Writing repeats the name without complaint. Reading is refused even for an empty object, so
    // the error depends on the type and not on the input.
    EXPECT_EQ(JsonMapper::ToJson(Twins{}), R"({"a":1,"a":2})");
    for (int attempt = 0; attempt < 2; ++attempt) {
        EXPECT_EQ(ErrorOf([] { (void)JsonMapper::ToObject<Twins>("{}"); }),
                  "The type Twins has more than one member named 'a'");
    }
}

struct Base {
    int BaseValue = 1;
    [[nodiscard]] int Half() const { return BaseValue / 2; }
    JSON_TYPE(Base, JsonCamelCase{}) {
        JSON_FIELD(BaseValue);
        JSON_PROPERTY(Half);
    }
};

// Has no camel case marker of its own; it comes from Base and reaches Own and Twice too.
struct Derived : Base {
    int Own = 2;
    [[nodiscard]] int Twice() const { return Own * 2; }
    JSON_TYPE(Derived) {
        JSON_FIELD(Own);
        JSON_PROPERTY(Twice);
        JSON_BASE(Base);
    }
};

TEST(JsonAttributesTest, InheritedMembersFollowTheTypesOwnAndTakeItsCamelCase) {
    // Properties come first and then fields, with the type's own before the inherited ones in each
    // group. half is 0 because 1 / 2 is integer division.
    EXPECT_EQ(JsonMapper::ToJson(Derived{}), R"({"twice":4,"half":0,"own":2,"baseValue":1})");
    const auto read = JsonMapper::ToObject<Derived>(R"({"own":5,"baseValue":8})");
    EXPECT_EQ(read->Own, 5);
    EXPECT_EQ(read->BaseValue, 8);
}

// payload holds a value whose type is decided by payloadType(), which the JsonDynamic marker finds
// by name. The answer depends on the current kind, and the documents read below put kind before
// payload.
struct Envelope {
    int kind = 0;  // 0: a currency, 1: a list of numbers, else: undeclared
    Dynamic payload;
    [[nodiscard]] TypeRef payloadType() const {
        if (kind == 0)
            return TypeOf<Currency>();
        if (kind == 1)
            return TypeOf<std::vector<int>>();
        // No declared type: the payload is then kept as generic JsonData.
        return nullptr;
    }
    JSON_TYPE(Envelope) {
        JSON_FIELD(kind);
        JSON_FIELD(payload, JsonDynamic{"payloadType"});
        // NonPublic keeps payloadType out of the written text while JsonDynamic can still find it.
        JSON_PROPERTY(payloadType, NonPublic{});
    }
};

// Names a type property that the type does not map, so the fault shows up when it is used, as a
// JsonException.
struct BrokenEnvelope {
    Dynamic payload;
    JSON_TYPE(BrokenEnvelope) { JSON_FIELD(payload, JsonDynamic{"missing"}); }
};

TEST(JsonAttributesTest, DynamicMembersTakeTheirTypeFromTheObject) {
    Envelope sent{0, Dynamic::Of(Currency{CurrencyType::DIAMOND, 5})};
    EXPECT_EQ(JsonMapper::ToJson(sent), R"({"kind":0,"payload":{"type":"DIAMOND","amount":5}})");

    // Kind 0 makes the payload a Currency, and a member left out of its object is not an error.
    const auto currency = JsonMapper::ToObject<Envelope>(R"({"kind":0,"payload":{"amount":6}})");
    ASSERT_NE(currency->payload.Get<Currency>(), nullptr);
    EXPECT_EQ(currency->payload.Get<Currency>()->amount, 6);

    const auto numbers = JsonMapper::ToObject<Envelope>(R"({"kind":1,"payload":[1,2]})");
    EXPECT_EQ(*numbers->payload.Get<std::vector<int>>(), (std::vector{1, 2}));
    EXPECT_EQ(JsonMapper::ToJson(numbers), R"({"kind":1,"payload":[1,2]})");

    const auto untyped = JsonMapper::ToObject<Envelope>(R"({"kind":9,"payload":{"any":[true]}})");
    ASSERT_NE(untyped->payload.Get<JsonData>(), nullptr);
    EXPECT_EQ(untyped->payload.Get<JsonData>()->ToJson(), R"({"any":[true]})");

    // Kind 1 asks for a list, so an object as the payload is refused instead of being read as
    // JsonData.
    EXPECT_EQ(ErrorOf([] { (void)JsonMapper::ToObject<Envelope>(R"({"kind":1,"payload":{}})"); }),
              "Type List<int> can't act as an object");
    // Tried twice, since the same message has to come from a repeated use of the type and not just
    // the first.
    for (int attempt = 0; attempt < 2; ++attempt) {
        EXPECT_EQ(
            ErrorOf([] { (void)JsonMapper::ToJson(BrokenEnvelope{}); }),
            "The type BrokenEnvelope has no TypeRef property 'missing' to give the type of its "
            "member 'payload'");
    }
}

}  // namespace
}  // namespace Halcyon::Json
