/*
 * Turns mapping errors into exceptions, prepares member names as JSON text, and indexes a record's
 * finished members by name for reading.
 */
#include "json/member_table.hpp"

#include "engine/core/format.hpp"
#include "json/json_exception.hpp"
#include "json/json_writer.hpp"

namespace Halcyon::Json::Detail {

void ThrowDuplicateMember(std::string_view type, std::string_view name) {
    throw JsonException(engine::Format("The type {0} has more than one member named '{1}'",
                                       std::string(type), std::string(name)));
}

void ThrowMissingTypeProperty(std::string_view type, std::string_view property,
                              std::string_view member) {
    throw JsonException(engine::Format(
        "The type {0} has no TypeRef property '{1}' to give the type of its member '{2}'",
        std::string(type), std::string(property), std::string(member)));
}

std::string QuoteName(std::string_view name) {
    std::string quoted;
    AppendQuoted(quoted, name);
    quoted.push_back(':');
    return quoted;
}

// byName_ holds views into the Name strings and members_ refers to the vector itself, so `members`
// must outlive the map and stay unchanged.
ImportMap::ImportMap(const std::vector<PropertyMetadata>& members, std::string_view typeName)
    : members_(members) {
    for (std::size_t i = 0; i < members.size(); ++i) {
        // The names compared are the final JSON ones: C++ members Id and id clash once camel case
        // turns the first into id.
        if (!byName_.TryAdd(std::string_view(members[i].Name), i)) {
            ThrowDuplicateMember(typeName, members[i].Name);
        }
    }
}

}  // namespace Halcyon::Json::Detail
