#pragma once

#include <memory>
#include <string_view>

#include "game/game_enums.hpp"
#include "json/json_type.hpp"

/// An amount of one currency: a price, a reward or a balance change.
struct Currency {
    CurrencyType type = CurrencyType::COIN;
    int amount = 0;  ///< positive in every table

    [[nodiscard]] static std::shared_ptr<Currency> Create(CurrencyType type, int amount);
    /// "icon_coin" for COIN, "icon_jewel" for DIAMOND, empty for any other value.
    [[nodiscard]] static std::string_view GetCurrencyIconSpriteName(CurrencyType type);

    JSON_TYPE(Currency) {
        JSON_FIELD(type);
        JSON_FIELD(amount);
    }
};
