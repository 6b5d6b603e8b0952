#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "game/car_data.hpp"
#include "game/currency.hpp"
#include "game/game_enums.hpp"

class GameManager;

/// The tuning screen's row of `type`: its place among the upgrade kinds.
[[nodiscard]] std::size_t UpgradeRowOf(UpgradeType type);
/// Highest level of an upgrade (100).
[[nodiscard]] int MaxUpgradeLevel(UpgradeType type);
/// The price of the next level, or null at the maximum or past the price list.
[[nodiscard]] std::shared_ptr<Currency> NextUpgradePrice(const GameManager& game, UpgradeType type);

/// Pays for one level and raises it: both reach the save file together. False (nothing
/// changed) at the maximum or when the balance does not cover the price.
bool PayUpgrade(GameManager& game, UpgradeType type);

/// One level for a watched ad: uses up the ad offer until the next finished race, saved with
/// the level. False at the maximum.
bool AdUpgrade(GameManager& game, UpgradeType type);

/// Which upgrades offer an ad instead of their price: only when the player may watch one, at
/// most one next price is in diamonds and some coin price cannot be paid; then the cheapest coin
/// prices (all of them on a tie). One entry per upgrade kind, in the kinds' order.
[[nodiscard]] std::vector<bool> AdUpgradeOffers(const GameManager& game);

/// The level-unlock gauge under the five decal levels for a total upgrade level.
struct DecalLevelGauge {
    int width = 0;        ///< 0 to 400
    bool arrow = false;   ///< the arrow over the next level to unlock shows
    float arrowX = 0.0f;  ///< its local x
    int nextLevel = 0;    ///< the next locked level (2 to 5), 0 when all are open
};
[[nodiscard]] DecalLevelGauge DecalGauge(int totalUpgradeLevel);
/// Whether decal level `level` (1 to 5) is open at `totalUpgradeLevel`.
[[nodiscard]] bool DecalLevelOpen(int level, int totalUpgradeLevel);
/// The decal level whose threshold is exactly `totalUpgradeLevel` (it has just opened), or 0.
[[nodiscard]] int DecalLevelJustOpened(int totalUpgradeLevel);

/// Which car-step arrows call attention: for each active key "unlock_car_decal_<name>_<decal>"
/// of an owned car other than the selected one, the shorter way round to it ("next" on a tie).
struct CarStepRedDots {
    bool next = false;
    bool prev = false;
};
[[nodiscard]] CarStepRedDots CarStepDots(const CarDataList& ownedCars, int selectedIndex,
                                         const std::vector<std::string>& newDecalKeys);
