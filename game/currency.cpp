/*
 * Builds shared currency records and maps types to icon names; the returned views refer to string
 * literals, so they stay valid.
 */
#include "game/currency.hpp"

std::shared_ptr<Currency> Currency::Create(CurrencyType type, int amount) {
    return std::make_shared<Currency>(Currency{type, amount});
}

std::string_view Currency::GetCurrencyIconSpriteName(CurrencyType type) {
    switch (type) {
        case CurrencyType::COIN:
            return "icon_coin";
        case CurrencyType::DIAMOND:
            return "icon_jewel";
    }
    return {};
}
