/*
 * Turns a C++ value into JSON, picking the form from its static type at compile time. WriteValue
 * is the centre: it calls itself for container elements and for what pointers and optionals hold,
 * and passes records to WriteRecord and mapped enumerations to WriteEnum. The writer, the depth
 * and the enum form travel down as arguments, so these functions keep no state between calls.
 */
#pragma once

#include <string>
#include <string_view>

#include "engine/core/date_time.hpp"
#include "json/conversions.hpp"
#include "json/custom_tables.hpp"
#include "json/dynamic.hpp"
#include "json/enum_alias.hpp"
#include "json/errors.hpp"
#include "json/json_data.hpp"
#include "json/json_writer.hpp"
#include "json/member_table.hpp"
#include "json/type_name.hpp"

namespace Halcyon::Json::Detail {

/// Values nested deeper than this are refused when writing.
constexpr int kMaxNestingDepth = 100;

/// The text of a dictionary key: a string as it is, an enumeration's member name, a number.
template <class K>
std::string KeyText(const K& key) {
    if constexpr (std::is_same_v<K, std::string>) {
        return key;
    } else if constexpr (MappedEnum<K>) {
        // A value missing from the table gives null here and falls back to its number, so an
        // unnamed 7 becomes the key "7".
        const std::string* name = EnumTableOf<K>().NameOf(key);
        return name != nullptr ? *name
                               : std::to_string(static_cast<std::underlying_type_t<K>>(key));
    } else {
        static_assert(IsPlainInteger<K>, "dictionary keys are strings, integers or enumerations");
        return std::to_string(key);
    }
}

template <MappedEnum E>
void WriteEnum(E value, JsonWriter& writer, JsonEnumOptions option) {
    using Underlying = std::underlying_type_t<E>;
    switch (option) {
        case JsonEnumOptions::UseUnderlyingType:
            // Signed types of up to four bytes fit an int and wider ones take 64 bits, so -1 stays
            // -1. Unsigned types of any size take the unsigned 64-bit call.
            if constexpr (std::is_signed_v<Underlying> && sizeof(Underlying) <= 4) {
                writer.Write(static_cast<int>(value));
            } else if constexpr (std::is_signed_v<Underlying>) {
                writer.Write(static_cast<std::int64_t>(value));
            } else {
                writer.Write(static_cast<std::uint64_t>(value));
            }
            return;
        case JsonEnumOptions::UseToString:
            // Shares the dictionary key rule, so a value without a name is passed on as the text
            // of its number, not as a number.
            writer.Write(KeyText(value));
            return;
        case JsonEnumOptions::UseAlias:
            // A value without an alias is written as null; it does not fall back to its name or
            // number.
            if (const auto alias = JsonEnumAliasAttribute::ToAlias(value)) {
                writer.Write(*alias);
            } else {
                writer.WriteNull();
            }
            return;
    }
    // Each case above returns, so only an option outside the three enumerators gets here.
    ThrowInvalidEnumOption(static_cast<int>(option));
}

template <Record T>
void WriteRecord(const T& value, JsonWriter& writer, int depth, JsonEnumOptions option) {
    writer.WriteObjectStart();
    for (const PropertyMetadata& member : ExportList<T>()) {
        writer.WriteRawPropertyName(member.quotedName);
        // A member's own enum form replaces the inherited one for that member; without one, the
        // caller's form carries on down.
        member.write(&value, writer, depth + 1, member.EnumOption.value_or(option));
    }
    writer.WriteObjectEnd();
}

/// Writes `value` at nesting `depth` (0 for the document) in the form the mapper's rules give
/// its type; `option` is the enum form in effect.
template <class T>
void WriteValue(const T& value, JsonWriter& writer, int depth, JsonEnumOptions option) {
    if constexpr (std::is_same_v<T, Dynamic>) {
        // Transparent: the value's own type is checked against the depth and named.
        if (value.HasValue()) {
            value.Type()->write(value.Data(), writer, depth, option);
        } else {
            // Going through nullptr keeps the depth check in force: an empty value at depth 101 is
            // refused, not written as null.
            WriteValue(nullptr, writer, depth, option);
        }
    } else if (depth > kMaxNestingDepth) {
        // Depth 100 is still written and 101 is refused, before any test for null. Records that
        // point back to themselves through shared pointers stop here instead of exhausting the
        // stack.
        ThrowMaxDepth(TypeName<T>());
    } else if constexpr (IsSharedPtr<T>::value || IsOptional<T>::value) {
        if (value) {
            // The depth stays the same, since a pointer or optional adds no level to the JSON.
            WriteValue(*value, writer, depth, option);
        } else {
            writer.WriteNull();
        }
    } else if constexpr (std::is_same_v<T, JsonData>) {
        value.WriteTo(writer);
    } else if constexpr (std::is_same_v<T, std::nullptr_t>) {
        // Must be tested before the text branch: up to C++20 nullptr also converts to string_view,
        // which would then be built from a null pointer.
        writer.WriteNull();
    } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
        writer.Write(std::string_view(value));
    } else if constexpr (std::is_same_v<T, double> || std::is_same_v<T, float> ||
                         std::is_same_v<T, bool> || std::is_same_v<T, int>) {
        writer.Write(value);
    } else if constexpr (IsLongLike<T>) {
        writer.Write(static_cast<std::int64_t>(value));
    } else if constexpr (IsVector<T>::value) {
        writer.WriteArrayStart();
        for (const auto& element : value)
            WriteValue(element, writer, depth + 1, option);
        writer.WriteArrayEnd();
    } else if constexpr (IsOrderedMap<T>::value) {
        writer.WriteObjectStart();
        for (const auto& [key, element] : value) {
            writer.WritePropertyName(KeyText(key));
            WriteValue(element, writer, depth + 1, option);
        }
        writer.WriteObjectEnd();
    } else {
        // Looked up at run time, and only for types that no branch above has taken, so strings,
        // ints and vectors never reach an exporter. The exporter receives neither the depth nor
        // the enum form.
        if (const auto exporter = CustomTables::FindExporter<T>()) {
            (*exporter)(value, writer);
        } else if constexpr (std::is_same_v<T, engine::DateTime>) {
            writer.Write(FormatDateTime(value));
        } else if constexpr (std::is_same_v<T, char>) {
            // A char becomes one-character text: 'A' is written as "A", not 65.
            writer.Write(std::string_view(&value, 1));
        } else if constexpr (IsPlainInteger<T> && sizeof(T) < 4) {
            writer.Write(static_cast<int>(value));
        } else if constexpr (IsPlainInteger<T>) {
            // The cast would turn a negative number into a huge one; int and the types IsLongLike
            // accepts are handled above.
            writer.Write(static_cast<std::uint64_t>(value));
        } else if constexpr (MappedEnum<T>) {
            WriteEnum(value, writer, option);
        } else if constexpr (std::is_same_v<T, TypeRef>) {
            if (value != nullptr) {
                writer.Write(value->name());
            } else {
                writer.WriteNull();
            }
        } else if constexpr (Record<T>) {
            WriteRecord(value, writer, depth, option);
        } else {
            // The condition depends on T, so it fails only when this branch is instantiated, not
            // whenever the header is included.
            static_assert(
                sizeof(T) == 0,
                "not a mappable type: give records a JSON_TYPE and enumerations a JSON_ENUM");
        }
    }
}

}  // namespace Halcyon::Json::Detail
