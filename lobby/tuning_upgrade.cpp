/*
 * Holds the rules of the tuning screen without any display: prices and purchases of upgrade
 * levels, ad offers, and which decal levels the total upgrade level opens. The functions keep no
 * state of their own; they read the static tables and the GameManager passed in, and change the
 * game only through PayUpgrade and AdUpgrade. Both purchases check the maximum through
 * BelowMaximum, the paid one by way of NextUpgradePrice.
 */
#include "lobby/tuning_upgrade.hpp"

#include <algorithm>
#include <limits>

#include "game/game_manager.hpp"
#include "game/static_game_data.hpp"

namespace {

// A negative level counts as not upgradable, which also keeps it from becoming a huge index in
// NextUpgradePrice.
bool BelowMaximum(const GameManager& game, UpgradeType type) {
    const int level = game.GetUpgradeLevel(type);
    return level >= 0 && level < MaxUpgradeLevel(type);
}

}  // namespace

// Returns the number of kinds when the type is not listed, so callers must check the row before
// indexing.
std::size_t UpgradeRowOf(UpgradeType type) {
    const auto& kinds = StaticGameData::upgradeKinds();
    const auto found =
        std::find_if(kinds.begin(), kinds.end(),
                     [type](const UpgradeKindData& kind) { return kind.type == type; });
    return static_cast<std::size_t>(found - kinds.begin());
}

int MaxUpgradeLevel(UpgradeType type) {
    return StaticGameData::upgradeKind(type).maxLevel;
}

// The current level is the index of the next price: at level 0 the first entry pays for level 1.
std::shared_ptr<Currency> NextUpgradePrice(const GameManager& game, UpgradeType type) {
    const int level = game.GetUpgradeLevel(type);
    const CurrencyList& prices = StaticGameData::upgradeKind(type).prices;
    if (!BelowMaximum(game, type) || level >= static_cast<int>(prices.size()))
        return nullptr;
    return prices[static_cast<std::size_t>(level)];
}

bool PayUpgrade(GameManager& game, UpgradeType type) {
    const std::shared_ptr<Currency> price = NextUpgradePrice(game, type);
    if (!price || game.LackOfCurrency(*price))
        return false;
    game.BuyUpgrade(type, *price);
    return true;
}

bool AdUpgrade(GameManager& game, UpgradeType type) {
    if (!BelowMaximum(game, type))
        return false;
    game.TakeAdUpgrade(type);
    return true;
}

// Two passes: the first counts prices and finds the cheapest coin price, the second marks each
// kind that has it. Affordable prices take part too: with 200 coins and prices of 100, 100 and
// 300, the 300 triggers the offer and both 100s get it.
std::vector<bool> AdUpgradeOffers(const GameManager& game) {
    const auto& kinds = StaticGameData::upgradeKinds();
    std::vector<bool> offers(kinds.size(), false);
    int diamondPrices = 0;
    int unaffordableCoinPrices = 0;
    int cheapest = std::numeric_limits<int>::max();
    for (const UpgradeKindData& kind : kinds) {
        const std::shared_ptr<Currency> price = NextUpgradePrice(game, kind.type);
        if (!price)
            continue;
        if (price->type == CurrencyType::DIAMOND) {
            ++diamondPrices;
            // Diamond prices must not reach the minimum below, which compares coin amounts only.
            continue;
        }
        if (game.LackOfCurrency(*price))
            ++unaffordableCoinPrices;
        cheapest = std::min(cheapest, price->amount);
    }
    if (diamondPrices > 1 || unaffordableCoinPrices == 0 || !game.user->adUpgradePossible)
        return offers;
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        const std::shared_ptr<Currency> price = NextUpgradePrice(game, kinds[i].type);
        offers[i] = price && price->type == CurrencyType::COIN && price->amount == cheapest;
    }
    return offers;
}

// Looks for the first threshold above the total, so the table must ascend. For thresholds 0, 10,
// 30 and a total of 12, index 2 gives level 3, width 100 and arrow x -50. The floor of 2 keeps the
// width from going negative when even the first threshold is unmet.
DecalLevelGauge DecalGauge(int totalUpgradeLevel) {
    const std::vector<int>& thresholds = StaticGameData::carDecalLevelUnlockUpgradeSum();
    for (std::size_t i = 0; i < thresholds.size(); ++i) {
        if (thresholds[i] > totalUpgradeLevel) {
            const int position = std::max(2, static_cast<int>(i) + 1);
            const int width = (position - 2) * 100;
            return {width, true, static_cast<float>(width - 150), position};
        }
    }
    return {400, false, 0.0f, 0};
}

bool DecalLevelOpen(int level, int totalUpgradeLevel) {
    const std::vector<int>& thresholds = StaticGameData::carDecalLevelUnlockUpgradeSum();
    const int index = level - 1;
    return index >= 0 && index < static_cast<int>(thresholds.size()) &&
           totalUpgradeLevel >= thresholds[static_cast<std::size_t>(index)];
}

int DecalLevelJustOpened(int totalUpgradeLevel) {
    const std::vector<int>& thresholds = StaticGameData::carDecalLevelUnlockUpgradeSum();
    // Starts at the second threshold, so level 1 is never reported as newly opened.
    for (std::size_t i = 1; i < thresholds.size(); ++i) {
        if (thresholds[i] == totalUpgradeLevel)
            return static_cast<int>(i) + 1;
    }
    return 0;
}

CarStepRedDots CarStepDots(const CarDataList& ownedCars, int selectedIndex,
                           const std::vector<std::string>& newDecalKeys) {
    static constexpr std::string_view kPrefix = "unlock_car_decal_";
    const int count = static_cast<int>(ownedCars.size());
    CarStepRedDots dots;
    for (const std::string& key : newDecalKeys) {
        std::string_view rest = key;
        if (rest.starts_with(kPrefix))
            rest.remove_prefix(kPrefix.size());
        // The car name ends at the first underscore after the prefix; without one, the whole rest
        // is the name.
        const std::string_view name = rest.substr(0, rest.find('_'));
        for (int i = 0; i < count; ++i) {
            if (i == selectedIndex || ownedCars[static_cast<std::size_t>(i)]->name != name)
                continue;
            // Steps round the list in each direction; adding count keeps the dividend from going
            // negative. With 5 cars, car 0 selected and the key on car 4, backward is 1 and
            // forward 4, so the previous arrow lights up.
            const int backward = (selectedIndex - i + count) % count;
            const int forward = (i - selectedIndex + count) % count;
            (backward < forward ? dots.prev : dots.next) = true;
        }
    }
    return dots;
}
