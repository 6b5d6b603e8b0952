/*
 * Gives each mappable C++ type the name that error messages show, chosen at compile time and
 * stored on first use. TypeName holds the stored string and MakeTypeName builds it, calling
 * TypeName again for the parts of lists, dictionaries, pointers and optionals. Records and
 * enumerations end that recursion with the name from their own table.
 */
#pragma once

#include <string>

#include "engine/core/date_time.hpp"
#include "json/dynamic.hpp"
#include "json/enum_table.hpp"
#include "json/json_data.hpp"
#include "json/type_traits.hpp"

namespace Halcyon::Json::Detail {

template <class T>
std::string MakeTypeName() {
    if constexpr (std::is_same_v<T, bool>) {
        return "bool";
    } else if constexpr (std::is_same_v<T, char>) {
        return "char";
    } else if constexpr (IsPlainInteger<T>) {
        // Indexed by size in bytes minus one: a signed 4-byte type takes entry 3, int, and an
        // unsigned 8-byte one entry 7, ulong. The blanks keep the positions aligned.
        constexpr const char* kSigned[] = {"sbyte", "short", "", "int", "", "", "", "long"};
        constexpr const char* kUnsigned[] = {"byte", "ushort", "", "uint", "", "", "", "ulong"};
        return std::is_signed_v<T> ? kSigned[sizeof(T) - 1] : kUnsigned[sizeof(T) - 1];
    } else if constexpr (std::is_same_v<T, float>) {
        return "float";
    } else if constexpr (std::is_same_v<T, double>) {
        return "double";
    } else if constexpr (std::is_same_v<T, std::string>) {
        return "string";
    } else if constexpr (std::is_same_v<T, engine::DateTime>) {
        return "DateTime";
    } else if constexpr (std::is_same_v<T, JsonData>) {
        return "JsonData";
    } else if constexpr (std::is_same_v<T, Dynamic> || std::is_same_v<T, std::nullptr_t>) {
        return "object";
    } else if constexpr (std::is_same_v<T, TypeRef>) {
        return "Type";
    } else if constexpr (MappedEnum<T>) {
        return EnumTableOf<T>().TypeName();
    } else if constexpr (Record<T>) {
        return std::string(T::JsonTypeOptions.name);
    } else if constexpr (IsVector<T>::value) {
        return "List<" + TypeName<typename T::value_type>() + ">";
    } else if constexpr (IsOrderedMap<T>::value) {
        return "Dictionary<" + TypeName<typename T::key_type>() + "," +
               TypeName<typename T::mapped_type>() + ">";
    } else if constexpr (IsSharedPtr<T>::value) {
        // A shared pointer adds no mark of its own, so a message names just the type it points to.
        return TypeName<typename T::element_type>();
    } else if constexpr (IsOptional<T>::value) {
        return TypeName<typename T::value_type>() + "?";
    } else {
        // The condition depends on T, so it fails only when this branch is instantiated, not
        // whenever the header is included.
        static_assert(sizeof(T) == 0,
                      "not a mappable type: give records a JSON_TYPE and enumerations a JSON_ENUM");
    }
}

/// The name of T in the mapper's messages: int, string, List<Currency>,
/// Dictionary<UpgradeType,int>.
template <class T>
const std::string& TypeName() {
    // Callers may keep the reference, since the string lives for the run.
    static const std::string name = MakeTypeName<T>();
    return name;
}

}  // namespace Halcyon::Json::Detail
