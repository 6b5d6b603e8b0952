/*
 * Builds the game's fixed tables once and hands out references into them. The Build functions turn
 * the constant car rows and literal amounts into shared records, which become the members of one
 * Tables object. Get creates that object on its first call, and the accessors read through it, so
 * callers share the same records. GetRandomCarData is the one function here that changes a record,
 * and it works on a clone.
 */
#include "game/static_game_data.hpp"

#include <algorithm>
#include <cassert>

namespace {

// One car as plain constants, which BuildCars turns into a CarData with two decals. `requireCount`
// belongs to `condition`, so the two must be changed together. The ATTENDANCE counts 3 and 5 also
// match the days in `dailyRewards` that give "cybertruck" and "trophytruck"; moving a car to
// another day means editing both tables.
struct CarRow {
    CarType type;
    const char* name;
    CarUnlockCondition condition;
    int requireCount;
    float grade;
    const char* freeDecal;
    const char* winDecal;
    int winDecalCount;
};

// The shop order; only the first car is free.
constexpr CarRow kCars[] = {
    {CarType::BUGGY, "buggy", CarUnlockCondition::FREE, 0, 0.0f, "blue", "red", 5},
    {CarType::BUGGY, "cybertruck", CarUnlockCondition::ATTENDANCE, 3, 0.5f, "white", "red", 7},
    {CarType::BUGGY, "trophytruck", CarUnlockCondition::ATTENDANCE, 5, 0.5f, "black", "red", 7},
    {CarType::BUGGY, "classicbuggy", CarUnlockCondition::SHOP_DIAMOND, 300, 0.0f, "white", "orange",
     5},
    {CarType::RALLY, "hatchback", CarUnlockCondition::SHOP_DIAMOND, 500, 0.0f, "black", "blue", 5},
    {CarType::BUGGY, "buggywing", CarUnlockCondition::SHOP_DIAMOND, 500, 0.0f, "green", "orange",
     5},
    {CarType::RALLY, "bee", CarUnlockCondition::SHOP_DIAMOND, 500, 0.0f, "green", "yellow", 5},
    {CarType::BUGGY, "nemo", CarUnlockCondition::SHOW_AD, 5, 0.5f, "black", "yellow", 7},
    {CarType::RALLY, "retrorally", CarUnlockCondition::SHOW_AD, 5, 0.5f, "white", "orange", 7},
    {CarType::BUGGY, "buggytruck", CarUnlockCondition::SHOP_DIAMOND, 750, 0.5f, "black", "green",
     10},
    {CarType::RALLY, "sixeyes", CarUnlockCondition::SHOP_DIAMOND, 750, 0.5f, "blue", "green", 10},
    {CarType::BUGGY, "wrangler", CarUnlockCondition::SHOP_DIAMOND, 1000, 1.0f, "blue", "safari",
     10},
    {CarType::RALLY, "frog", CarUnlockCondition::SHOP_DIAMOND, 1000, 1.0f, "gray", "yellow", 10},
    {CarType::BUGGY, "monster", CarUnlockCondition::SHOW_AD, 7, 1.0f, "gray", "yellow", 10},
    {CarType::RALLY, "eldorado", CarUnlockCondition::SHOW_AD, 7, 1.0f, "blue", "pink", 10},
    {CarType::RALLY, "policecar", CarUnlockCondition::SHOP_DIAMOND, 1200, 1.0f, "white", "black",
     15},
    {CarType::BUGGY, "nuxcar", CarUnlockCondition::SHOP_DIAMOND, 1200, 1.0f, "default", "black",
     15},
    {CarType::RALLY, "delorean", CarUnlockCondition::SHOP_DIAMOND, 1200, 1.0f, "white", "red", 15},
    {CarType::BUGGY, "bigmonster", CarUnlockCondition::SHOW_AD, 7, 1.0f, "black", "red", 15},
    {CarType::BUGGY, "trailer", CarUnlockCondition::SHOW_AD, 7, 1.0f, "blue", "black", 15},
};

// Keeps the order of kCars, because callers use the position in this list as an index.
CarDataList BuildCars() {
    CarDataList cars;
    for (const CarRow& row : kCars) {
        // The free decal must stay at index 0 and the race-win decal at index 1. For "buggy" that
        // gives "blue" with no requirement, then "red" with a count of 5.
        CarDecalList decals{CarDecalData::Create(row.freeDecal, CarUnlockCondition::FREE, 0, 1),
                            CarDecalData::Create(row.winDecal, CarUnlockCondition::WIN_RACE_COUNT,
                                                 row.winDecalCount, 1)};
        // `decals` is made anew for each row, so it can be moved and no two cars share a decal
        // list.
        cars.push_back(CarData::Create(row.type, row.name, row.grade, row.condition,
                                       row.requireCount, std::move(decals)));
    }
    return cars;
}

// The pool's own expiry is never read, so it is left at its default instead of reading the
// clock while the tables are built.
std::shared_ptr<DailyMission> PoolMission(int missionId, const char* title, DailyMissionType type,
                                          int require, std::shared_ptr<Currency> reward) {
    // The values follow the field order of DailyMission; the closing empty braces are the unused
    // expiry.
    return std::make_shared<DailyMission>(
        DailyMission{missionId, title, type, require, std::move(reward), {}});
}

std::shared_ptr<Currency> Diamonds(int amount) {
    return Currency::Create(CurrencyType::DIAMOND, amount);
}

CurrencyList Coins(std::initializer_list<int> amounts) {
    CurrencyList list;
    for (int amount : amounts)
        list.push_back(Currency::Create(CurrencyType::COIN, amount));
    return list;
}

// One entry for each step, in the order the rounds are raced. Each coin list has eight amounts,
// while the second list is empty before the final and has three diamond amounts in it, as many as
// the places that pass the final. Code reading these lists must not assume that they are equally
// long.
std::vector<std::shared_ptr<RaceReward>> BuildStepRewards() {
    return {RaceReward::Create(RaceStep::QUALIFIER_1_2,
                               Coins({1000, 700, 500, 300, 100, 100, 100, 100}), {}),
            RaceReward::Create(RaceStep::QUALIFIER_2_2,
                               Coins({1000, 700, 500, 300, 100, 100, 100, 100}), {}),
            RaceReward::Create(RaceStep::SEMI_FINAL,
                               Coins({1200, 800, 600, 400, 200, 200, 200, 200}), {}),
            RaceReward::Create(RaceStep::FINAL, Coins({1500, 1200, 1000, 500, 300, 300, 300, 300}),
                               {Diamonds(300), Diamonds(200), Diamonds(100)})};
}

// Every event pays the same, each from its own lists.
std::shared_ptr<Race> MakeRace(int raceId, const char* raceName, const char* logo,
                               const char* stage, std::vector<LightTimeZone> zones) {
    return std::make_shared<Race>(
        Race{raceId, raceName, logo, stage, std::move(zones), BuildStepRewards()});
}

std::vector<std::shared_ptr<Race>> BuildRaces() {
    using enum LightTimeZone;
    // The ids run from 1 to 4 while the positions run from 0 to 3, so an id must not be used as an
    // index; `raceData` searches by id.
    return {
        MakeRace(1, "DR400", "grandprix_dr400", "Stage06",
                 {DESERT_DAY, DESERT_SUNSET, DESERT_NIGHT}),
        MakeRace(2, "IRC", "grandprix_irc", "Stage07", {GRASSLAND_DAY, GRASSLAND_SUNSET}),
        MakeRace(3, "GVT", "grandprix_gvt", "Stage08", {DESERT_DAY, DESERT_SUNSET, DESERT_NIGHT}),
        MakeRace(4, "ORC", "grandprix_orc", "Stage09", {GRASSLAND_DAY, GRASSLAND_SUNSET})};
}

// Prices rise by 75 coins a level: entry 0 is 325, entry 1 is 400 and entry 99 is 325 + 75 * 99 =
// 7750. Taking one kind from level 0 to 100 costs 403,750 coins in all.
CurrencyList BuildUpgradePrices() {
    CurrencyList prices;
    // This count must equal the `maxLevel` of the rows in `upgradeKinds`, or some levels would
    // have no price.
    for (int i = 0; i < 100; ++i)
        prices.push_back(Currency::Create(CurrencyType::COIN, 325 + 75 * i));
    return prices;
}

// Holds all the tables as members with initialisers, so they are filled in the order written here.
// A const Tables fixes the lists but not the records behind the shared pointers, so callers have
// to leave those unchanged themselves.
struct Tables {
    engine::OrderedMap<RaceStep, float> expectedRankRaceStepValueDic{
        {RaceStep::QUALIFIER_1_2, 0.0f},
        {RaceStep::QUALIFIER_2_2, 0.2f},
        {RaceStep::SEMI_FINAL, 0.5f},
        {RaceStep::FINAL, 1.0f}};
    CarDataList carDataList = BuildCars();
    std::vector<std::shared_ptr<Race>> raceDatas = BuildRaces();
    // The requirement of 3 equals the number of missions drawn each day, so a change to that draw
    // needs a change here. The reward is null and must be checked before use.
    std::shared_ptr<DailyMission> allClearMission =
        PoolMission(0, "Mission Clear", DailyMissionType::MISSION_CLEAR, 3, nullptr);
    // The second value is the rate: 65 + 20 + 10 + 5 = 100. Keep that sum when changing a slot. At
    // these rates a spin pays 33.25 diamonds on average.
    std::vector<std::shared_ptr<AllClearDailyMissionReward>> allClearDailyMissionRewardRates{
        std::make_shared<AllClearDailyMissionReward>(AllClearDailyMissionReward{Diamonds(25), 65}),
        std::make_shared<AllClearDailyMissionReward>(AllClearDailyMissionReward{Diamonds(35), 20}),
        std::make_shared<AllClearDailyMissionReward>(AllClearDailyMissionReward{Diamonds(50), 10}),
        std::make_shared<AllClearDailyMissionReward>(AllClearDailyMissionReward{Diamonds(100), 5})};
    // The ids skip 4, so look a mission up by its id and not by its position. The pool must keep
    // at least three entries for the daily draw.
    DailyMissionList dailyMissions{
        PoolMission(1, "Get the 1st Place", DailyMissionType::WIN_RACE, 2, Diamonds(20)),
        PoolMission(2, "Be the Champion", DailyMissionType::FINAL_WIN, 1, Diamonds(35)),
        PoolMission(3, "Use Boost", DailyMissionType::BOOST_PERFECT, 50, Diamonds(15)),
        PoolMission(5, "Beat Other Cars", DailyMissionType::INGAME_RANKUP, 160, Diamonds(10)),
        PoolMission(6, "Crash with Other Cars", DailyMissionType::CRASH_CAR, 35, Diamonds(10))};
    // Each day gives either a currency or a car, never both. On days 3 and 5 the currency is null
    // and the car's name is set; on the other days the name is empty.
    std::vector<std::shared_ptr<DailyReward>> dailyRewards{
        std::make_shared<DailyReward>(DailyReward{1, Diamonds(200), {}}),
        std::make_shared<DailyReward>(
            DailyReward{2, Currency::Create(CurrencyType::COIN, 1000), {}}),
        std::make_shared<DailyReward>(DailyReward{3, nullptr, "cybertruck"}),
        std::make_shared<DailyReward>(DailyReward{4, Diamonds(300), {}}),
        std::make_shared<DailyReward>(DailyReward{5, nullptr, "trophytruck"}),
        std::make_shared<DailyReward>(
            DailyReward{6, Currency::Create(CurrencyType::COIN, 2000), {}}),
        std::make_shared<DailyReward>(DailyReward{7, Diamonds(500), {}})};
    // The entries must not fall. With a total upgrade level of 60, the entries 0, 25 and 50 are
    // reached, so decal levels 1 to 3 can be chosen. The highest entry, 200, is within reach
    // because three kinds of 100 levels add up to 300.
    std::vector<int> carDecalLevelUnlockUpgradeSum{0, 25, 50, 100, 200};
    // Each row gets a price list of its own. Level 100 is the last, so the highest index used for
    // a price is 99, for the step from 99 to 100.
    std::vector<UpgradeKindData> upgradeKinds{
        {UpgradeType::SPEED, "speed", 100, BuildUpgradePrices(), "Top speed {0} km/h"},
        {UpgradeType::TORQUE, "torque", 100, BuildUpgradePrices(), "Torque {0:N0} Nm"},
        {UpgradeType::BOOST, "boost", 100, BuildUpgradePrices(), "Boost +{0} km/h"}};
};

// A static inside a function is built on the first call, and the language makes that safe when
// several threads arrive together. It also avoids depending on the order in which globals of other
// source files are set up. The Build functions must not call Get or an accessor, since that would
// enter this initialisation again while it is running.
const Tables& Get() {
    static const Tables tables;
    return tables;
}

}  // namespace

const engine::OrderedMap<RaceStep, float>& StaticGameData::expectedRankRaceStepValueDic() {
    return Get().expectedRankRaceStepValueDic;
}
const CarDataList& StaticGameData::carDataList() {
    return Get().carDataList;
}
const std::vector<std::shared_ptr<Race>>& StaticGameData::raceDatas() {
    return Get().raceDatas;
}
const std::shared_ptr<DailyMission>& StaticGameData::allClearMission() {
    return Get().allClearMission;
}
const std::vector<std::shared_ptr<AllClearDailyMissionReward>>&
StaticGameData::allClearDailyMissionRewardRates() {
    return Get().allClearDailyMissionRewardRates;
}
const DailyMissionList& StaticGameData::dailyMissions() {
    return Get().dailyMissions;
}
const std::vector<std::shared_ptr<DailyReward>>& StaticGameData::dailyRewards() {
    return Get().dailyRewards;
}
const std::vector<int>& StaticGameData::carDecalLevelUnlockUpgradeSum() {
    return Get().carDecalLevelUnlockUpgradeSum;
}
// Searches the list from the front. Id 2 gives "IRC", while 0 or 5 gives null. The pointer belongs
// to the tables, so the caller must not delete it.
const Race* StaticGameData::raceData(int raceId) {
    const auto& races = Get().raceDatas;
    const auto found = std::find_if(
        races.begin(), races.end(),
        [raceId](const std::shared_ptr<Race>& race) { return race->raceId == raceId; });
    return found == races.end() ? nullptr : found->get();
}
const std::vector<UpgradeKindData>& StaticGameData::upgradeKinds() {
    return Get().upgradeKinds;
}
const UpgradeKindData& StaticGameData::upgradeKind(UpgradeType type) {
    const auto& kinds = Get().upgradeKinds;
    const auto found =
        std::find_if(kinds.begin(), kinds.end(),
                     [type](const UpgradeKindData& kind) { return kind.type == type; });
    // Unlike `raceData`, this has no null result: a new UpgradeType needs its row in Tables before
    // it is passed here.
    assert(found != kinds.end() && "every upgrade type has a row");
    return *found;
}

std::shared_ptr<CarData> StaticGameData::GetRandomCarData() {
    const CarDataList& cars = carDataList();
    // The upper end of Range is exclusive, so 20 cars give an index from 0 to 19. The clone is
    // needed because the lines below write to the car, and the static one is shared with the shop.
    auto car = CarData::Clone(
        *cars[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(cars.size())))]);
    car->selectedDecalIndex = engine::Random::Range(0, static_cast<int>(car->carDecals.size()));
    // The decal index has to be set first, because it decides which decal `selectedDecal` returns.
    // Range(1, 6) gives 1 to 5, matching the five entries of `carDecalLevelUnlockUpgradeSum`,
    // whose limits are not applied here.
    car->selectedDecal()->selectedLevel = engine::Random::Range(1, 6);
    return car;
}

// Conditions without a price icon, such as FREE and ATTENDANCE, fall to the default and give an
// empty view, which the caller has to treat as no sprite. The names are string literals, so the
// returned view stays valid.
std::string_view StaticGameData::GetShopUnlockConditionSpriteName(CarUnlockCondition condition) {
    switch (condition) {
        case CarUnlockCondition::SHOP_COIN:
            return "icon_coin";
        case CarUnlockCondition::SHOP_DIAMOND:
            return "icon_jewel";
        case CarUnlockCondition::SHOW_AD:
            return "icon_ad";
        default:
            return {};
    }
}
