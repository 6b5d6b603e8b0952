#pragma once

#include <charconv>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/ordered_map.hpp"

namespace Halcyon::Json {

namespace Detail {
/// Splits the stringified JSON_ENUM list "A, B,\n C" into names; JsonException unless every name
/// is an identifier and there are `count` of them.
std::vector<std::string> SplitMemberNames(std::string_view enumName, std::string_view list,
                                          std::size_t count);
[[noreturn]] void ThrowDuplicateEnumMember(std::string_view enumName, std::string_view member);
}  // namespace Detail

/// The member names of an enumeration, in declaration order: what the mapper writes for a value
/// and parses back. Made by JSON_ENUM; built once on first use.
template <class E>
class EnumTable {
  public:
    using Underlying = std::underlying_type_t<E>;

    EnumTable(std::string_view typeName, std::string_view memberList,
              std::initializer_list<E> values)
        : typeName_(typeName) {
        std::vector<std::string> names =
            Detail::SplitMemberNames(typeName, memberList, values.size());
        std::size_t i = 0;
        for (E value : values) {
            if (!byName_.TryAdd(names[i], value))
                Detail::ThrowDuplicateEnumMember(typeName, names[i]);
            byValue_.TryAdd(static_cast<Underlying>(value),
                            i);  // a repeated number keeps its first name
            members_.emplace_back(value, std::move(names[i]));
            ++i;
        }
    }

    [[nodiscard]] const std::string& TypeName() const { return typeName_; }
    /// (value, member name) in declaration order.
    [[nodiscard]] const std::vector<std::pair<E, std::string>>& Members() const { return members_; }
    /// The member name of `value`, or nullptr for a number that names no member.
    [[nodiscard]] const std::string* NameOf(E value) const {
        const std::size_t* i = byValue_.Find(static_cast<Underlying>(value));
        return i == nullptr ? nullptr : &members_[*i].second;
    }
    /// A member name (case-sensitive), or a decimal number as written for a value without a name.
    [[nodiscard]] std::optional<E> Parse(std::string_view text) const {
        if (const E* value = byName_.Find(text))
            return *value;
        Underlying number{};
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
        if (text.empty() || error != std::errc() || end != text.data() + text.size())
            return std::nullopt;
        return static_cast<E>(number);
    }

  private:
    std::string typeName_;
    std::vector<std::pair<E, std::string>> members_;
    engine::OrderedMap<std::string, E> byName_;
    engine::OrderedMap<Underlying, std::size_t> byValue_;
};

/// An enumeration with a JSON_ENUM table.
template <class E>
concept MappedEnum = std::is_enum_v<E> && requires(E value) {
    JsonEnumTable(value);
};

template <MappedEnum E>
const EnumTable<E>& EnumTableOf() {
    return JsonEnumTable(E{});
}

}  // namespace Halcyon::Json

/// Declares the member names of an enumeration, at namespace scope beside it, listing every member
/// in declaration order: JSON_ENUM(CurrencyType, COIN, DIAMOND)
#define JSON_ENUM(Enum, ...)                                                                     \
    inline const ::Halcyon::Json::EnumTable<Enum>& JsonEnumTable(Enum) {                         \
        using enum Enum;                                                                         \
        static const ::Halcyon::Json::EnumTable<Enum> table(#Enum, #__VA_ARGS__, {__VA_ARGS__}); \
        return table;                                                                            \
    }

/// Declares aliases of enumeration members for JsonEnumOptions::UseAlias, after its JSON_ENUM:
/// JSON_ENUM_ALIASES(Size, {Big, "L"}, {Medium, "M"})
#define JSON_ENUM_ALIASES(Enum, ...)                                              \
    inline std::vector<std::pair<Enum, std::string_view>> JsonEnumAliases(Enum) { \
        using enum Enum;                                                          \
        return {__VA_ARGS__};                                                     \
    }
