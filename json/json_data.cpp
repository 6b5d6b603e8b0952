/*
 * Stores a JSON value as a variant whose active alternative is its kind, with objects and arrays
 * held through owning pointers so that the type can contain itself. ReadFrom builds the tree by
 * recursion over a reader's tokens, and WriteTo walks it out again in stored order. The typed
 * getters go through As, which raises JsonException on a kind mismatch. Only the non-const
 * container accessors, with operator[] and Add built on them, turn a null into a container.
 */
#include "json/json_data.hpp"

#include "engine/core/format.hpp"
#include "json/json_exception.hpp"
#include "json/json_reader.hpp"
#include "json/json_writer.hpp"

namespace Halcyon::Json {
namespace {

// Indexed by JsonType, so the entries must keep the order of that enum and of the variant's
// alternatives, or messages name the wrong kind.
constexpr std::string_view kTypeNames[] = {"None", "Object", "Array",  "String", "Int",
                                           "Long", "ULong",  "Double", "Boolean"};

[[noreturn]] void WrongKind(JsonType actual, std::string_view wanted) {
    throw JsonException(engine::Format("Instance of JsonData ({0}) is not {1}",
                                       std::string(kTypeNames[static_cast<int>(actual)]),
                                       std::string(wanted)));
}

}  // namespace

template <class T>
const T& JsonData::As(std::string_view wanted) const {
    const T* held = std::get_if<T>(&value_);
    if (held == nullptr)
        WrongKind(GetJsonType(), wanted);
    return *held;
}

JsonData::JsonData(const JsonData& other) {
    *this = other;
}

JsonData& JsonData::operator=(const JsonData& other) {
    if (this == &other)
        return *this;
    std::visit(
        [this](const auto& held) {
            using T = std::decay_t<decltype(held)>;
            // A unique_ptr can't be copied, so the container itself is cloned, and copying its
            // elements comes back here for each nested value. The clone is finished before the old
            // value is released.
            if constexpr (std::is_same_v<T, std::unique_ptr<Members>> ||
                          std::is_same_v<T, std::unique_ptr<Elements>>) {
                value_ = std::make_unique<typename T::element_type>(*held);
            } else {
                value_ = held;
            }
        },
        other.value_);
    return *this;
}

JsonData::~JsonData() = default;

JsonData JsonData::Object() {
    JsonData data;
    data.value_ = std::make_unique<Members>();
    return data;
}

JsonData JsonData::Array() {
    JsonData data;
    data.value_ = std::make_unique<Elements>();
    return data;
}

bool JsonData::GetBoolean() const {
    return As<bool>("a boolean");
}
int JsonData::GetInt() const {
    return As<int>("an int");
}
std::uint64_t JsonData::GetULong() const {
    return As<std::uint64_t>("an unsigned long");
}
double JsonData::GetDouble() const {
    return As<double>("a double");
}
const std::string& JsonData::GetString() const {
    return As<std::string>("a string");
}

// An Int widens without loss, so 5 held as Int reads as 5 here. The reverse doesn't hold: GetInt
// on a Long raises even when the number would fit.
std::int64_t JsonData::GetLong() const {
    if (const int* small = std::get_if<int>(&value_))
        return *small;
    return As<std::int64_t>("a long");
}

std::size_t JsonData::Count() const {
    if (IsObject())
        return GetMembers().Count();
    if (IsArray())
        return GetElements().size();
    return 0;
}

// Once a null has been replaced, the const overload does the kind check; casting const away is
// sound because this object isn't const here.
JsonData::Members& JsonData::GetMembers() {
    if (IsNull())
        value_ = std::make_unique<Members>();
    return const_cast<Members&>(std::as_const(*this).GetMembers());
}

const JsonData::Members& JsonData::GetMembers() const {
    return *As<std::unique_ptr<Members>>("an object");
}

JsonData::Elements& JsonData::GetElements() {
    if (IsNull())
        value_ = std::make_unique<Elements>();
    return const_cast<Elements&>(std::as_const(*this).GetElements());
}

const JsonData::Elements& JsonData::GetElements() const {
    return *As<std::unique_ptr<Elements>>("an array");
}

JsonData& JsonData::operator[](std::string_view name) {
    Members& members = GetMembers();
    if (JsonData* member = members.Find(name))
        return *member;
    return members.Add(std::string(name));
}

// Raises for anything but an object, null included, since the const accessor converts nothing;
// nullptr means only a missing name.
const JsonData* JsonData::Find(std::string_view name) const {
    return GetMembers().Find(name);
}

// Taking the element by value lets a caller add one of the array's own elements, as the copy
// exists before the vector grows.
JsonData& JsonData::Add(JsonData element) {
    return GetElements().emplace_back(std::move(element));
}

void JsonData::WriteTo(JsonWriter& writer) const {
    std::visit(
        [&writer](const auto& held) {
            using T = std::decay_t<decltype(held)>;
            if constexpr (std::is_same_v<T, std::monostate>) {
                writer.WriteNull();
            } else if constexpr (std::is_same_v<T, std::unique_ptr<Members>>) {
                writer.WriteObjectStart();
                for (const auto& [name, member] : *held) {
                    writer.WritePropertyName(name);
                    member.WriteTo(writer);
                }
                writer.WriteObjectEnd();
            } else if constexpr (std::is_same_v<T, std::unique_ptr<Elements>>) {
                writer.WriteArrayStart();
                for (const JsonData& element : *held)
                    element.WriteTo(writer);
                writer.WriteArrayEnd();
            } else {
                writer.Write(held);
            }
        },
        value_);
}

std::string JsonData::ToJson() const {
    JsonWriter writer;
    WriteTo(writer);
    return writer.Text();
}

// Leaves the reader on the value's last token: the closing one of a container, or the scalar
// itself. The recursion is bounded by the reader, which refuses nesting beyond its maxDepth.
JsonData JsonData::ReadFrom(JsonReader& reader) {
    switch (reader.Token()) {
        case JsonToken::ObjectStart: {
            JsonData object = Object();
            Members& members = object.GetMembers();
            while (reader.Read() && reader.Token() == JsonToken::PropertyName) {
                // Copied before the next Read, because StringValue then belongs to the member's
                // value.
                std::string name(reader.StringValue());
                reader.Read();
                JsonData member = ReadFrom(reader);
                // With {"a":1,"b":2,"a":3} the third member overwrites the 1 in place, giving
                // {"a":3,"b":2}.
                if (JsonData* earlier = members.Find(name)) {
                    *earlier = std::move(member);
                } else {
                    members.Add(std::move(name), std::move(member));
                }
            }
            return object;
        }
        case JsonToken::ArrayStart: {
            JsonData array = Array();
            Elements& elements = array.GetElements();
            while (reader.Read() && reader.Token() != JsonToken::ArrayEnd) {
                elements.push_back(ReadFrom(reader));
            }
            return array;
        }
        case JsonToken::Int:
            return JsonData(reader.IntValue());
        case JsonToken::Long:
            return JsonData(reader.LongValue());
        case JsonToken::ULong:
            return JsonData(reader.ULongValue());
        case JsonToken::Double:
            return JsonData(reader.DoubleValue());
        case JsonToken::String:
            return JsonData(std::string(reader.StringValue()));
        case JsonToken::Boolean:
            return JsonData(reader.BoolValue());
        case JsonToken::Null:
            return JsonData();
        default:
            reader.Fail("Expected a value");
    }
}

// Kinds must match before values are compared, so Int 1 differs from Long 1 and from Double 1.0.
// The check also guarantees that the std::get below finds its alternative.
bool operator==(const JsonData& a, const JsonData& b) {
    if (a.value_.index() != b.value_.index())
        return false;
    return std::visit(
        [&b](const auto& held) {
            using T = std::decay_t<decltype(held)>;
            const T& other = std::get<T>(b.value_);
            if constexpr (std::is_same_v<T, std::unique_ptr<JsonData::Members>> ||
                          std::is_same_v<T, std::unique_ptr<JsonData::Elements>>) {
                // Comparing the pointers would test identity, so the containers are compared by
                // content.
                return *held == *other;
            } else {
                return held == other;
            }
        },
        a.value_);
}

}  // namespace Halcyon::Json
