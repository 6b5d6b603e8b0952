#pragma once

#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>

#include "json/custom_tables.hpp"
#include "json/dynamic.hpp"
#include "json/enum_alias.hpp"
#include "json/json_data.hpp"
#include "json/json_exception.hpp"
#include "json/json_reader.hpp"
#include "json/json_type.hpp"
#include "json/json_writer.hpp"
#include "json/value_reader.hpp"
#include "json/value_writer.hpp"

namespace Halcyon::Json {

namespace Detail {
/// The shared writer of ToJson(value), held for the whole write; a write started from inside
/// another (a custom exporter calling ToJson) gets a writer of its own instead.
class StaticWriter {
  public:
    StaticWriter();
    ~StaticWriter();
    StaticWriter(const StaticWriter&) = delete;
    StaticWriter& operator=(const StaticWriter&) = delete;
    JsonWriter& writer() { return *writer_; }

  private:
    JsonWriter* writer_;
    std::unique_ptr<JsonWriter> nested_;
    bool holdsShared_ = false;
};
[[noreturn]] void ThrowNoValue(std::string_view type);
[[noreturn]] void ThrowTrailingText(JsonReader& reader);
}  // namespace Detail

/// Turns mapped values into compact JSON text and back. A value is mapped by its type: records by
/// their JSON_TYPE member table, enumerations by their JSON_ENUM names, std::vector as arrays,
/// engine::OrderedMap as objects in entry order, std::shared_ptr and std::optional as their value
/// or null, plus bool, the integer types, float, double, std::string, char, engine::DateTime,
/// JsonData and Dynamic. Type descriptions are built on first use and then shared by all threads.
///
/// Failures raise JsonException with fixed messages, for example
///   "Can't assign null to an instance of type int", "Type int can't act as an array",
///   "Can't assign value 'x' (type string) to type int", "Can't parse enum value 'X' (type E)",
///   "Max allowed object depth reached while trying to export from type List<int>",
///   "The type T doesn't have the property 'p'" (only when the reader does not skip members),
///   "Invalid token : Null" (ReadObjectTo),
/// or the reader's message for malformed text, with its line and column.
class JsonMapper {
  public:
    /// Compact JSON text of `value`, written on the one shared writer.
    template <class T>
    [[nodiscard]] static std::string ToJson(const T& value) {
        Detail::StaticWriter shared;
        Detail::WriteValue(value, shared.writer(), 0, JsonEnumOption());
        return shared.writer().Text();
    }
    /// Writes `value` into a caller's writer.
    template <class T>
    static void ToJson(const T& value, JsonWriter& writer) {
        Detail::WriteValue(value, writer, 0, JsonEnumOption());
    }

    /// Reads the one value of `json` as a T; a record comes back as std::shared_ptr<T> (nullptr
    /// for null). Text after the value is an error; so is a text without a value, unless T can
    /// be null.
    template <class T>
    [[nodiscard]] static ObjectOf<T> ToObject(std::string_view json) {
        JsonReader reader(json);
        return ReadDocument<T>(reader);
    }
    template <class T>
    [[nodiscard]] static ObjectOf<T> ToObject(std::istream& json) {
        JsonReader reader(json);
        return ReadDocument<T>(reader);
    }
    /// Reads the next value of `reader` as a T; the reader may hold more values.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
// g++ 12 takes the payload of an empty std::optional<int> result as read uninitialised.
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
    template <class T>
    [[nodiscard]] static ObjectOf<T> ToObject(JsonReader& reader) {
        if (!reader.Read()) {
            if constexpr (!IsSharedPtr<ObjectOf<T>>::value && !IsOptional<ObjectOf<T>>::value) {
                Detail::ThrowNoValue(Detail::TypeName<T>());
            }
            return ObjectOf<T>();
        }
        ObjectOf<T> value{};
        Detail::ReadValue(value, reader, JsonEnumOption());
        return value;
    }
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

    /// Reads any JSON text into the generic tree.
    [[nodiscard]] static JsonData ToObject(std::string_view json) {
        return ToObject<JsonData>(json);
    }
    [[nodiscard]] static JsonData ToObject(std::istream& json) {
        return ToObject<JsonData>(json);
    }
    [[nodiscard]] static JsonData ToObject(JsonReader& reader) {
        return ToObject<JsonData>(reader);
    }

    /// Fills the members of an existing record (or adds the entries of an existing dictionary)
    /// from a JSON object. Returns &instance, or nullptr when the text holds no value; any other
    /// first token is the error "Invalid token : " with the token's name.
    template <class T>
    static T* ReadObjectTo(std::string_view json, T& instance) {
        JsonReader reader(json);
        return ReadObjectTo(reader, instance);
    }
    template <class T>
    static T* ReadObjectTo(std::istream& json, T& instance) {
        JsonReader reader(json);
        return ReadObjectTo(reader, instance);
    }
    template <class T>
    static T* ReadObjectTo(JsonReader& reader, T& instance) {
        static_assert(Record<T> || IsOrderedMap<T>::value,
                      "ReadObjectTo fills records and dictionaries");
        if (!reader.Read())
            return nullptr;
        if (reader.Token() != JsonToken::ObjectStart)
            Detail::ThrowInvalidToken(TokenName(reader.Token()));
        if constexpr (Record<T>) {
            Detail::ReadMembers(instance, reader, JsonEnumOption());
        } else {
            Detail::ReadEntries(instance, reader, JsonEnumOption());
        }
        return &instance;
    }

    /// Writes every T (records, enumerations, DateTime, char, the small and unsigned integers)
    /// with `exporter` instead; strings, bool, int, long, float, double, lists and dictionaries
    /// are always written by the mapper.
    template <class T>
    static void RegisterExporter(ExporterFunc<T> exporter) {
        Detail::CustomTables::SetExporter(
            typeid(T), std::make_shared<const ExporterFunc<T>>(std::move(exporter)));
    }
    /// Reads a JSON value of type TJson (int, std::int64_t, std::uint64_t, double, std::string,
    /// bool) into a TValue with `importer`, where the value is not a TValue already.
    template <class TJson, class TValue>
    static void RegisterImporter(ImporterFunc<TJson, TValue> importer) {
        Detail::CustomTables::SetImporter(
            typeid(TJson), typeid(TValue),
            std::make_shared<const ImporterFunc<TJson, TValue>>(std::move(importer)));
    }
    static void UnregisterExporters() {
        Detail::CustomTables::ClearExporters();
    }
    static void UnregisterImporters() {
        Detail::CustomTables::ClearImporters();
    }

    /// The enum form of values whose member sets none: UseToString unless changed.
    [[nodiscard]] static JsonEnumOptions JsonEnumOption();
    static void SetJsonEnumOption(JsonEnumOptions option);

  private:
    template <class T>
    static ObjectOf<T> ReadDocument(JsonReader& reader) {
        ObjectOf<T> value = ToObject<T>(reader);
        if (reader.Read())
            Detail::ThrowTrailingText(reader);
        return value;
    }
};

}  // namespace Halcyon::Json
