#pragma once

#include <string_view>
#include <type_traits>

namespace Halcyon::Json {

/// How an enumeration value is written and read.
enum class JsonEnumOptions : int {
    UseUnderlyingType = 0,  ///< its number
    UseToString = 1,        ///< its member name, "DIAMOND" (the default)
    UseAlias = 2,           ///< its JSON_ENUM_ALIASES text, else its member name
};

// The mapping markers, given as options of a member table line (json_type.hpp). Options of one
// member are applied in the order they are written, which decides between JsonProperty with a
// name and JsonCamelCase. Names are string literals.

/// Maps the member even when it is non-public or its kind is not auto-detected; a non-empty
/// `Name` replaces the member's name and switches camel casing off for it.
struct JsonProperty {
    std::string_view Name;
};
/// The member is never mapped, whatever else it carries.
struct JsonIgnore {};
/// On a type (JSON_TYPE option): the first letter of every member name is lower-cased; on a
/// member: the same for that member only.
struct JsonCamelCase {};
/// The member (of type Dynamic) has no fixed type: when read, its type is the value of the same
/// object's TypeRef property `PropertyName` (which must be read before it, and be listed in the
/// table); a null TypeRef reads it as JsonData. Writing uses the value's own type.
struct JsonDynamic {
    std::string_view PropertyName;
};
/// On a type: which members are mapped without JsonProperty. `Field` / `Property` false leave
/// out public fields / properties; `Static` false leaves out static members altogether.
struct JsonAutoDetect {
    bool Field = true;
    bool Property = true;
    bool Static = true;
};
/// The enum form of this member's value and of every value nested in it.
struct JsonEnum {
    JsonEnumOptions Option = JsonEnumOptions::UseToString;
};
/// Marks a member as non-public (C++ cannot tell): it is only mapped with JsonProperty.
struct NonPublic {};

/// The options of a JSON_TYPE, gathered at compile time.
struct TypeOptions {
    std::string_view name;
    bool camelCase = false;
    bool hasAutoDetect = false;
    JsonAutoDetect autoDetect{};
};

template <class... Options>
constexpr TypeOptions MakeTypeOptions(std::string_view name, Options... options) {
    static_assert(
        ((std::is_same_v<Options, JsonCamelCase> || std::is_same_v<Options, JsonAutoDetect>)&&...),
        "a JSON_TYPE takes only JsonCamelCase and JsonAutoDetect");
    TypeOptions result{name};
    auto apply = [&result](auto option) {
        if constexpr (std::is_same_v<decltype(option), JsonCamelCase>) {
            result.camelCase = true;
        } else {
            result.hasAutoDetect = true;
            result.autoDetect = option;
        }
    };
    (apply(options), ...);
    (void)apply;  // unused without options
    return result;
}

}  // namespace Halcyon::Json
