#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "core/always_on_component.hpp"
#include "engine/math/animation_curve.hpp"
#include "game/car_data.hpp"
#include "game/currency.hpp"
#include "game/daily_mission.hpp"
#include "game/game_enums.hpp"
#include "game/race_info.hpp"
#include "game/race_records.hpp"
#include "game/race_status.hpp"
#include "game/user.hpp"

/// The owner of the game's state for the whole run: the player profile, the current grand prix
/// and today's missions. Screens read the state through it and change the profile only through
/// its operations, which save the changed document at once ("user", "race_info",
/// "daily_mission" in the key-value store). Found or created on first use of `instance()`,
/// which loads the saved state; survives scene loads.
///
/// Its operations announce sounds, analytics events, header refreshes and red dots through
/// `GameEventHooks`; a damaged saved document is set aside as `DamagedSaves` describes.
class GameManager final : public AlwaysOnComponent<GameManager> {
  public:
    std::shared_ptr<User> user;          ///< the player profile, saved as "user"
    std::shared_ptr<RaceInfo> raceInfo;  ///< the current grand prix, saved as "race_info"
    DailyMissionList dailyMissions;      ///< today's three missions, saved as "daily_mission"
    /// The current race's phase: a new race at every lobby show, moved on by the race view.
    RaceStatus raceStatus;
    int expectedUserRankNextRace = 3;  ///< target place of the player's next race
    bool autoRestart = false;          ///< the lobby starts the next race by itself
    bool autoLandingBoost = false;     ///< debug: the player's car fires landing boosts itself
    engine::AnimationCurve carChangeTweenCurve;  ///< easing of the garage screens' car changes

    /// Loads "user", "race_info" and "daily_mission" in that order, creating each that is
    /// missing. Also the last step of the data reset.
    void InitializeData();
    /// The game manager's profile when one exists; never creates the manager. The records'
    /// derived values (`CarData::unlock`) read it.
    [[nodiscard]] static const User* CurrentProfile();
    /// A race is running: from the end of its countdown until the lobby shows again (or the
    /// race is left); the cars' drivers do nothing before.
    [[nodiscard]] bool gameStarted() const { return raceStatus.CarsDrive(); }

    // Player profile: currency, cars and upgrades.

    /// Loads "user", or creates, keeps and saves the initial profile.
    void LoadUserData();
    [[nodiscard]] const std::shared_ptr<User>& GetUser() const { return user; }
    /// Writes the whole profile as "user".
    void SaveUser();

    /// True when the type is neither COIN nor DIAMOND or the balance is below the amount.
    [[nodiscard]] bool LackOfCurrency(const Currency& requireCurrency) const;
    /// Spends `currency` when the balance covers it; otherwise changes, plays and logs nothing.
    void DecreaseCurrency(const Currency& currency);
    /// Adds `amount` (negative to spend), plays "se_get_reward" or "se_buy", logs
    /// "earn_currency" or "spend_currency", refreshes the header and saves.
    void IncreaseCurrency(CurrencyType type, int amount, bool withCounting = false);
    void IncreaseCurrency(const Currency& currency, bool withCounting = false);
    /// Adds to the balance, logs "earn_currency" and saves; no sound, no header refresh.
    void IncreaseCurrencySilence(const Currency& currency);
    /// Counts one more day on which the game was opened, saves, and returns the new count.
    int CountAttendanceDay();

    [[nodiscard]] std::shared_ptr<CarData> GetSelectedUserCar() const;
    /// Selects the next owned car (after the last the first). Does not save.
    void SetNextUserCar();
    /// Selects the previous owned car (before the first the last). Does not save.
    void SetPrevUserCar();
    /// Selects the owned car with `carId`; nothing when it is not owned or already selected.
    void SetSelectedUserCar(std::string_view carId);
    /// All 20 cars in static order: owned positions hold the profile's own record, the others a
    /// new entry sharing the static car's decal records.
    [[nodiscard]] CarDataList GetShopCarList() const;
    /// Whether the balance covers `require` for a SHOP_DIAMOND or SHOP_COIN car; FREE is true.
    [[nodiscard]] bool BuyPossibleCurrency(CarUnlockCondition condition, int require) const;
    /// Pays for a shop car and adds an own copy of it; nothing when `carData` is null.
    void BuyCurrencyCar(const CarData* carData);
    /// Counts one rewarded ad watched for `carId` and saves.
    void SaveWatchAdCarShop(const std::string& carId);
    /// Adds an own copy of an ad-unlocked car and saves.
    void BuyAdCar(const CarData& carData);
    /// Adds an own copy of a daily-reward car and saves.
    void AddUserCar(const CarData& carData);
    /// Adds an own copy of a daily-reward car, selects it and saves both together.
    void AddAndSelectUserCar(const CarData& carData);
    /// Counts one rewarded ad watched for a SHOW_AD shop car and adds the car once enough are
    /// watched, in one save. True when the car is owned afterwards.
    bool WatchAdForShopCar(const CarData& carData);
    /// Makes decal `index` of the owned car `car` the one in use and saves.
    void SelectDecal(CarData& car, int index);
    /// Paints the owned decal `decal` at `level` and saves.
    void SelectDecalLevel(CarDecalData& decal, int level);
    /// Some static shop car that is not owned is affordable now (lights the shop tab).
    [[nodiscard]] bool ExistBuyPossibleCarCurrency() const;

    [[nodiscard]] int GetUpgradeLevel(UpgradeType upgradeType) const;
    /// The sum of the three levels, 0 to 300.
    [[nodiscard]] int GetTotalUpgradeLevel() const;
    /// Raises one level (the caller checked the maximum and took the price), counts it in the
    /// newest history entry, saves and logs "upgrade_car".
    void IncreaseUpgradeLevel(UpgradeType upgradeType);
    /// Some upgrade is below its maximum and its next coin price is affordable.
    [[nodiscard]] bool ExistPossibleUpgrade() const;
    /// Pays `price` and raises the level: both reach the save file together. The caller checked
    /// the maximum and the balance.
    void BuyUpgrade(UpgradeType upgradeType, const Currency& price);
    /// Raises the level for a watched ad and uses up the ad offer until the next finished race,
    /// in one save.
    void TakeAdUpgrade(UpgradeType upgradeType);
    /// Debug: raises every upgrade by `step` levels, each at most to its maximum, and saves.
    void RaiseAllUpgrades(int step);

    /// A non-driving copy of `data`'s model under `parent`, painted with its selected decal at
    /// its level; grey unless `unlock` or the car is unlocked. The node is destroyed by its
    /// caller; null (logged) when no display car can be built.
    static engine::Node* CreateShowCarObject(engine::Node& parent, const CarData& data,
                                             bool unlock = false);
    /// The same from explicit values: the model "Cars/<carId>" and its body "Mesh/<carName>/Body"
    /// painted "CarMaterial/<carId>_<decalName>_<decalLevel>" (the model's own paint when that
    /// does not exist), greyed out when `unlock` is false.
    static engine::Node* CreateShowCarObject(engine::Node& parent, std::string_view carId,
                                             std::string_view carName, std::string_view decalName,
                                             int decalLevel, bool unlock);

    // Race progression.

    /// Loads "race_info", or starts event 1, appends its history entry and writes it.
    void LoadRaceInfo();
    [[nodiscard]] const std::shared_ptr<RaceInfo>& GetCurrentRaceInfo() const { return raceInfo; }
    /// Writes `raceInfo` as "race_info".
    void SaveRaceInfo();
    /// Moves to the next step, or after the final to a new grand prix of another event; appends
    /// a history entry and saves the grand prix (not the profile).
    void UpdateNextRace();
    /// A new grand prix of an event other than the current one (the same when only one exists).
    [[nodiscard]] std::shared_ptr<RaceInfo> GetRandomRaceInfo() const;
    /// Appends `history`, keeping the five newest entries. Writes nothing.
    void SaveRaceHistory(std::shared_ptr<RaceHistory> history);
    /// The history's average place minus 3: -3 without entries, 0 with one.
    [[nodiscard]] float GetRecentAverageRankFiveRace() const;
    /// Computes `expectedUserRankNextRace` from the race count, the history, the step, the car
    /// grade and the upgrades.
    void UpdateExpectedUserRank();
    /// Before a race: the expected place, and the player's upgrade levels for every opponent
    /// (not saved).
    void PrepareRace();
    /// Debug: races the current grand prix in another lighting from now on, and saves it.
    void SetLightTimeZone(LightTimeZone zone);

    // Race results: what a finished or retired race writes, and how the screens after it
    // move on.

    /// Counts a race that has ended, in one save: a finish in the first four places holds the
    /// round's record (`finishTime` in milliseconds; a retry replaces it), a race not retired
    /// fills the newest history entry, counts the race and gives a final's trophy, and the
    /// race's plain reward (after a retirement its share for `progressRate`, 0 to 1) is due.
    /// The reward is paid once: on the result screen, or at the next lobby after a quit.
    void CountRaceResult(int rank, bool retire, float finishTime, float progressRate);
    /// The plain reward of the last race counted and not yet paid; null when none is due.
    [[nodiscard]] std::shared_ptr<Currency> RaceRewardDue() const;
    /// Pays the reward due `multiplier` times (3 after the boost ad), counting it up in the
    /// header, and clears it, in one save. What was paid; null, and nothing paid, when none
    /// is due.
    std::shared_ptr<Currency> CollectRaceReward(int multiplier);
    /// The passed round is left: the next round or, after the final, a new grand prix, with
    /// its history entry, in one save.
    void AdvanceToNextRound();
    /// Counts a won race towards the selected car's decals (a won final twice: as a final win
    /// and as a race win) and saves.
    void CountRaceWin(RaceStep raceStep);
    /// A race finished without retiring re-arms the tuning screen's ad upgrade; saved.
    void RearmAdUpgrade();
    /// The result screen forced a rewarded ad on the plain reward; saved.
    void CountForcedAdWatch();
    /// The plain reward was paid without a forced ad; saved.
    void ResetForcedAdWatchCount();

    // Daily missions.

    [[nodiscard]] const DailyMissionList& GetDailyMission() const { return dailyMissions; }
    /// Loads "daily_mission"; draws new missions when none are stored or they have expired.
    void LoadDailyMission();
    /// Draws three missions, writes them, resets all mission progress, saves the profile and
    /// clears the "DailyMissionButton" red dot.
    void RefreshDailyMission();
    /// Adds `count` to today's missions of `missionType` (or to the all-clear mission), drawing
    /// new missions first when they have expired; saves the profile.
    void DailyMissionCheckPoint(DailyMissionType missionType, int count);
    /// Counts one race's boosts, landing boosts, overtakes and crashes.
    void UpdateDailyMissionCount(const RaceActionHistory& missionCount);
    /// Counts everything one race did towards today's missions, a win included, in one save.
    void CountRaceMissions(const RaceActionHistory& race);
    /// Marks a cleared mission's reward as collected, pays it and counts a cleared mission, in
    /// one save. The caller checked that it is collectable.
    void ReceiveMissionReward(UserDailyMission& record, const Currency& reward);
    /// Marks the all-clear reward as collected and pays what the roulette chose, in one save.
    void ReceiveAllClearReward(const Currency& reward);

  protected:
    void OnInitializeSingleton() override { InitializeData(); }

  private:
    /// Appends a history entry (rank 0) for the current grand prix's event.
    void AppendRaceHistoryEntry();
    /// Writes `dailyMissions` as "daily_mission".
    void SaveDailyMission();
    /// No missions, or the first one's expiry has passed on the local clock.
    [[nodiscard]] bool DailyMissionsExpired() const;
};
