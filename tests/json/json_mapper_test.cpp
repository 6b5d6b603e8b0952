/*
 * Checks JsonMapper in both directions: ToJson results are compared with literal texts, and
 * literal texts go through ToObject or ReadObjectTo before the values are compared. Larger sets of
 * cases sit in local tables walked by one loop, and expected failures go through FailureOf, which
 * turns a JsonException into its message. Registered exporters and importers outlive the call that
 * adds them, so the test that registers some removes them again before it ends. Checks with local
 * times hold only when the process runs in the Europe/Berlin time zone.
 */
#include "json/json_mapper.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <sstream>
#include <thread>

#include "game/car_decal_data.hpp"
#include "game/currency.hpp"
#include "game/daily_mission.hpp"
#include "tests/support/long_played_profile.hpp"

namespace Halcyon::Json {
namespace {

// Sets the name alone, so the text expected for this decal also pins the defaults of the other
// members, such as FREE and a selected level of 1.
std::shared_ptr<CarDecalData> BlueDecal() {
    auto decal = std::make_shared<CarDecalData>();
    decal->decalName = "blue";
    return decal;
}

// Runs the action, drops its result and returns the message of a JsonException. An action that
// throws nothing gives "no error", so a missing failure shows up as a text mismatch; other
// exception types pass through and fail the test. T has to be written at the call, because it
// cannot be deduced from a lambda.
template <class T>
std::string FailureOf(const std::function<T()>& action) {
    try {
        action();
    } catch (const JsonException& error) {
        return error.what();
    }
    return "no error";
}

TEST(JsonMapperTest, WritesTheSavedDocumentForms) {
    // The ToJson calls run while this array is built, so an exception in one row ends the test
    // before any row is compared. The number rows pin three rules: a float keeps 7 significant
    // digits (3.14159265 becomes 3.141593), a double keeps 15 (0.1 + 0.2 becomes 0.3), and a whole
    // number of either type still gets ".0", which tells it apart from an integer.
    const struct {
        const char* what;
        std::string json;
        std::string expected;
    } cases[] = {
        {"currency", JsonMapper::ToJson(Currency{CurrencyType::DIAMOND, 25}),
         R"({"type":"DIAMOND","amount":25})"},
        {"decal, derived unlock first", JsonMapper::ToJson(BlueDecal()),
         R"({"unlock":true,"decalName":"blue","unlockCondition":"FREE","unlockRequireCount":0,)"
         R"("achieveConditionCount":0,"selectedLevel":1})"},
        {"dictionary in insertion order",
         JsonMapper::ToJson(engine::OrderedMap<UpgradeType, int>{
             {UpgradeType::SPEED, 3}, {UpgradeType::TORQUE, 0}, {UpgradeType::BOOST, 1}}),
         R"({"SPEED":3,"TORQUE":0,"BOOST":1})"},
        {"empty dictionary", JsonMapper::ToJson(engine::OrderedMap<std::string, int>{}), "{}"},
        {"float 1", JsonMapper::ToJson(1.0f), "1.0"},
        {"float 0.5", JsonMapper::ToJson(0.5f), "0.5"},
        {"float 65", JsonMapper::ToJson(65.0f), "65.0"},
        {"float rounded to 7 digits", JsonMapper::ToJson(3.14159265f), "3.141593"},
        {"float rounding to a whole number", JsonMapper::ToJson(1234567.4f), "1234567.0"},
        {"float with exponent", JsonMapper::ToJson(12345678.0f), "1.234568E+07"},
        {"small float", JsonMapper::ToJson(0.00001f), "1E-05"},
        {"negative zero", JsonMapper::ToJson(-0.0f), "-0.0"},
        {"double with 15 digits", JsonMapper::ToJson(0.1 + 0.2), "0.3"},
        {"whole double", JsonMapper::ToJson(5e9), "5000000000.0"},
        {"int", JsonMapper::ToJson(100), "100"},
        {"long", JsonMapper::ToJson(std::int64_t{-9'000'000'000}), "-9000000000"},
        {"ulong", JsonMapper::ToJson(std::uint64_t{18'446'744'073'709'551'615u}),
         "18446744073709551615"},
        {"small integers", JsonMapper::ToJson(std::vector<std::int16_t>{-3, 7}), "[-3,7]"},
        {"line break and accent", JsonMapper::ToJson(std::string("a\nb\xC3\xA9")),
         R"("a\nb\u00E9")"},
        {"escapes", JsonMapper::ToJson(std::string("\"\\/\b\f\r\t\x01\x7F")),
         R"("\"\\/\b\f\r\t\u0001\u007F")"},
        {"outside the BMP as a surrogate pair", JsonMapper::ToJson(std::string("\xF0\x9F\x8F\x81")),
         R"("\uD83C\uDFC1")"},
        {"char", JsonMapper::ToJson('x'), R"("x")"},
        {"null record", JsonMapper::ToJson(std::shared_ptr<Currency>()), "null"},
        {"empty optional", JsonMapper::ToJson(std::optional<int>()), "null"},
        {"list of records",
         JsonMapper::ToJson(std::vector<std::shared_ptr<Currency>>{
             std::make_shared<Currency>(Currency{CurrencyType::COIN, 5}), nullptr}),
         R"([{"type":"COIN","amount":5},null])"},
        {"bools", JsonMapper::ToJson(std::vector<bool>{true, false}), "[true,false]"},
    };
    // EXPECT lets the loop go on after a mismatch, so one run reports each wrong row by its name.
    for (const auto& c : cases)
        EXPECT_EQ(c.json, c.expected) << c.what;
}

TEST(JsonMapperTest, WritesDatesAsUtcAndReadsThemBackAsLocalTime) {
    // TZ is Europe/Berlin: 06:00 local in May is 04:00 UTC.
    const auto local =
        *engine::DateTime::FromCivil(2024, 5, 5, 6, 0, 0, engine::DateTime::Kind::Local);
    EXPECT_EQ(JsonMapper::ToJson(local), R"("2024-05-05T04:00:00Z")");
    const auto read = JsonMapper::ToObject<engine::DateTime>(R"("2024-05-05T04:00:00Z")");
    // The instant and the kind are checked separately, so the test does not depend on whether
    // equality takes the kind into account.
    EXPECT_EQ(read, local);
    EXPECT_EQ(read.kind(), engine::DateTime::Kind::Local);
    EXPECT_EQ(read.hour(), 6);
    // Fractions of seconds are dropped; milliseconds since 1970 read as local time too.
    EXPECT_EQ(JsonMapper::ToJson(local.AddMilliseconds(999)), R"("2024-05-05T04:00:00Z")");
    // 1714881600000 ms are 1714881600 s, which is 04:00 UTC on 5 May 2024 and so 06:00 in Berlin,
    // the same instant as the text form above.
    EXPECT_EQ(JsonMapper::ToObject<engine::DateTime>("1714881600000"), local);
}

TEST(JsonMapperTest, ReadsDocumentsByTheirRules) {
    // Derived values are read (as their type) and dropped; unknown members are skipped.
    const auto decal = JsonMapper::ToObject<CarDecalData>(
        R"({"unlock":false,"decalName":"red","extra":{"deep":[1,{"x":null}]},"unlockCondition":)"
        R"("WIN_RACE_COUNT","unlockRequireCount":5,"achieveConditionCount":2,"selectedLevel":3})");
    // The reads below go through this pointer, so the test has to stop here if it is null.
    ASSERT_NE(decal, nullptr);
    EXPECT_EQ(decal->decalName, "red");
    EXPECT_EQ(decal->unlockCondition, CarUnlockCondition::WIN_RACE_COUNT);
    EXPECT_EQ(decal->unlockRequireCount, 5);
    EXPECT_EQ(decal->achieveConditionCount, 2);
    EXPECT_EQ(decal->selectedLevel, 3);

    // A missing member keeps its default.
    EXPECT_EQ(JsonMapper::ToObject<User>(R"({"coin":7})")->forceAdWatchCount, 0);

    // Count is the dictionary's own read-only property, not an entry.
    const auto counts =
        JsonMapper::ToObject<engine::OrderedMap<std::string, int>>(R"({"Count":5,"a":1})");
    // Comparing the whole map shows that Count left no entry behind; checking "a" alone would miss
    // it.
    EXPECT_EQ(counts, (engine::OrderedMap<std::string, int>{{"a", 1}}));

    // The keys are enumerators, so each member name of the object is matched to an enumerator
    // name. A name without a match is an error, which the SPEEDY row of the next test covers.
    const auto levels = JsonMapper::ToObject<engine::OrderedMap<UpgradeType, int>>(
        R"({"SPEED":3,"TORQUE":0,"BOOST":1})");
    EXPECT_EQ(levels,
              (engine::OrderedMap<UpgradeType, int>{
                  {UpgradeType::SPEED, 3}, {UpgradeType::TORQUE, 0}, {UpgradeType::BOOST, 1}}));

    // Numbers convert where the base importers allow it.
    EXPECT_EQ(JsonMapper::ToObject<float>("2"), 2.0f);
    EXPECT_EQ(JsonMapper::ToObject<double>("-7"), -7.0);
    // The small literal 3 arrives as an int and is widened. The two lines below sit at other
    // edges: 255 is the largest value of the 8-bit type, and 4000000000 lies above the int limit
    // of 2147483647 but still fits 32 unsigned bits.
    EXPECT_EQ(JsonMapper::ToObject<std::int64_t>("3"), 3);
    EXPECT_EQ(JsonMapper::ToObject<std::uint8_t>("255"), 255);
    EXPECT_EQ(JsonMapper::ToObject<std::uint32_t>("4000000000"), 4'000'000'000u);
    EXPECT_EQ(JsonMapper::ToObject<char>(R"("q")"), 'q');
    EXPECT_EQ(JsonMapper::ToObject<std::optional<int>>("null"), std::nullopt);
    // A record is returned by pointer, so both the text null and an empty text can give a null
    // result. A plain int has no such value, and an empty text read as int throws instead.
    EXPECT_EQ(JsonMapper::ToObject<User>("null"), nullptr);
    EXPECT_EQ(JsonMapper::ToObject<User>(""), nullptr);
    EXPECT_EQ(JsonMapper::ToObject<std::string>("null"), "");  // strings cannot be null here
    // Enumerations by member name, by number, and a number without a name as written.
    EXPECT_EQ(JsonMapper::ToObject<RaceStep>(R"("FINAL")"), RaceStep::FINAL);
    EXPECT_EQ(JsonMapper::ToObject<RaceStep>("2"), RaceStep::SEMI_FINAL);
    // 9 has no enumerator, so the number itself is written, but in quotes like a name. The next
    // line reads that quoted form back, which keeps values without a name intact over a round
    // trip.
    EXPECT_EQ(JsonMapper::ToJson(static_cast<RaceStep>(9)), R"("9")");
    EXPECT_EQ(JsonMapper::ToObject<RaceStep>(R"("9")"), static_cast<RaceStep>(9));
}

TEST(JsonMapperTest, RefusesValuesThatDoNotFitWithTheFixedMessages) {
    using Dictionary = engine::OrderedMap<std::string, int>;
    using Levels = engine::OrderedMap<UpgradeType, int>;
    // The reads are stored as functions returning void, so targets of different types fit one
    // table, and nothing runs until the loop calls it. The messages separate two kinds of refusal:
    // "Can't assign" when the value's type has no way to the target, as with a long for an int,
    // and "too large or too small" when a conversion exists but the value is out of range, as with
    // 256 for a byte.
    const struct {
        std::function<void()> read;
        std::string message;
    } cases[] = {
        {[] { (void)JsonMapper::ToObject<Currency>(R"({"amount":null})"); },
         "Can't assign null to an instance of type int"},
        {[] { (void)JsonMapper::ToObject<int>("[1]"); }, "Type int can't act as an array"},
        {[] { (void)JsonMapper::ToObject<Currency>(R"({"amount":{}})"); },
         "Type int can't act as an object"},
        {[] { (void)JsonMapper::ToObject<Currency>("[]"); }, "Type Currency can't act as an array"},
        {[] { (void)JsonMapper::ToObject<int>(R"("7")"); },
         "Can't assign value '7' (type string) to type int"},
        {[] { (void)JsonMapper::ToObject<int>("3000000000"); },
         "Can't assign value '3000000000' (type long) to type int"},
        {[] { (void)JsonMapper::ToObject<int>("1.5"); },
         "Can't assign value '1.5' (type double) to type int"},
        {[] { (void)JsonMapper::ToObject<bool>("1"); },
         "Can't assign value '1' (type int) to type bool"},
        {[] { (void)JsonMapper::ToObject<int>("1E+300"); },
         "Can't assign value '1E+300' (type double) to type int"},
        {[] { (void)JsonMapper::ToObject<int>("123456789012345678901234567890"); },
         "Can't assign value '1.2345678901234568E+29' (type double) to type int"},
        {[] { (void)JsonMapper::ToObject<Currency>(R"({"type":"diamond"})"); },
         "Can't parse enum value 'diamond' (type CurrencyType)"},
        {[] { (void)JsonMapper::ToObject<Levels>(R"({"SPEEDY":1})"); },
         "Can't parse enum value 'SPEEDY' (type UpgradeType)"},
        {[] { (void)JsonMapper::ToObject<Dictionary>(R"({"a":1,"a":2})"); },
         "An item with the same key has already been added. Key: a"},
        {[] { (void)JsonMapper::ToObject<engine::OrderedMap<int, int>>(R"({"x1":1})"); },
         "Can't assign value 'x1' (type string) to type int"},
        {[] { (void)JsonMapper::ToObject<std::uint8_t>("256"); },
         "Value 256 was either too large or too small for type byte"},
        {[] { (void)JsonMapper::ToObject<float>("1e300"); },
         "Value 1E+300 was either too large or too small for type float"},
        {[] { (void)JsonMapper::ToObject<char>(R"("ab")"); },
         "String must be exactly one character long"},
        {[] { (void)JsonMapper::ToObject<engine::DateTime>(R"("tomorrow")"); },
         "String 'tomorrow' was not recognized as a valid DateTime"},
        {[] { (void)JsonMapper::ToObject<engine::DateTime>("9223372036854775807"); },
         "Value 9223372036854775807 was either too large or too small for type DateTime"},
        {[] { (void)JsonMapper::ToObject<int>(""); },
         "The text holds no value to read as type int"},
        {[] { (void)JsonMapper::ToObject<int>("1 2"); },
         "Unexpected text after the value at line 1, column 3"},
    };
    for (const auto& c : cases) {
        // The full message is compared, including the type names used in it (long, byte) and
        // positions counted from 1: in "1 2" the second value stands at column 3.
        EXPECT_EQ(FailureOf<void>(c.read), c.message);
    }
}

// `lists` lists, each holding the next, the innermost holding `inner`.
Dynamic NestedLists(int lists, Dynamic inner) {
    // Each pass wraps the result so far in a list of one element: with two lists, 7 becomes [7]
    // and then [[7]]. With zero lists the inner value comes back as it is.
    for (int i = 0; i < lists; ++i)
        inner = Dynamic::Of(std::vector<Dynamic>{inner});
    return inner;
}

TEST(JsonMapperTest, RefusesToWriteValuesNestedDeeperThanTheLimit) {
    // The outermost list is at depth 0, so the value inside 100 lists is at depth 100.
    EXPECT_EQ(JsonMapper::ToJson(NestedLists(100, Dynamic::Of(7))),
              std::string(100, '[') + "7" + std::string(100, ']'));
    // One more list puts the 7 at depth 101, past the limit of 100. The message names the type of
    // the value that was too deep, here int, not that of the outer lists.
    EXPECT_EQ(
        FailureOf<std::string>([] { return JsonMapper::ToJson(NestedLists(101, Dynamic::Of(7))); }),
        "Max allowed object depth reached while trying to export from type int");
    // The innermost value is now an empty list, which has no element that could be deeper still.
    // The failure therefore shows that the depth of a list is checked for the list itself, before
    // its elements.
    EXPECT_EQ(FailureOf<std::string>([] {
                  return JsonMapper::ToJson(NestedLists(101, Dynamic::Of(std::vector<int>{})));
              }),
              "Max allowed object depth reached while trying to export from type List<int>");
    // Nothing of a failed write is left in the shared writer.
    EXPECT_EQ(JsonMapper::ToJson(1), "1");
}

// Compares the profile by its text: what was read is written again and must give the same
// characters. Since a member lost in writing would be missing from both texts, single values from
// cars, decals, dictionaries and the race history are checked as well.
TEST(JsonMapperTest, RoundTripsAProfileToTheSameValueAndText) {
    const auto profile = MakeProfile(20, 2, 5);
    const std::string text = JsonMapper::ToJson(profile);
    const auto read = JsonMapper::ToObject<User>(text);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(JsonMapper::ToJson(read), text);
    EXPECT_EQ(read->userCarList.size(), 20u);
    EXPECT_EQ(read->userCarList[7]->carDecals[1]->decalName, "red_1");
    EXPECT_EQ(read->upgradeLevels.At(UpgradeType::BOOST), 99);
    EXPECT_EQ(read->shopCarAdWatchCountDic.At("buggy_car3"), 3);
    EXPECT_EQ(read->raceHistoryList[3]->raceStep, RaceStep::FINAL);
    // The derived car object comes first and equals the selected car.
    EXPECT_EQ(text.rfind(R"({"selectedCar":{"carId":"rally_car10","achieveConditionCount":0,)", 0),
              0u);

    // Each row holds a text and the text obtained by reading it and writing it once more. The
    // floats have at most 7 significant digits, so writing them loses nothing; the strings cover
    // an empty one, quotes, a character of three UTF-8 bytes, control characters and a zero byte.
    const struct {
        const char* what;
        std::string text;
        std::string again;
    } values[] = {
        {"floats up to 7 digits",
         JsonMapper::ToJson(std::vector<float>{0.1f, 1234.567f, 3e-8f, -2.5e12f}),
         JsonMapper::ToJson(JsonMapper::ToObject<std::vector<float>>(
             JsonMapper::ToJson(std::vector<float>{0.1f, 1234.567f, 3e-8f, -2.5e12f})))},
        {"strings",
         JsonMapper::ToJson(
             std::vector<std::string>{"", "\"q\"", "\xE2\x82\xAC\n\t", std::string(1, '\0')}),
         JsonMapper::ToJson(JsonMapper::ToObject<std::vector<std::string>>(JsonMapper::ToJson(
             std::vector<std::string>{"", "\"q\"", "\xE2\x82\xAC\n\t", std::string(1, '\0')})))},
    };
    for (const auto& v : values)
        EXPECT_EQ(v.text, v.again) << v.what;
    // Equal texts could still both stand for a wrong number, so the floats themselves are compared
    // too. This uses values[0], so the float row has to stay the first of the table.
    EXPECT_EQ(JsonMapper::ToObject<std::vector<float>>(values[0].text),
              (std::vector<float>{0.1f, 1234.567f, 3e-8f, -2.5e12f}));

    auto mission = std::make_shared<DailyMission>();
    mission->missionTitle = "Win 3 races";
    mission->missionType = DailyMissionType::WIN_RACE;
    mission->reward = std::make_shared<Currency>(Currency{CurrencyType::DIAMOND, 10});
    // On this day Berlin's clocks go back from summer time, before 06:00. The offset is therefore
    // one hour and the text says 05:00Z, whereas the May date in the earlier test is two hours
    // from UTC.
    mission->expireDateTime = *engine::DateTime::FromCivil(2024, 10, 27, 6, 0, 0);
    const std::string missions = JsonMapper::ToJson(std::vector{mission});
    EXPECT_EQ(missions, R"([{"missionId":0,"missionTitle":"Win 3 races","missionType":"WIN_RACE",)"
                        R"("require":0,"reward":{"type":"DIAMOND","amount":10},)"
                        R"("expireDateTime":"2024-10-27T05:00:00Z"}])");
    const auto back = JsonMapper::ToObject<std::vector<std::shared_ptr<DailyMission>>>(missions);
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(back[0]->expireDateTime, mission->expireDateTime);
    EXPECT_EQ(JsonMapper::ToJson(back), missions);
}

TEST(JsonMapperTest, ReadObjectToFillsAnExistingInstance) {
    Currency currency{CurrencyType::DIAMOND, 3};
    // The returned pointer is the address of the instance passed in. The text names only the
    // amount, so the type set before the call has to survive.
    EXPECT_EQ(JsonMapper::ReadObjectTo(R"({"amount":9})", currency), &currency);
    EXPECT_EQ(currency.type, CurrencyType::DIAMOND);
    EXPECT_EQ(currency.amount, 9);
    // Blank text holds no value, which is reported by a null result and not by an exception.
    EXPECT_EQ(JsonMapper::ReadObjectTo("  ", currency), nullptr);
    // An existing instance cannot become null, so this is an error here, although ToObject gives a
    // null pointer for the same text.
    EXPECT_EQ(FailureOf<Currency*>([&] { return JsonMapper::ReadObjectTo("null", currency); }),
              "Invalid token : Null");
    EXPECT_EQ(FailureOf<Currency*>([&] { return JsonMapper::ReadObjectTo("[]", currency); }),
              "Invalid token : ArrayStart");

    // The option belongs to the reader, so one is built by hand here. By default unknown members
    // are skipped, as the decal with the "extra" member shows; with skipNonMembers off, "colour"
    // is refused by name.
    JsonReader strict(R"({"amount":1,"colour":"red"})");
    strict.skipNonMembers = false;
    EXPECT_EQ(FailureOf<Currency*>([&] { return JsonMapper::ReadObjectTo(strict, currency); }),
              "The type Currency doesn't have the property 'colour'");

    std::istringstream stream(R"({"a":1} {"b":2})");
    JsonReader values(stream);
    engine::OrderedMap<std::string, int> map;
    // Each call takes one value from the reader and leaves it in front of the next, so the second
    // call reads {"b":2}. The map is not cleared in between, which is why both entries are in the
    // result.
    JsonMapper::ReadObjectTo(values, map);
    JsonMapper::ReadObjectTo(values, map);
    EXPECT_EQ(map, (engine::OrderedMap<std::string, int>{{"a", 1}, {"b", 2}}));
}

TEST(JsonMapperTest, CustomExportersAndImportersReplaceTheBaseOnesUntilUnregistered) {
    const auto date = *engine::DateTime::FromCivil(2024, 1, 2, 3, 4, 5);
    // The replacements change the kind of token: a date becomes a plain number without quotes, and
    // the Currency exporter below turns a whole record into one string such as "d25".
    JsonMapper::RegisterExporter<engine::DateTime>(
        [](const engine::DateTime& value, JsonWriter& writer) {
            writer.Write(value.ToUnixMilliseconds());
        });
    JsonMapper::RegisterExporter<Currency>([](const Currency& value, JsonWriter& writer) {
        writer.Write(std::string(value.type == CurrencyType::COIN ? "c" : "d") +
                     std::to_string(value.amount));
    });
    // An importer is chosen by the type found in the text together with the target type, so this
    // one applies only where a string stands for a Currency. "c40" splits into the letter for COIN
    // and the amount 40.
    JsonMapper::RegisterImporter<std::string, Currency>([](const std::string& text) {
        return Currency{text[0] == 'c' ? CurrencyType::COIN : CurrencyType::DIAMOND,
                        std::stoi(text.substr(1))};
    });
    // Takes the place of the built-in conversion from int to float: 250 is read as 250 / 100 =
    // 2.5, and as 250.0 again once the importers are removed.
    JsonMapper::RegisterImporter<int, float>([](const int& value) { return value / 100.0f; });
    JsonMapper::RegisterExporter<int>(
        [](const int&, JsonWriter& writer) { writer.Write("never"); });

    EXPECT_EQ(JsonMapper::ToJson(date), std::to_string(date.ToUnixMilliseconds()));
    // The exporter is registered for Currency itself, yet it also serves a record held by a shared
    // pointer.
    EXPECT_EQ(JsonMapper::ToJson(std::make_shared<Currency>(Currency{CurrencyType::DIAMOND, 25})),
              R"("d25")");
    EXPECT_EQ(JsonMapper::ToJson(7), "7");  // ints are always the mapper's own
    EXPECT_EQ(JsonMapper::ToObject<Currency>(R"("c40")")->amount, 40);
    EXPECT_EQ(JsonMapper::ToObject<float>("250"), 2.5f);

    // Registrations are shared by the whole process, so without these two calls later tests would
    // write and read dates, currencies and floats in the changed forms. The checks that follow
    // show that the built-in behaviour is back, including the refusal of a string for a Currency.
    JsonMapper::UnregisterExporters();
    JsonMapper::UnregisterImporters();
    EXPECT_EQ(JsonMapper::ToJson(Currency{CurrencyType::DIAMOND, 25}),
              R"({"type":"DIAMOND","amount":25})");
    EXPECT_EQ(JsonMapper::ToObject<float>("250"), 250.0f);
    EXPECT_EQ(FailureOf<std::shared_ptr<Currency>>(
                  [] { return JsonMapper::ToObject<Currency>(R"("c40")"); }),
              "Can't assign value 'c40' (type string) to type Currency");
}

// The concurrent test below needs the first use of this type to happen inside its threads, so
// using it in an earlier test would take away the point of that check.
struct Fresh {  // a type no other test describes
    int a = 1;
    std::string b = "b";
    JSON_TYPE(Fresh) {
        JSON_FIELD(a);
        JSON_FIELD(b);
    }
};

TEST(JsonMapperTest, WritesTheSameTextFromManyThreadsOnFirstUse) {
    // Sized before the threads start and not resized afterwards, so each thread can write its own
    // element without a lock.
    std::vector<std::string> texts(8);
    std::vector<std::thread> threads;
    for (std::size_t t = 0; t < texts.size(); ++t) {
        // The index is captured by value because the loop goes on changing t while the threads
        // run.
        threads.emplace_back([&texts, t] {
            for (int i = 0; i < 200; ++i) {
                // Every pass writes, reads and writes again, so threads can be in both directions
                // at once. Only the text of the last pass is kept for the comparison.
                const auto read = JsonMapper::ToObject<Fresh>(JsonMapper::ToJson(Fresh{}));
                texts[t] = JsonMapper::ToJson(read);
            }
        });
    }
    // All threads have to be finished before the texts are read; joining also makes their writes
    // visible here.
    for (auto& thread : threads)
        thread.join();
    for (const auto& text : texts)
        EXPECT_EQ(text, R"({"a":1,"b":"b"})");
}

}  // namespace
}  // namespace Halcyon::Json
