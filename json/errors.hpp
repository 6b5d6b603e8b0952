#pragma once

#include <cstdint>
#include <string_view>

namespace Halcyon::Json {
enum class JsonToken : std::uint8_t;
}

namespace Halcyon::Json::Detail {

/// The name of a scalar token's JSON value type in messages: int, long, double, string, bool.
std::string_view JsonValueTypeName(JsonToken token);

// The mapper's fixed failure messages; each raises JsonException.

/// "Max allowed object depth reached while trying to export from type {0}"
[[noreturn]] void ThrowMaxDepth(std::string_view type);
/// "Can't assign null to an instance of type {0}"
[[noreturn]] void ThrowCantAssignNull(std::string_view type);
/// "Can't assign value '{0}' (type {1}) to type {2}"
[[noreturn]] void ThrowCantAssignValue(std::string_view value, std::string_view jsonType,
                                       std::string_view type);
/// "Can't parse enum value '{0}' (type {1})"
[[noreturn]] void ThrowCantParseEnum(std::string_view value, std::string_view type);
/// "Type {0} can't act as an array"
[[noreturn]] void ThrowCantActAsArray(std::string_view type);
/// "Type {0} can't act as an object": an object where a number, string or list is needed.
[[noreturn]] void ThrowCantActAsObject(std::string_view type);
/// "The type {0} doesn't have the property '{1}'"
[[noreturn]] void ThrowMissingProperty(std::string_view type, std::string_view name);
/// "Invalid token : {0}"
[[noreturn]] void ThrowInvalidToken(std::string_view tokenName);
/// A dictionary member whose key is present already.
[[noreturn]] void ThrowDuplicateKey(std::string_view key);
/// A failed primitive conversion: a number outside the target's range.
[[noreturn]] void ThrowOutOfRange(std::string_view value, std::string_view type);
/// An enum option outside JsonEnumOptions.
[[noreturn]] void ThrowInvalidEnumOption(int option);

}  // namespace Halcyon::Json::Detail
