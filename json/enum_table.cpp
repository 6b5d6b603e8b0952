/*
 * Turns the text of a JSON_ENUM member list into separate names and raises the errors for
 * enumerations whose tables cannot be built. A bad list is refused as a whole, since a lost or
 * extra name would pair the later names with the wrong values.
 */
#include "json/enum_table.hpp"

#include "json/enum_alias.hpp"

#include "engine/core/format.hpp"
#include "json/json_exception.hpp"

namespace Halcyon::Json::Detail {
namespace {

// Accepts ASCII letters, digits and underscores, with no digit in front. An entry such as "RED =
// 1" is refused for its spaces and equals sign.
bool IsIdentifier(std::string_view name) {
    auto isStart = [](char c) {
        return c == '_' || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    };
    if (name.empty() || !isStart(name[0]))
        return false;
    for (char c : name) {
        if (!isStart(c) && !(c >= '0' && c <= '9'))
            return false;
    }
    return true;
}

std::string_view Trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos)
        return {};
    // Some other character exists here, so the backward search must succeed: "  RED " has first 2
    // and last 4, giving length 3.
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

}  // namespace

// " RED, GREEN" with count 2 gives "RED" and "GREEN". An empty entry, as in "A,,B", fails the name
// check, while a comma at the very end just ends the loop.
std::vector<std::string> SplitMemberNames(std::string_view enumName, std::string_view list,
                                          std::size_t count) {
    std::vector<std::string> names;
    while (!list.empty()) {
        const std::size_t comma = list.find(',');
        // Without a comma, find gives npos and substr takes the whole rest as the last name.
        const std::string_view name = Trim(list.substr(0, comma));
        if (!IsIdentifier(name)) {
            throw JsonException(
                engine::Format("JSON_ENUM of {0} lists '{1}', which is not a member name",
                               std::string(enumName), std::string(name)));
        }
        names.emplace_back(name);
        list = comma == std::string_view::npos ? std::string_view() : list.substr(comma + 1);
    }
    if (names.size() != count) {
        throw JsonException(engine::Format("JSON_ENUM of {0} lists {1} names for {2} values",
                                           std::string(enumName), names.size(), count));
    }
    return names;
}

void ThrowDuplicateEnumMember(std::string_view enumName, std::string_view member) {
    throw JsonException(engine::Format("JSON_ENUM of {0} lists the member {1} twice",
                                       std::string(enumName), std::string(member)));
}

// Can also arise when one member's alias equals the plain name of another that has no alias.
void ThrowDuplicateAliasText(std::string_view enumName, std::string_view text) {
    throw JsonException(engine::Format("Enum {0} has two members with the alias text '{1}'",
                                       std::string(enumName), std::string(text)));
}

void ThrowDuplicateAliasValue(std::string_view enumName, long long value) {
    throw JsonException(engine::Format("Enum {0} has two members with the value {1}",
                                       std::string(enumName), value));
}

}  // namespace Halcyon::Json::Detail
