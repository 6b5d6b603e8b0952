#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/core/ordered_map.hpp"

namespace Halcyon::Json {

class JsonReader;
class JsonWriter;

/// The kind of value a JsonData holds; None is JSON null.
enum class JsonType : std::uint8_t {
    None,
    Object,
    Array,
    String,
    Int,
    Long,
    ULong,
    Double,
    Boolean
};

/// A generic JSON value: null, a boolean, a number, a string, an array or an object whose members
/// keep their order. Reads any JSON text (JsonMapper::ToObject without a type) and writes itself
/// back unchanged. Copies are deep. Accessing a value of another kind raises JsonException.
class JsonData {
  public:
    using Members = engine::OrderedMap<std::string, JsonData>;
    using Elements = std::vector<JsonData>;

    JsonData() = default;  ///< null
    JsonData(bool value) : value_(value) {}
    JsonData(int value) : value_(value) {}
    JsonData(std::int64_t value) : value_(value) {}
    JsonData(std::uint64_t value) : value_(value) {}
    JsonData(double value) : value_(value) {}
    JsonData(std::string value) : value_(std::move(value)) {}
    JsonData(const char* value) : value_(std::string(value)) {}
    JsonData(const JsonData& other);
    JsonData(JsonData&&) noexcept = default;
    JsonData& operator=(const JsonData& other);
    JsonData& operator=(JsonData&&) noexcept = default;
    ~JsonData();

    [[nodiscard]] static JsonData Object();
    [[nodiscard]] static JsonData Array();

    [[nodiscard]] JsonType GetJsonType() const { return static_cast<JsonType>(value_.index()); }
    [[nodiscard]] bool IsNull() const { return GetJsonType() == JsonType::None; }
    [[nodiscard]] bool IsObject() const { return GetJsonType() == JsonType::Object; }
    [[nodiscard]] bool IsArray() const { return GetJsonType() == JsonType::Array; }

    [[nodiscard]] bool GetBoolean() const;
    [[nodiscard]] int GetInt() const;
    [[nodiscard]] std::int64_t GetLong() const;  ///< also of an Int
    [[nodiscard]] std::uint64_t GetULong() const;
    [[nodiscard]] double GetDouble() const;
    [[nodiscard]] const std::string& GetString() const;

    /// Members of an object, elements of an array; 0 for other kinds.
    [[nodiscard]] std::size_t Count() const;
    /// The object's members; a null value becomes an empty object first.
    [[nodiscard]] Members& GetMembers();
    [[nodiscard]] const Members& GetMembers() const;
    /// The array's elements; a null value becomes an empty array first.
    [[nodiscard]] Elements& GetElements();
    [[nodiscard]] const Elements& GetElements() const;

    /// The member `name`, added as null when missing (a null value becomes an object first).
    JsonData& operator[](std::string_view name);
    /// The member `name`, or nullptr.
    [[nodiscard]] const JsonData* Find(std::string_view name) const;
    /// Appends to an array (a null value becomes an array first).
    JsonData& Add(JsonData element);

    /// Compact JSON text of this value.
    [[nodiscard]] std::string ToJson() const;
    void WriteTo(JsonWriter& writer) const;
    /// Reads the value whose first token `reader` has just read; a repeated member name keeps the
    /// later value in the earlier place.
    [[nodiscard]] static JsonData ReadFrom(JsonReader& reader);

    friend bool operator==(const JsonData& a, const JsonData& b);

  private:
    // The alternatives follow JsonType's order.
    using Value = std::variant<std::monostate, std::unique_ptr<Members>, std::unique_ptr<Elements>,
                               std::string, int, std::int64_t, std::uint64_t, double, bool>;
    template <class T>
    const T& As(std::string_view wanted) const;

    Value value_;
};

}  // namespace Halcyon::Json
