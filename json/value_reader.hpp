/*
 * Reads JSON values into C++ objects, with the target type choosing the rules at compile time and
 * the current token choosing the path at run time. ReadValue is the entry: it unwraps shared
 * pointers and optionals, then hands the token to ReadNull, ReadObject, ReadArray or ReadScalar.
 * Objects and arrays come back to ReadValue for each mapped member, entry or element. The reader's
 * position is the shared state: ReadValue expects the value's first token to be read already, so
 * the loops call Read before it. Mismatches are raised through the Throw functions, which can
 * leave a target partly filled.
 */
#pragma once

#include <charconv>
#include <string>
#include <string_view>

#include "engine/core/date_time.hpp"
#include "json/conversions.hpp"
#include "json/custom_tables.hpp"
#include "json/dynamic.hpp"
#include "json/enum_alias.hpp"
#include "json/errors.hpp"
#include "json/json_data.hpp"
#include "json/json_reader.hpp"
#include "json/member_table.hpp"
#include "json/type_name.hpp"

namespace Halcyon::Json::Detail {

/// Fills `value`'s members from the object whose start the reader has just read, until its end.
/// Unknown members are skipped, or an error when the reader does not skip them.
template <Record T>
void ReadMembers(T& value, JsonReader& reader, JsonEnumOptions option) {
    const ImportMap& members = ImportMapOf<T>();
    // Carries the search position between members. With members A, B, C and the input B, C, B is
    // found by the index and sets next to 2, so C matches at once.
    std::size_t next = 0;
    while (reader.Read() && reader.Token() == JsonToken::PropertyName) {
        const PropertyMetadata* member = members.Find(reader.StringValue(), next);
        // Checked while the reader is still on the name, so the message can quote it.
        if (member == nullptr && !reader.skipNonMembers) {
            ThrowMissingProperty(TypeName<T>(), reader.StringValue());
        }
        // Moves from the name to the first token of the value, where both SkipValue and the
        // member's read function start.
        reader.Read();
        if (member == nullptr) {
            reader.SkipValue();
        } else {
            // A member's own enum option wins over the one passed down. A name that occurs twice
            // is simply read again into the same member.
            member->Read(&value, reader, member->EnumOption.value_or(option));
        }
    }
}

/// A dictionary key from its member name.
template <class K>
K ParseKey(std::string_view name, JsonEnumOptions option) {
    if constexpr (std::is_same_v<K, std::string>) {
        return K(name);
    } else if constexpr (MappedEnum<K>) {
        // The option selects one parser, with no fallback to the other: under UseAlias an enum's
        // plain name is not looked up separately.
        const auto key = option == JsonEnumOptions::UseAlias
                             ? JsonEnumAliasAttribute::Parse<K>(name)
                             : EnumTableOf<K>().Parse(name);
        if (!key)
            ThrowCantParseEnum(name, TypeName<K>());
        return *key;
    } else {
        K key{};
        const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), key);
        // The whole name must be a number within K's range. For "12a" from_chars succeeds but
        // stops before the a, so the comparison of `end` rejects it.
        if (name.empty() || error != std::errc() || end != name.data() + name.size()) {
            ThrowCantAssignValue(name, "string", TypeName<K>());
        }
        return key;
    }
}

/// Adds the members of the object whose start the reader has just read to `map`. A member named
/// Count is the dictionary's own read-only property: read as an int and dropped.
template <class Map>
void ReadEntries(Map& map, JsonReader& reader, JsonEnumOptions option) {
    using K = typename Map::key_type;
    while (reader.Read() && reader.Token() == JsonToken::PropertyName) {
        // Tested before ParseKey, which would otherwise reject Count as an integer key or take it
        // as an ordinary string key.
        if (reader.StringValue() == "Count") {
            reader.Read();
            int dropped = 0;
            ReadValue(dropped, reader, option);
            continue;
        }
        // The key is built before the next Read, which moves the reader on from the name to the
        // value.
        K key = ParseKey<K>(reader.StringValue(), option);
        // Unlike a repeated record member, a repeated key is an error. Keys are compared after
        // parsing, so for integers "1" and "01" are the same key.
        if (map.Contains(key))
            ThrowDuplicateKey(reader.StringValue());
        reader.Read();
        // Add gives a reference to the new entry, and the value is read straight into it.
        ReadValue(map.Add(std::move(key)), reader, option);
    }
}

// Decides what null means for a type held directly. Numbers, booleans, enumerations, dates and
// records have no null form here and raise an error; they accept null only inside a shared pointer
// or an optional.
template <class T>
void ReadNull(T& value) {
    if constexpr (IsSharedPtr<T>::value || IsOptional<T>::value) {
        value.reset();
    } else if constexpr (std::is_same_v<T, JsonData> || std::is_same_v<T, Dynamic> ||
                         std::is_same_v<T, TypeRef> || std::is_same_v<T, std::string> ||
                         IsVector<T>::value || IsOrderedMap<T>::value) {
        value = T();  // strings, lists and dictionaries cannot be null: null reads as empty
    } else {
        ThrowCantAssignNull(TypeName<T>());
    }
}

template <class T>
void ReadObject(T& value, JsonReader& reader, JsonEnumOptions option) {
    if constexpr (Record<T>) {
        // Resets first, so members absent from the JSON end up with their defaults and not with
        // values from an earlier read.
        value = T();
        ReadMembers(value, reader, option);
    } else if constexpr (IsOrderedMap<T>::value) {
        // ReadEntries only adds, so old entries must go first or they would count as duplicate
        // keys.
        value.Clear();
        ReadEntries(value, reader, option);
    } else if constexpr (std::is_same_v<T, JsonData>) {
        value = JsonData::ReadFrom(reader);
    } else if constexpr (std::is_same_v<T, Dynamic>) {
        // No type is known at this point, so the object is kept as generic JsonData inside the
        // Dynamic.
        value = Dynamic::Of(JsonData::ReadFrom(reader));
    } else {
        ThrowCantActAsObject(TypeName<T>());
    }
}

template <class T>
void ReadArray(T& value, JsonReader& reader, JsonEnumOptions option) {
    if constexpr (IsVector<T>::value) {
        value.clear();
        while (reader.Read() && reader.Token() != JsonToken::ArrayEnd) {
            // std::vector<bool> packs its elements and hands out proxies, which cannot bind to the
            // bool& that ReadValue takes, hence the local variable.
            if constexpr (std::is_same_v<typename T::value_type, bool>) {
                bool element = false;
                ReadValue(element, reader, option);
                value.push_back(element);
            } else {
                // The result is ignored, so an unknown alias still takes its place in the list: as
                // E{} for a plain enumeration, as an empty value for an optional one.
                ReadValue(value.emplace_back(), reader, option);
            }
        }
    } else if constexpr (std::is_same_v<T, JsonData>) {
        value = JsonData::ReadFrom(reader);
    } else if constexpr (std::is_same_v<T, Dynamic>) {
        value = Dynamic::Of(JsonData::ReadFrom(reader));
    } else {
        ThrowCantActAsArray(TypeName<T>());
    }
}

// Accepts a name, an alias or an integer. False is returned only for an unknown alias; other
// failures raise an error.
template <MappedEnum E>
bool ReadEnum(E& value, JsonReader& reader, JsonEnumOptions option) {
    using Underlying = std::underlying_type_t<E>;
    switch (reader.Token()) {
        case JsonToken::String:
            if (option == JsonEnumOptions::UseAlias) {
                const auto parsed = JsonEnumAliasAttribute::Parse<E>(reader.StringValue());
                value = parsed.value_or(E{});  // an unknown alias stores no value
                return parsed.has_value();
            } else if (const auto parsed = EnumTableOf<E>().Parse(reader.StringValue())) {
                value = *parsed;
                return true;
            }
            break;
        case JsonToken::Int:
        case JsonToken::Long:
            // Tests only the range of the underlying type, not whether a member has that value:
            // 300 fails for an 8-bit enumeration, while an undeclared 7 is stored.
            if (std::in_range<Underlying>(reader.LongValue())) {
                value = static_cast<E>(reader.LongValue());
                return true;
            }
            break;
        case JsonToken::ULong:
            if (std::in_range<Underlying>(reader.ULongValue())) {
                value = static_cast<E>(reader.ULongValue());
                return true;
            }
            break;
        default:
            break;
    }
    ThrowCantParseEnum(reader.ValueText(), TypeName<E>());
}

/// A custom importer's result for the current scalar, of JSON type Stored; false when none.
template <class Stored, class T, class TJson>
bool ImportCustom(T& value, const TJson& input) {
    // The lookup uses the exact pair of JSON type and target type, so an importer registered for
    // int is not found for a number that arrives as a 64-bit integer.
    if (const auto importer = CustomTables::FindImporter<Stored, T>()) {
        value = (*importer)(Stored(input));
        return true;
    }
    return false;
}

/// The base importers of a scalar of JSON type TJson; false when none applies.
template <class TJson, class T>
bool ImportBase(T& value, const TJson& input) {
    // The pairs are resolved at compile time, and int to int is left out because ReadScalarAs has
    // already taken it.
    if constexpr (std::is_same_v<TJson, int> && (IsPlainInteger<T> && !std::is_same_v<T, int>)) {
        value = CheckedInteger<T>(input);
    } else if constexpr (std::is_same_v<TJson, int> && std::is_floating_point_v<T>) {
        value = static_cast<T>(input);
    } else if constexpr (std::is_same_v<TJson, double> && std::is_same_v<T, float>) {
        value = NarrowToFloat(input);
    } else if constexpr (std::is_same_v<TJson, std::int64_t> &&
                         (std::is_same_v<T, std::uint32_t> || IsULongLike<T>)) {
        // Tokens are sized by signed ranges first: 3000000000 exceeds int and arrives as a 64-bit
        // integer although it fits std::uint32_t, and an unsigned 64-bit target gets 5000000000
        // the same way.
        value = CheckedInteger<T>(input);
    } else if constexpr (std::is_same_v<TJson, std::string_view> && std::is_same_v<T, char>) {
        value = ParseChar(input);
    } else if constexpr (std::is_same_v<TJson, std::string_view> &&
                         std::is_same_v<T, engine::DateTime>) {
        value = ParseDateTime(input);
    } else if constexpr (std::is_same_v<TJson, std::int64_t> &&
                         std::is_same_v<T, engine::DateTime>) {
        value = DateTimeFromUnixMilliseconds(input);
    } else {
        return false;
    }
    return true;
}

/// The rules for a scalar of JSON type TJson in order: taken unchanged by its own type, a custom
/// importer, a base importer, an enumeration, an implicit conversion.
template <class TJson, class T>
bool ReadScalarAs(T& value, JsonReader& reader, JsonEnumOptions option, const TJson& input) {
    using Stored = std::conditional_t<std::is_same_v<TJson, std::string_view>, std::string, TJson>;
    // The last two conditions compare by size and sign because long and long long can both be 64
    // bits wide yet are distinct types. Targets taken here never reach a custom importer.
    if constexpr (std::is_same_v<T, Stored> ||
                  (std::is_same_v<Stored, std::int64_t> && IsLongLike<T>) ||
                  (std::is_same_v<Stored, std::uint64_t> && IsULongLike<T>)) {
        value = T(input);
        return true;
    } else if constexpr (std::is_same_v<T, JsonData>) {
        value = JsonData(Stored(input));
        return true;
    } else if constexpr (std::is_same_v<T, Dynamic>) {
        value = Dynamic::Of(JsonData(Stored(input)));
        return true;
    } else if constexpr (std::is_same_v<T, TypeRef> && std::is_same_v<Stored, std::string>) {
        value = nullptr;  // type names are written for information and not resolved back
        return true;
    } else {
        // The order matters: a custom importer can replace a built-in conversion, and it also
        // comes before the parsing of enumerations.
        if (ImportCustom<Stored>(value, input) || ImportBase<TJson>(value, input))
            return true;
        if constexpr (MappedEnum<T>) {
            // ReadEnum looks at the reader's token again and does not use `input`.
            return ReadEnum(value, reader, option);
        } else if constexpr (std::is_class_v<T> && std::is_convertible_v<Stored, T>) {
            // Limited to class types, so that built-in conversions such as double to int are not
            // applied silently.
            value = T(Stored(input));
            return true;
        }
        ThrowCantAssignValue(reader.ValueText(), JsonValueTypeName(reader.Token()), TypeName<T>());
    }
}

template <class T>
bool ReadScalar(T& value, JsonReader& reader, JsonEnumOptions option) {
    // The token, not the target, fixes the JSON type. For a 64-bit field, 7 arrives as int and
    // goes through ImportBase, while 5000000000 arrives as std::int64_t and is stored directly.
    switch (reader.Token()) {
        case JsonToken::Int:
            return ReadScalarAs<int>(value, reader, option, reader.IntValue());
        case JsonToken::Long:
            return ReadScalarAs<std::int64_t>(value, reader, option, reader.LongValue());
        case JsonToken::ULong:
            return ReadScalarAs<std::uint64_t>(value, reader, option, reader.ULongValue());
        case JsonToken::Double:
            return ReadScalarAs<double>(value, reader, option, reader.DoubleValue());
        case JsonToken::Boolean:
            return ReadScalarAs<bool>(value, reader, option, reader.BoolValue());
        // Strings land here; ReadValue has already handled null and the starts of objects and
        // arrays.
        default:
            return ReadScalarAs<std::string_view>(value, reader, option, reader.StringValue());
    }
}

/// Reads the value whose first token the reader has just read into `value`, as the mapper's rules
/// give its type; `option` is the enum form in effect. References and optional values are read as
/// the type they hold, and may be null.
template <class T>
bool ReadValue(T& value, JsonReader& reader, JsonEnumOptions option) {
    if constexpr (IsSharedPtr<T>::value || IsOptional<T>::value) {
        if (reader.Token() == JsonToken::Null) {
            value.reset();
            return true;
        }
        bool stored = true;
        if constexpr (IsSharedPtr<T>::value) {
            using Inner = typename T::element_type;
            // Reads into a new object, so other holders of the old one see no change, and the
            // pointer keeps its old target if reading throws.
            auto fresh = std::make_shared<Inner>();
            if constexpr (Record<Inner>) {
                if (reader.Token() == JsonToken::ObjectStart) {
                    ReadMembers(*fresh, reader, option);  // a new record: no reset needed
                } else {
                    // A record can also come from a scalar, through a custom importer or an
                    // implicit conversion; otherwise this raises the error.
                    stored = ReadValue(*fresh, reader, option);
                }
            } else {
                stored = ReadValue(*fresh, reader, option);
            }
            value = std::move(fresh);
        } else {
            // Unlike the shared pointer, an optional is filled in place, so its former value is
            // gone even if reading throws.
            stored = ReadValue(value.emplace(), reader, option);
        }
        // An unknown alias leaves the pointer or optional empty. That counts as a stored result,
        // so true is returned and an enclosing wrapper keeps it.
        if (!stored)
            value.reset();
        return true;
    } else {
        switch (reader.Token()) {
            case JsonToken::Null:
                ReadNull(value);
                return true;
            case JsonToken::ObjectStart:
                ReadObject(value, reader, option);
                return true;
            case JsonToken::ArrayStart:
                ReadArray(value, reader, option);
                return true;
            default:
                // Only this path can return false, when ReadEnum meets an unknown alias.
                return ReadScalar(value, reader, option);
        }
    }
}

}  // namespace Halcyon::Json::Detail
