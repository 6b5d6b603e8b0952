// A kill at any store write of a purchase, an ad unlock or an upgrade leaves money and goods
// agreeing after the restart. Each kill is the store's own test hook (stop right after the k-th
// write, as a kill would) in a forked copy of the test, for every k the operation makes.
// The same operations made in the order of one save per step (money taken and saved, then the
// goods saved, each its own write) are killed the same way, to show that the check catches a
// torn operation.

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>

#include "engine/store/key_value_store.hpp"
#include "game/static_game_data.hpp"
#include "lobby/car_shop_purchase.hpp"
#include "lobby/tuning_upgrade.hpp"
#include "tests/game/game_fixture.hpp"

namespace {

const CarData& FirstCar(CarUnlockCondition condition) {
    const auto& cars = StaticGameData::carDataList();
    return **std::find_if(cars.begin(), cars.end(),
                          [&](const auto& car) { return car->unlockCondition == condition; });
}

struct Operation {
    const char* name;
    std::function<void(GameManager&)> prepare;  ///< the profile just before the operation
    std::function<void(GameManager&)> ours;
    std::function<void(GameManager&)> savePerStep;
    std::function<bool(GameManager&)> agrees;  ///< money and goods agree after a restart
};

constexpr int kStartDiamonds = 1000;
constexpr int kStartCoins = 5000;
constexpr int kSpeedLevel = 10;

std::vector<Operation> Operations() {
    const CarData& diamondCar = FirstCar(CarUnlockCondition::SHOP_DIAMOND);
    const CarData& adCar = FirstCar(CarUnlockCondition::SHOW_AD);
    const int speedPrice =
        StaticGameData::upgradeKind(UpgradeType::SPEED).prices[kSpeedLevel]->amount;
    return {
        {"purchase", [](GameManager& game) { game.user->diamond = kStartDiamonds; },
         [&diamondCar](GameManager& game) { BuyShopCar(game, diamondCar); },
         [&diamondCar](GameManager& game) {
             game.user->diamond -= diamondCar.unlockRequireCount;
             game.SaveUser();
             game.user->userCarList.push_back(CarData::Clone(diamondCar));
             game.SaveUser();
         },
         [&diamondCar](GameManager& game) {
             const bool owned = FindOwnedCar(game, diamondCar.carId()) != nullptr;
             return game.user->diamond ==
                    kStartDiamonds - (owned ? diamondCar.unlockRequireCount : 0);
         }},
        {"ad unlock",
         [&adCar](GameManager& game) {
             game.user->shopCarAdWatchCountDic[adCar.carId()] = adCar.unlockRequireCount - 1;
         },
         [&adCar](GameManager& game) { game.WatchAdForShopCar(adCar); },
         [&adCar](GameManager& game) {
             game.SaveWatchAdCarShop(adCar.carId());
             game.BuyAdCar(adCar);
         },
         [&adCar](GameManager& game) {
             const bool owned = FindOwnedCar(game, adCar.carId()) != nullptr;
             return adCar.achieveConditionCount() == adCar.unlockRequireCount - (owned ? 0 : 1);
         }},
        {"upgrade",
         [](GameManager& game) {
             game.user->coin = kStartCoins;
             game.user->upgradeLevels.At(UpgradeType::SPEED) = kSpeedLevel;
         },
         [](GameManager& game) { PayUpgrade(game, UpgradeType::SPEED); },
         [](GameManager& game) {
             game.user->coin -=
                 StaticGameData::upgradeKind(UpgradeType::SPEED).prices[kSpeedLevel]->amount;
             game.SaveUser();
             game.IncreaseUpgradeLevel(UpgradeType::SPEED);
         },
         [speedPrice](GameManager& game) {
             const int raised = game.GetUpgradeLevel(UpgradeType::SPEED) - kSpeedLevel;
             return (raised == 0 || raised == 1) &&
                    game.user->coin == kStartCoins - raised * speedPrice;
         }},
    };
}

class ShopKillTest : public game_test::GameFixture {
  protected:
    /// Runs `operation` in a child stopped after its k-th write; its exit code.
    int RunKilledAfter(int k, const std::function<void(GameManager&)>& operation) {
        const pid_t child = ::fork();
        if (child == 0) {
            ::setenv("APEX_TEST_STOP_AFTER_WRITES", std::to_string(k).c_str(), 1);
            Restart();
            operation(game());
            ::_exit(0);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    /// Kills `operation` at every write in turn; the number of kills after which money and
    /// goods disagreed, or -1 when a child failed otherwise.
    int TornStates(const Operation& op, const std::function<void(GameManager&)>& operation,
                   int& writes) {
        Restart();
        op.prepare(game());
        game().SaveUser();
        const auto prepared = Snapshot();
        int torn = 0;
        for (int k = 1; k < 50; ++k) {
            Restore(prepared);
            const int exitCode = RunKilledAfter(k, operation);
            Restart();
            torn += op.agrees(game()) ? 0 : 1;
            if (exitCode == 0) {
                writes = k - 1;
                return torn;
            }
            if (exitCode != engine::KeyValueStore::kStoppedByTestExitCode)
                return -1;
        }
        return -1;
    }
};

TEST_F(ShopKillTest, AKillAtAnyWriteLeavesMoneyAndGoodsAgreeing) {
    for (const Operation& op : Operations()) {
        SCOPED_TRACE(op.name);
        int writes = 0;
        EXPECT_EQ(TornStates(op, op.ours, writes), 0);
        EXPECT_GE(writes, 1);
        // The operation ran through: the goods are there and paid for.
        EXPECT_TRUE(op.agrees(game()));
    }
}

TEST_F(ShopKillTest, OneSavePerStepIsCaughtTorn) {
    for (const Operation& op : Operations()) {
        SCOPED_TRACE(op.name);
        int writes = 0;
        EXPECT_GT(TornStates(op, op.savePerStep, writes), 0);
        EXPECT_GE(writes, 2);
    }
}

}  // namespace
