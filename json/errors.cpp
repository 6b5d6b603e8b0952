/*
 * Fills the mapper's message texts with the type names, values and keys its callers pass, and
 * raises each as a JsonException. The raising functions fix a pattern and an argument order and
 * hand over to one local helper, so they leave by exception. The lookup of a token's value type
 * name is the exception and simply returns text for use in such a message.
 */
#include "json/errors.hpp"

#include <string>

#include "engine/core/format.hpp"
#include "json/json_exception.hpp"
#include "json/json_reader.hpp"

namespace Halcyon::Json::Detail {
namespace {

// The arguments become std::string for engine::Format; a pattern with fewer than three
// placeholders leaves the later ones empty.
[[noreturn]] void Throw(std::string_view pattern, std::string_view a, std::string_view b = {},
                        std::string_view c = {}) {
    throw JsonException(engine::Format(pattern, std::string(a), std::string(b), std::string(c)));
}

}  // namespace

void ThrowMaxDepth(std::string_view type) {
    Throw("Max allowed object depth reached while trying to export from type {0}", type);
}

void ThrowCantAssignNull(std::string_view type) {
    Throw("Can't assign null to an instance of type {0}", type);
}

// Placeholders are numbered in parameter order, so x, string and int give "Can't assign value 'x'
// (type string) to type int".
void ThrowCantAssignValue(std::string_view value, std::string_view jsonType,
                          std::string_view type) {
    Throw("Can't assign value '{0}' (type {1}) to type {2}", value, jsonType, type);
}

void ThrowCantParseEnum(std::string_view value, std::string_view type) {
    Throw("Can't parse enum value '{0}' (type {1})", value, type);
}

void ThrowCantActAsArray(std::string_view type) {
    Throw("Type {0} can't act as an array", type);
}

void ThrowCantActAsObject(std::string_view type) {
    Throw("Type {0} can't act as an object", type);
}

void ThrowMissingProperty(std::string_view type, std::string_view name) {
    Throw("The type {0} doesn't have the property '{1}'", type, name);
}

void ThrowInvalidToken(std::string_view tokenName) {
    Throw("Invalid token : {0}", tokenName);
}

void ThrowDuplicateKey(std::string_view key) {
    Throw("An item with the same key has already been added. Key: {0}", key);
}

void ThrowOutOfRange(std::string_view value, std::string_view type) {
    Throw("Value {0} was either too large or too small for type {1}", value, type);
}

std::string_view JsonValueTypeName(JsonToken token) {
    switch (token) {
        case JsonToken::Int:
            return "int";
        case JsonToken::Long:
            return "long";
        case JsonToken::ULong:
            return "ulong";
        case JsonToken::Double:
            return "double";
        case JsonToken::Boolean:
            return "bool";
        case JsonToken::String:
            return "string";
        // Null and the structural tokens have no scalar type name, so the token's own name is
        // used, such as Null or ArrayStart.
        default:
            return TokenName(token);
    }
}

void ThrowInvalidEnumOption(int option) {
    Throw("Invalid enum option {0}", std::to_string(option));
}

}  // namespace Halcyon::Json::Detail
