#pragma once

#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/ordered_map.hpp"
#include "engine/core/random.hpp"
#include "engine/math/math.hpp"
#include "game/car_data.hpp"
#include "game/daily_mission.hpp"
#include "game/game_enums.hpp"
#include "game/race_records.hpp"

/// One kind of upgrade, the car stat it raises: how far it goes, what each level costs and how
/// the tuning screen shows it. Everything that keeps, sends or shows a level per kind loops
/// over these rows.
struct UpgradeKindData {
    UpgradeType type = UpgradeType::SPEED;
    /// Lower-case name: the tuning screen's icon "icon_<name>", analytics' "upgrade_by_ad_<name>"
    /// and the words of a repaired save.
    const char* name = "";
    int maxLevel = 0;     ///< levels run from 0 to this
    CurrencyList prices;  ///< entry i is the price of raising the level from i to i + 1
    /// The stat at a level as the tuning screen writes it; {0} is the whole number
    /// (`CarStatsController::UpgradedStat`).
    const char* statText = "";
};

/// Every fixed number of the game's economy and content. The tables are built on first access,
/// live until the process ends and are never written afterwards; list order is the display
/// order and the index callers use. Records handed out are the tables' own: shop entries share
/// the static cars' decal records, so change those only through a `CarData::Clone`.
class StaticGameData {
  public:
    /// UI highlight colours, red, green, blue, alpha from 0 to 1.
    static inline const engine::Vector4 customColor_Yellow{1.0f, 0.8156863f, 0.31764707f, 1.0f};
    static inline const engine::Vector4 customColor_Black{0.14901961f, 0.14901961f, 0.14901961f,
                                                          1.0f};
    static inline const engine::Vector4 customColor_White{0.9490196f, 0.9490196f, 0.9490196f, 1.0f};
    static inline const engine::Vector4 customColor_Gray{0.4f, 0.4f, 0.4f, 1.0f};
    static inline const engine::Vector4 customColor_Green{0.5254902f, 0.91764706f, 0.20784314f,
                                                          1.0f};

    /// The step term of the expected-rank formula.
    [[nodiscard]] static const engine::OrderedMap<RaceStep, float>& expectedRankRaceStepValueDic();
    /// The 20 cars, each with a FREE first decal and a WIN_RACE_COUNT second one.
    [[nodiscard]] static const CarDataList& carDataList();
    /// The grand-prix events, by raceId from 1, each with its rounds' rewards (equal but
    /// separate lists).
    [[nodiscard]] static const std::vector<std::shared_ptr<Race>>& raceDatas();
    /// The event of `raceId`; null when there is none.
    [[nodiscard]] static const Race* raceData(int raceId);
    /// The all-clear mission (id 0, require 3, no reward: the roulette pays).
    [[nodiscard]] static const std::shared_ptr<DailyMission>& allClearMission();
    /// The all-clear roulette's four slots; the rates add up to 100.
    [[nodiscard]] static const std::vector<std::shared_ptr<AllClearDailyMissionReward>>&
    allClearDailyMissionRewardRates();
    /// The pool of five missions from which three are drawn each day. Their own expiry is
    /// meaningless; only the daily clones carry one.
    [[nodiscard]] static const DailyMissionList& dailyMissions();
    /// The seven days of the attendance reward.
    [[nodiscard]] static const std::vector<std::shared_ptr<DailyReward>>& dailyRewards();
    /// Decal level L (1 to 5) can be chosen from a total upgrade level of entry L - 1.
    [[nodiscard]] static const std::vector<int>& carDecalLevelUnlockUpgradeSum();
    /// The upgrade kinds in the order the tuning screen shows them (SPEED, TORQUE, BOOST); each
    /// runs to level 100 with 100 coin prices.
    [[nodiscard]] static const std::vector<UpgradeKindData>& upgradeKinds();
    /// The row of `type`.
    [[nodiscard]] static const UpgradeKindData& upgradeKind(UpgradeType type);

    /// A new opponent: a clone of a uniformly drawn static car with a random decal (locked ones
    /// too) at a random level from 1 to 5. Uses the running game's random numbers.
    [[nodiscard]] static std::shared_ptr<CarData> GetRandomCarData();
    /// The price sprite of a shop car: "icon_coin", "icon_jewel", "icon_ad", or empty.
    [[nodiscard]] static std::string_view GetShopUnlockConditionSpriteName(
        CarUnlockCondition condition);

    /// Shuffles `list` in place with the running game's random numbers. Not from the local
    /// clock: a seeded run (autoplay, tests) must deal the same order every time.
    template <class T>
    static void Shuffle(std::vector<T>& list) {
        std::size_t n = list.size();
        while (n > 1) {
            const auto k = static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(n)));
            --n;
            std::swap(list[k], list[n]);
        }
    }
};
