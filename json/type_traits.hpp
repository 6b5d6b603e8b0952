#pragma once

#include <concepts>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/ordered_map.hpp"
#include "json/json_attributes.hpp"

namespace Halcyon::Json {

class JsonData;
class JsonReader;
class JsonWriter;
class Dynamic;
struct TypeInfo;
/// A mapped type seen at run time (see Dynamic); nullptr is none.
using TypeRef = const TypeInfo*;

/// A type with a member table (JSON_TYPE).
template <class T>
concept Record = requires {
    { T::JsonTypeOptions } -> std::convertible_to<TypeOptions>;
};

template <class T>
struct IsSharedPtr : std::false_type {};
template <class T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};
template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T>
struct IsOrderedMap : std::false_type {};
template <class K, class V, class H, class E>
struct IsOrderedMap<engine::OrderedMap<K, V, H, E>> : std::true_type {};

/// What ToObject<T> returns: records come back shared, as the game holds them; others as T.
template <class T>
using ObjectOf = std::conditional_t<Record<T>, std::shared_ptr<T>, T>;

namespace Detail {

/// Signed or unsigned integers other than bool and char, by size.
template <class T>
constexpr bool IsPlainInteger =
    std::is_integral_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char>;
template <class T>
constexpr bool IsLongLike = IsPlainInteger<T>&& std::is_signed_v<T> && sizeof(T) == 8;
template <class T>
constexpr bool IsULongLike = IsPlainInteger<T>&& std::is_unsigned_v<T> && sizeof(T) == 8;

// Defined in type_name.hpp, value_writer.hpp and value_reader.hpp; declared here because member
// tables, dynamic values and containers refer to each other.
template <class T>
const std::string& TypeName();
template <class T>
void WriteValue(const T& value, JsonWriter& writer, int depth, JsonEnumOptions option);
/// Reads the value whose first token the reader has just read. False when nothing was stored
/// (an alias that names no member under UseAlias).
template <class T>
bool ReadValue(T& value, JsonReader& reader, JsonEnumOptions option);

}  // namespace Detail
}  // namespace Halcyon::Json
