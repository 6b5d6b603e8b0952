#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/ordered_map.hpp"
#include "json/enum_table.hpp"

namespace Halcyon::Json {

namespace Detail {
[[noreturn]] void ThrowDuplicateAliasText(std::string_view enumName, std::string_view text);
[[noreturn]] void ThrowDuplicateAliasValue(std::string_view enumName, long long value);
}  // namespace Detail

/// The alias tables of enumerations for JsonEnumOptions::UseAlias. The text of a member is its
/// JSON_ENUM_ALIASES alias, or its member name when it has none. Each enumeration's tables are
/// built once on first use (safely from any thread); two members with the same text or the same
/// number make them unbuildable (JsonException, nothing kept, so every use fails alike).
class JsonEnumAliasAttribute {
  public:
    /// The alias declared for `value`'s member, or nothing.
    template <MappedEnum E>
    [[nodiscard]] static std::optional<std::string_view> GetAlias(E value) {
        if constexpr (requires { JsonEnumAliases(value); }) {
            static const auto aliases = JsonEnumAliases(value);
            for (const auto& [member, alias] : aliases) {
                if (member == value)
                    return alias;
            }
        }
        return std::nullopt;
    }

    /// Text -> value.
    template <MappedEnum E>
    [[nodiscard]] static const engine::OrderedMap<std::string, E>& GetToEnumDictionary() {
        return Tables<E>().toEnum;
    }
    /// Value -> text.
    template <MappedEnum E>
    [[nodiscard]] static const engine::OrderedMap<E, std::string>& GetToAliasDictionary() {
        return Tables<E>().toAlias;
    }

    /// The text of `value`, or nothing for a number that names no member.
    template <MappedEnum E>
    [[nodiscard]] static std::optional<std::string_view> ToAlias(E value) {
        const std::string* text = GetToAliasDictionary<E>().Find(value);
        if (text == nullptr)
            return std::nullopt;
        return *text;
    }
    /// The value whose text is exactly `code` (case-sensitive), or nothing.
    template <MappedEnum E>
    [[nodiscard]] static std::optional<E> Parse(std::string_view code) {
        const E* value = GetToEnumDictionary<E>().Find(code);
        if (value == nullptr)
            return std::nullopt;
        return *value;
    }

  private:
    template <class E>
    struct AliasTables {
        engine::OrderedMap<std::string, E> toEnum;
        engine::OrderedMap<E, std::string> toAlias;
    };

    template <class E>
    static const AliasTables<E>& Tables() {
        static const AliasTables<E> tables = [] {
            const EnumTable<E>& table = EnumTableOf<E>();
            AliasTables<E> built;
            for (const auto& [value, name] : table.Members()) {
                const std::optional<std::string_view> alias = GetAlias(value);
                const std::string text(alias ? *alias : std::string_view(name));
                if (!built.toEnum.TryAdd(text, value)) {
                    Detail::ThrowDuplicateAliasText(table.TypeName(), text);
                }
                if (!built.toAlias.TryAdd(value, text)) {
                    Detail::ThrowDuplicateAliasValue(table.TypeName(),
                                                     static_cast<long long>(value));
                }
            }
            return built;
        }();
        return tables;
    }
};

}  // namespace Halcyon::Json
