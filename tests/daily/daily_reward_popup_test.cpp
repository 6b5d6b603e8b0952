/*
 * Checks the seven-day attendance reward: what each day pays, that it pays once, how the days are
 * marked and when the header shows the money. Attend sets the day in the profile, saves it and
 * opens the popup; opening is what credits the reward, and the collect button only brings the
 * header up to date. Tests compare the profile, the recorded events and the interface after that,
 * often across restarts on the same save.
 */
#include "daily/daily_reward_popup.hpp"

#include <gtest/gtest.h>

#include "engine/ui/label.hpp"
#include "engine/ui/sprite.hpp"
#include "game/static_game_data.hpp"
#include "tests/daily/daily_fixture.hpp"
#include "ui/ui_manager.hpp"

namespace daily_test {
namespace {

const std::string kWindow = "PopupRoot/DailyRewardPopup/Window";

std::string Day(int day) {
    return kWindow + "/Day_" + std::to_string(day);
}

class DailyRewardTest : public DailyTest {
  protected:
    /// What the lobby does on a new day: counts it, then opens the popup.
    void Attend(int day) {
        // The day is written directly, whatever the clock says, so a test can repeat or skip days.
        // Saving it before the popup opens puts the new count in the saved profile.
        user().attendanceCount = day;
        game().SaveUser();
        UIManager::instance()->ShowPopup(Popups::DailyReward);
        Seconds(1.5f);
    }
    // Counts cars by name instead of stopping at the first, so a car given twice shows as 2.
    [[nodiscard]] int Owned(std::string_view carName) {
        int owned = 0;
        for (const auto& car : user().userCarList)
            owned += car->name == carName ? 1 : 0;
        return owned;
    }
    /// Coins, diamonds and owned cars, as one comparable line.
    [[nodiscard]] std::string Wealth() {
        return std::to_string(user().coin) + " coins, " + std::to_string(user().diamond) +
               " diamonds, " + std::to_string(user().userCarList.size()) + " cars";
    }
};

/// Seven starts on seven days pay days 1 to 7 once each: opening the popup again, restarting
/// on the same day, or turning the clock back a day pays nothing more.
TEST_F(DailyRewardTest, SevenDaysPayEachDayOnceWhateverTheClockDoes) {
    // A new profile has no coins or diamonds, so these totals start at 0; it does own a car, so
    // the car count starts from the profile.
    int coins = 0;
    int diamonds = 0;
    std::size_t cars = user().userCarList.size();
    for (int day = 1; day <= 7; ++day) {
        SCOPED_TRACE(day);
        // Day 1 falls on December 25 and day 7 on December 31. The step back further down uses 23
        // + day, one day earlier.
        SetNow(Local(2026, 12, 24 + day, 9, 0));
        Restart();
        Attend(day);
        const DailyReward& reward =
            *StaticGameData::dailyRewards()[static_cast<std::size_t>(day - 1)];
        // A reward is either currency or a car. Currency raises one of the two totals; a car
        // raises the car count and is selected at once.
        if (reward.currency) {
            (reward.currency->type == CurrencyType::COIN ? coins : diamonds) +=
                reward.currency->amount;
        } else {
            ++cars;
            EXPECT_EQ(user().selectedCar()->name, reward.carName) << "the new car is driven";
            EXPECT_EQ(Owned(reward.carName), 1);
        }
        EXPECT_EQ(user().coin, coins);
        EXPECT_EQ(user().diamond, diamonds);
        EXPECT_EQ(user().userCarList.size(), cars);
        EXPECT_EQ(CountOf("daily_reward_" + std::to_string(day)), 1);
        const std::string paid = Wealth();

        Attend(day);  // opened again the same day
        Restart();
        Attend(day);  // and after a restart
        SetNow(Local(2026, 12, 23 + day, 9, 0));
        Restart();
        Attend(day);  // the clock turned back a day
        EXPECT_EQ(Wealth(), paid);
    }
}

TEST_F(DailyRewardTest, DaysAreMarkedPassedTodayAndComingWithTodaysButtonOnly) {
    Attend(3);
    for (int day = 1; day <= 7; ++day) {
        SCOPED_TRACE(day);
        // With day 3 as today, days 1 and 2 are passed and 4 to 7 are coming, so exactly one of
        // the three marks shows on each card.
        EXPECT_EQ(Shown(Day(day) + "/PrevDay"), day < 3);
        EXPECT_EQ(Shown(Day(day) + "/CurrentDay"), day == 3);
        EXPECT_EQ(Shown(Day(day) + "/NextDay"), day > 3);
        EXPECT_EQ(Shown(Day(day) + "/GetButton"), day == 3);
    }
    EXPECT_TRUE(Shown(Day(3) + "/CarSprite"));
    EXPECT_FALSE(Shown(Day(3) + "/IconSprite"));
    EXPECT_EQ(Ui(Day(3) + "/CarSprite").GetComponent<engine::ui::Sprite>()->spriteName(),
              "img_cybertruck");
    EXPECT_EQ(Ui(Day(2) + "/AmountLabel").GetComponent<engine::ui::Label>()->text(), "1,000");
    EXPECT_EQ(Ui(Day(7) + "/IconSprite").GetComponent<engine::ui::Sprite>()->spriteName(),
              "icon_juwelgroup_Big");
    EXPECT_EQ(Ui(Day(1) + "/IconSprite").GetComponent<engine::ui::Sprite>()->spriteName(),
              "icon_jewel");
}

TEST_F(DailyRewardTest, DaySevenPaysAtOnceAndTheHeaderCountsOnlyAfterCollect) {
    // Each write replaces the last, so the key ends at 6. The save then has six days marked as
    // paid without their coins, diamonds or cars, and day 7's 500 diamonds stand alone.
    for (int day = 1; day <= 6; ++day)
        store().SetInt(DailyRewardPopup::kPaidDayKey, day);
    Attend(7);
    EXPECT_EQ(user().diamond, 500);
    // The profile already holds the 500 while the header still shows the old amount; the label
    // follows after the collect press.
    EXPECT_EQ(Ui("HeaderUI/CurrencyPanel/Diamond/Label").GetComponent<engine::ui::Label>()->text(),
              "0");
    Click(Day(7) + "/GetButton");
    EXPECT_FALSE(Shown(Day(7) + "/GetButton"));
    Seconds(3.0f);
    EXPECT_EQ(Ui("HeaderUI/CurrencyPanel/Diamond/Label").GetComponent<engine::ui::Label>()->text(),
              "500");
    EXPECT_EQ(UIManager::instance()->currentPopup, nullptr) << "it closed itself";
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "se_get_reward"), 1)
        << "the silent credit plays none; the collect does";
}

TEST_F(DailyRewardTest, TheBackKeyLeavesTheRewardCreditedAndTheHeaderTrue) {
    Attend(1);
    UIManager::instance()->currentPopup->OnClickClose();
    // One frame after closing, the header must show the credited amount although the collect
    // button was never pressed.
    runtime().Frame(0.02);
    EXPECT_EQ(user().diamond, 200);
    EXPECT_EQ(Ui("HeaderUI/CurrencyPanel/Diamond/Label").GetComponent<engine::ui::Label>()->text(),
              "200");
}

TEST_F(DailyRewardTest, DayZeroShowsEveryDayComingAndPaysNothing) {
    Attend(0);
    // The one car is the one a new profile starts with.
    EXPECT_EQ(Wealth(), "0 coins, 0 diamonds, 1 cars");
    for (int day = 1; day <= 7; ++day)
        EXPECT_TRUE(Shown(Day(day) + "/NextDay"));
}

TEST_F(DailyRewardTest, ACarAlreadyOwnedIsNotGivenTwice) {
    // Gives the car that day 3 pays before that day is attended. This adds the one event counted
    // below, so a second gift would raise the count to 2.
    for (const auto& car : StaticGameData::carDataList()) {
        if (car->name == "cybertruck")
            game().AddUserCar(*car);
    }
    Attend(3);
    EXPECT_EQ(Owned("cybertruck"), 1);
    EXPECT_EQ(CountOf("add_daily_reward_car_cybertruck"), 1) << "only the one added here";
}

TEST_F(DailyRewardTest, AFreshProfileAfterADataResetIsPaidFromDayOneAgain) {
    Attend(5);
    // Only the profile is replaced; the running game and its store stay as day 5 left them. Day 1
    // must still pay its 200 diamonds, although a later day was already paid on this store.
    GameManager::instance()->user = User::Create();
    game().SaveUser();
    Attend(1);
    EXPECT_EQ(user().diamond, 200);
}

}  // namespace
}  // namespace daily_test
