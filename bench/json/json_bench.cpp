// Writing and reading a long-played profile (20 owned cars, 40 decals, 5 history entries) with
// the mapper, beside nlohmann::json and RapidJSON doing the same work in the same run: build the
// same DOM and serialise it; parse the same text and extract the same values into the records.

#include <benchmark/benchmark.h>

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>
#include <nlohmann/json.hpp>

#include "bench/json/profile_codec.hpp"
#include "json/json_mapper.hpp"

namespace Halcyon::Json::Bench {
namespace {

// The Dom that ProfileCodec expects, for nlohmann::json. Reading goes through static functions and
// building through members; this one holds no state, while RapidDom needs its allocator for
// building.
struct NlohmannDom {
    using Node = nlohmann::ordered_json;  // keeps members in insertion order, as the document needs

    // at() throws on a missing member, so an incomplete document stops the reader instead of
    // yielding defaults.
    static const Node& At(const Node& n, const char* key) { return n.at(key); }
    static int Int(const Node& n) { return n.get<int>(); }
    static bool Bool(const Node& n) { return n.get<bool>(); }
    static float Float(const Node& n) { return n.get<float>(); }
    static std::string String(const Node& n) { return n.get<std::string>(); }
    template <class F>
    static void ForEach(const Node& n, F f) {
        for (const Node& e : n)
            f(e);
    }
    template <class F>
    static void ForEachMember(const Node& n, F f) {
        for (auto it = n.begin(); it != n.end(); ++it)
            f(it.key(), it.value());
    }

    Node Object() { return Node::object(); }
    Node Array() { return Node::array(); }
    Node Null() { return nullptr; }
    // The library picks the JSON type from V. A float is stored as a double, so 1.1f is written as
    // 1.100000023841858.
    template <class V>
    Node Value(const V& value) {
        return Node(value);
    }
    // emplace leaves an existing member alone, so a key set twice would keep its first value.
    void Set(Node& object, const char* key, Node value) { object.emplace(key, std::move(value)); }
    void Push(Node& array, Node value) { array.push_back(std::move(value)); }
};

// The same interface over RapidJSON. Strings and containers take their memory from the document's
// allocator, so the document must outlive each node built here.
struct RapidDom {
    using Node = rapidjson::Value;

    explicit RapidDom(rapidjson::Document& document) : allocator(document.GetAllocator()) {}

    // FindMember is used because RapidJSON's operator[] asserts on a missing name; throwing
    // matches what the other adapter does.
    static const Node& At(const Node& n, const char* key) {
        const auto member = n.FindMember(key);
        if (member == n.MemberEnd())
            throw std::runtime_error(key);
        return member->value;
    }
    static int Int(const Node& n) { return n.GetInt(); }
    static bool Bool(const Node& n) { return n.GetBool(); }
    static float Float(const Node& n) { return n.GetFloat(); }
    // The explicit length keeps text that contains a zero byte whole.
    static std::string String(const Node& n) {
        return std::string(n.GetString(), n.GetStringLength());
    }
    template <class F>
    static void ForEach(const Node& n, F f) {
        for (const Node& e : n.GetArray())
            f(e);
    }
    template <class F>
    static void ForEachMember(const Node& n, F f) {
        for (const auto& member : n.GetObject())
            f(String(member.name), member.value);
    }

    Node Object() { return Node(rapidjson::kObjectType); }
    Node Array() { return Node(rapidjson::kArrayType); }
    Node Null() { return Node(); }
    // Passing the allocator makes RapidJSON copy the characters, so the node does not depend on
    // the caller's string.
    Node Value(const std::string& text) {
        return Node(text.c_str(), static_cast<rapidjson::SizeType>(text.size()), allocator);
    }
    Node Value(int value) { return Node(value); }
    Node Value(bool value) { return Node(value); }
    Node Value(float value) { return Node(static_cast<double>(value)); }
    // StringRef stores the pointer without copying, so the key's characters must stay valid until
    // the tree has been serialised. AddMember moves the value out and leaves null behind, which is
    // harmless as the parameter is this function's own.
    void Set(Node& object, const char* key, Node value) {
        object.AddMember(rapidjson::StringRef(key), value, allocator);
    }
    void Push(Node& array, Node value) { array.PushBack(value, allocator); }

    rapidjson::Document::AllocatorType& allocator;
};

// Built on the first call and shared by all the benchmarks. Each of the 20 cars gets 2 decals,
// which makes the 40 decals in total.
const std::shared_ptr<User>& Profile() {
    static const std::shared_ptr<User> profile = MakeProfile(20, 2, 5);
    return profile;
}

// The mapper's own output serves as the input of all three readers and as the reference they are
// checked against.
const std::string& ProfileText() {
    static const std::string text = JsonMapper::ToJson(Profile());
    return text;
}

std::string WriteWithNlohmann(const User& user) {
    NlohmannDom dom;
    return ProfileCodec<NlohmannDom>(dom).Write(user).dump();
}

// The document is declared first because the nodes of root live in its allocator: locals are
// destroyed in reverse, so root goes before the memory it points into. The buffer is copied into a
// string at the end so that all writers return the same type.
std::string WriteWithRapidJson(const User& user) {
    rapidjson::Document document;
    RapidDom dom(document);
    rapidjson::Value root = ProfileCodec<RapidDom>(dom).Write(user);
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    root.Accept(writer);
    return std::string(buffer.GetString(), buffer.GetSize());
}

// The parsed temporary lives until the end of the full expression, which covers the whole of
// ReadUser and the node references it follows.
std::shared_ptr<User> ReadWithNlohmann(const std::string& text) {
    NlohmannDom dom;
    return ProfileCodec<NlohmannDom>(dom).ReadUser(nlohmann::ordered_json::parse(text));
}

// The document is itself the root node, so it goes straight to the codec. Reading uses only the
// static half of RapidDom.
std::shared_ptr<User> ReadWithRapidJson(const std::string& text) {
    rapidjson::Document document;
    document.Parse(text.c_str(), text.size());
    RapidDom dom(document);
    return ProfileCodec<RapidDom>(dom).ReadUser(document);
}

// Every reader must bring back the whole profile, or its figure would not be comparable.
bool ReadsTheProfile(benchmark::State& state, const std::shared_ptr<User>& read) {
    // Serialising the result with the mapper compares the whole record tree in one string
    // comparison, and any lost or altered value that the mapper writes shows up as a difference.
    if (JsonMapper::ToJson(read) == ProfileText())
        return true;
    state.SkipWithError("the reader did not bring back the profile");
    return false;
}

// Call it after the timed loop, when iterations() holds the final count. Each library is credited
// with the length of the mapper's text: 1000 iterations over 10,000 bytes would count as
// 10,000,000 bytes.
void Finish(benchmark::State& state) {
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * ProfileText().size()));
}

// DoNotOptimize keeps the compiler from dropping a result nobody uses. The string is also freed
// within each iteration, so that cost is part of the figure.
void BM_WriteProfile_JsonMapper(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(JsonMapper::ToJson(Profile()));
    Finish(state);
}

// Times the building and freeing of the DOM along with the serialising.
void BM_WriteProfile_Nlohmann(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(WriteWithNlohmann(*Profile()));
    Finish(state);
}

void BM_WriteProfile_RapidJson(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(WriteWithRapidJson(*Profile()));
    Finish(state);
}

// The check runs before the loop, so it is not timed, and it also builds the shared text ahead of
// the measurement. After a failed check the function must return without entering the loop.
void BM_ReadProfile_JsonMapper(benchmark::State& state) {
    if (!ReadsTheProfile(state, JsonMapper::ToObject<User>(ProfileText())))
        return;
    for (auto _ : state)
        benchmark::DoNotOptimize(JsonMapper::ToObject<User>(ProfileText()));
    Finish(state);
}

void BM_ReadProfile_Nlohmann(benchmark::State& state) {
    if (!ReadsTheProfile(state, ReadWithNlohmann(ProfileText())))
        return;
    for (auto _ : state)
        benchmark::DoNotOptimize(ReadWithNlohmann(ProfileText()));
    Finish(state);
}

// Parsing, extraction and the release of both the document and the records are all timed.
void BM_ReadProfile_RapidJson(benchmark::State& state) {
    if (!ReadsTheProfile(state, ReadWithRapidJson(ProfileText())))
        return;
    for (auto _ : state)
        benchmark::DoNotOptimize(ReadWithRapidJson(ProfileText()));
    Finish(state);
}

BENCHMARK(BM_WriteProfile_JsonMapper);
BENCHMARK(BM_WriteProfile_Nlohmann);
BENCHMARK(BM_WriteProfile_RapidJson);
BENCHMARK(BM_ReadProfile_JsonMapper);
BENCHMARK(BM_ReadProfile_Nlohmann);
BENCHMARK(BM_ReadProfile_RapidJson);

}  // namespace
}  // namespace Halcyon::Json::Bench
