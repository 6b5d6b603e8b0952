/*
 * Plays the game unattended by feeding touches into the input layer. A call of ScreenPlayer::Feed
 * lifts the finger, counts down a pause, or asks NextButton for a node to press. NextButton looks
 * at the touch cover, then the popup, then the current view, and hands over to a chooser for what
 * it finds. Once a result is rewarded, Record writes the report line and raises the race count,
 * against which the lobby decides whether to tune, shop, race or finish. The watch must be
 * registered before the screen player, which holds a reference to it.
 */
#include "app/autoplay.hpp"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include <unistd.h>

#include "app/autoplay_report.hpp"
#include "app/autoplay_watch.hpp"
#include "engine/core/format.hpp"
#include "engine/core/node.hpp"
#include "engine/core/runtime.hpp"
#include "engine/core/time.hpp"
#include "engine/input/input.hpp"
#include "engine/platform/application.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/root.hpp"
#include "engine/ui/text_format.hpp"
#include "engine/ui/tween.hpp"
#include "game/game_manager.hpp"
#include "game/round_pass.hpp"
#include "game/static_game_data.hpp"
#include "lobby/car_shop_item.hpp"
#include "lobby/car_shop_purchase.hpp"
#include "lobby/car_shop_view.hpp"
#include "lobby/race_view.hpp"
#include "lobby/result_view.hpp"
#include "lobby/tuning_upgrade.hpp"
#include "lobby/tuning_view.hpp"
#include "race/auto_player.hpp"
#include "race/ingame_view.hpp"
#include "race/race_session.hpp"
#include "ui/footer_ui.hpp"
#include "ui/ui_manager.hpp"

namespace apex {
namespace {

// At most this many paid upgrades on one visit to the tuning screen.
constexpr int kUpgradesPerVisit = 3;

/// A level per upgrade kind, in the kinds' order: "12/10/8".
template <class LevelOf>
std::string LevelsText(LevelOf levelOf) {
    // The callback supplies the level, so one loop serves both the opponent's car and the player's
    // own upgrades.
    std::string text;
    for (const UpgradeKindData& kind : StaticGameData::upgradeKinds())
        text += (text.empty() ? "" : "/") + std::to_string(levelOf(kind.type));
    return text;
}

// At most this many taps on one visit to the shop (the car, then its buy button).
constexpr int kShopTapsPerVisit = 4;

// A finger of its own, apart from the race player's two.
constexpr int kFinger = 3;
// Frames to wait after a tap before looking for the next button: buttons come in with tweens
// and popups replace each other within a few frames.
constexpr int kFramesBetweenTaps = 12;

// The watch reads each fixed step after the physics world (order 100) has stepped it.
constexpr int kWatchSystemOrder = 150;

// Null counts as not shown, so callers can pass the result of a lookup unchecked.
bool Shown(const engine::Node* node) {
    return node && node->activeInHierarchy();
}

// A node that exists but is inactive gives null just like an absent one, so callers see a single
// "nothing to press" answer.
engine::Node* FindShown(const engine::Node& root, const std::string& path) {
    engine::Node* node = root.Find(path);
    return Shown(node) ? node : nullptr;
}

/// A tween that brings a button in has arrived (or there is none).
bool TweenArrived(const engine::Node& node) {
    const auto* tween = node.GetComponent<engine::ui::Tweener>();
    return !tween || tween->tweenFactor() >= 1.0f;
}

/// The first shown button below `root` whose name holds `part` (any button when `part` is
/// empty), in tree order.
engine::Node* FindButton(const engine::Node& root, std::string_view part) {
    // The search goes depth first and tests a child before its descendants. An inactive child
    // hides its whole subtree, while `root` itself is neither tested nor returned. The name match
    // is case sensitive and may hit anywhere: "Close" finds "CloseButton".
    for (const auto& child : root.children()) {
        if (!child->activeSelf())
            continue;
        if (child->GetComponent<engine::ui::Button>() &&
            (part.empty() || child->name().find(part) != std::string::npos))
            return child.get();
        if (engine::Node* found = FindButton(*child, part))
            return found;
    }
    return nullptr;
}

// Presses one button at a time, spread over several Feed calls. If the finger goes down on call 0,
// it lifts on call 1, calls 2 to 13 count the pause of 12 down to zero, and call 14 looks for the
// next button.
class ScreenPlayer final : public engine::InputSource {
  public:
    ScreenPlayer(engine::Runtime& runtime, AutoplaySettings settings, const RaceWatch& watch)
        : runtime_(runtime), settings_(std::move(settings)), watch_(watch) {
        // A line redrawn in place only makes sense on a terminal.
        settings_.progress = settings_.progress && isatty(STDERR_FILENO);
    }

    bool OpenReport(std::string& error) {
        // Without a path no file is opened and this still succeeds; RaceReport::Write then ignores
        // its lines.
        if (settings_.reportPath.empty())
            return true;
        if (report_.Open(settings_.reportPath))
            return true;
        error = "cannot write the report " + settings_.reportPath;
        return false;
    }

    void Feed(engine::InputState& state) override {
        // The release comes before any look at the screen and reuses the stored point, so the
        // finger lifts even when the press has already removed the button or changed the view.
        if (tapDown_) {
            state.Push({engine::InputEvent::Type::TouchUp, kFinger, engine::Key::Escape, tapAt_});
            tapDown_ = false;
            wait_ = kFramesBetweenTaps;
            return;
        }
        if (wait_ > 0) {
            --wait_;
            return;
        }
        // The choosers below use both singletons without checking them again, so this test must
        // stay ahead of NextButton.
        if (!UIManager::HasInstance() || !GameManager::HasInstance())
            return;
        engine::Node* button = NextButton();
        if (!button)
            return;
        // The enclosing Root converts the button's position to screen coordinates; a button
        // outside any Root has no point to tap.
        const auto* root = button->GetComponentInParent<engine::ui::Root>();
        if (!root)
            return;
        tapAt_ = root->WorldToScreen(button->position());
        state.Push({engine::InputEvent::Type::TouchDown, kFinger, engine::Key::Escape, tapAt_});
        tapDown_ = true;
    }

  private:
    engine::Node* NextButton() {
        UIManager& ui = *UIManager::instance();
        if (ui.touchCover) {
            if (Shown(ui.touchCover->Find("ObjectRoot")))
                return nullptr;  // an ad or another wait is under way
        }
        // A shown popup takes the turn from the view beneath it. One that is current but not shown
        // is passed over, and the view is asked instead.
        if (PopupBase* popup = ui.currentPopup.get(); popup && Shown(&popup->node()))
            return PopupButton(popup->node());
        // A view of any type not tested below, such as IngameView, gets null, which leaves the
        // race to the race player's touches.
        ViewBase* view = ui.GetCurrentView();
        if (!view)
            return nullptr;
        if (auto* lobby = dynamic_cast<RaceView*>(view))
            return LobbyButton(*lobby);
        if (auto* result = dynamic_cast<ResultView*>(view))
            return ResultButton(*result);
        if (auto* tuning = dynamic_cast<TuningView*>(view))
            return TuningButton(*tuning);
        if (auto* shop = dynamic_cast<ShopView*>(view))
            return ShopButton(*shop);
        return nullptr;
    }

    engine::Node* PopupButton(engine::Node& popup) {
        const std::string& name = popup.name();
        if (name == Popups::DailyReward.value()) {
            // Presses the first of the seven days whose button is shown, and closes the popup when
            // none is.
            for (int day = 1; day <= 7; ++day) {
                if (engine::Node* get =
                        FindShown(popup, engine::Format("Window/Day_{0}/GetButton", day)))
                    return get;
            }
            return FindButton(popup, "Close");
        }
        if (name == Popups::DailyMission.value())
            return MissionButton(popup);
        // A null answer here costs nothing: Feed sets no pause for it and asks again on its next
        // call, until the button is shown.
        if (name == Popups::Winner.value())
            return FindShown(popup, "Window/RewardButton");
        if (name == Popups::NextRace.value())
            return FindShown(popup, "Window/OkButton");
        if (name == Popups::Tutorial.value())
            return FindButton(popup, "");
        // Any other popup: its way out.
        if (engine::Node* close = FindButton(popup, "Close"))
            return close;
        if (engine::Node* later = FindButton(popup, "Later"))
            return later;
        return FindButton(popup, "No");
    }

    engine::Node* MissionButton(engine::Node& popup) {
        if (engine::Node* roulette = FindShown(popup, "Window/Roulette")) {
            // The counter rises once per look while the stop button is shown: looks 1 to 44 press
            // nothing and the 45th returns the button.
            if (engine::Node* stop = FindShown(*roulette, "StopButton")) {
                // Let the strip run a while, as a player would.
                if (++rouletteFrames_ < 45)
                    return nullptr;
                return stop;
            }
            // The stop button is gone, so the count restarts and the next spin gets its full run.
            rouletteFrames_ = 0;
            return FindShown(*roulette, "CloseButton");
        }
        // Single missions come first, then the all-clear spin, and the popup is closed when
        // neither offers a shown button.
        for (int i = 1; i <= 3; ++i) {
            if (engine::Node* collect =
                    FindShown(popup, engine::Format("Window/Mission_{0}/ReceivePossibleButton", i)))
                return Collect(*collect);
        }
        if (engine::Node* spin = FindShown(popup, "Window/AllClear/ReceivePossible/SpinButton"))
            return Collect(*spin);
        return FindShown(popup, "Window/CloseButton");
    }

    /// A mission's collect button; each button counts once, however often it is tapped.
    engine::Node* Collect(engine::Node& button) {
        // Just the latest button is remembered, by identity: tapping A, A, B counts two.
        if (lastCollect_.get() != &button)
            ++missionsCollected_;
        lastCollect_ = &button;
        return &button;
    }

    engine::Node* LobbyButton(RaceView& lobby) {
        // A stage whose car does not exist yet is given more time before anything is pressed.
        if (lobby.stageObject && !lobby.userCarObject)
            return nullptr;
        if (lastLobby_.get() == &lobby)
            return nullptr;  // this lobby has started its race
        // A negative limit skips the comparison and plays on. With a limit of 5, the lobby reached
        // after the fifth recorded race finishes the run.
        if (finished_ || (settings_.races >= 0 && racesPlayed_ >= settings_.races)) {
            Finish();
            return nullptr;
        }
        // Between races a player spends the coins won on upgrades, as in the tuning screen.
        if (tunedAfterRace_ != racesPlayed_ && CheapestUpgrade()) {
            // The mark starts at -1, so even the first lobby, at race count 0, may visit the
            // tuning screen. Setting it now allows one visit per race count; back in the lobby the
            // test fails and the shop has its turn, then the start button.
            tunedAfterRace_ = racesPlayed_;
            upgradesThisVisit_ = 0;
            coinsBeforeVisit_ = GameManager::instance()->user->coin;
            return FooterTab(&FooterUI::tuningButton);
        }
        // ... and the diamonds on the cheapest car in sight of the shop's list.
        if (shoppedAfterRace_ != racesPlayed_ && CheapestCar()) {
            shoppedAfterRace_ = racesPlayed_;
            shopTaps_ = 0;
            // Only the coin balance is noted, so diamonds spent in the shop do not enter
            // spentCoins_.
            coinsBeforeVisit_ = GameManager::instance()->user->coin;
            return FooterTab(&FooterUI::shopButton);
        }
        // The lobby is remembered only once its start button is found, so a button that is still
        // hidden is looked for again.
        engine::Node* start = FindShown(lobby.node(), "StartButton");
        if (start)
            lastLobby_ = &lobby;
        return start;
    }

    engine::Node* ShopButton(ShopView& shop) {
        // Buying takes two taps: the entry selects the car, then the buy button pays for it. The
        // wanted car is worked out afresh on each look, so an owned car drops out and the next
        // cheapest takes its place; four taps that all succeed therefore cover two cars.
        const std::shared_ptr<CarData> wanted = CheapestCar();
        engine::Node* tap = nullptr;
        if (wanted && shopTaps_ < kShopTapsPerVisit) {
            const bool chosen = shop.selectedCar && shop.selectedCar->carId() == wanted->carId();
            tap = chosen ? shop.buyButton.get() : ShopEntryOf(shop, *wanted);
        }
        // This one test covers a used-up tap limit, no affordable car, an entry out of sight and a
        // hidden buy button.
        if (!Shown(tap))
            return LeaveForTheLobby();
        ++shopTaps_;
        return tap;
    }

    /// The shop entry showing `car`, when it lies wholly on screen.
    static engine::Node* ShopEntryOf(ShopView& shop, const CarData& car) {
        for (ShopCarObject* entry : shop.node().GetComponentsInChildren<ShopCarObject>()) {
            if (!entry->carData || entry->carData->carId() != car.carId())
                continue;
            const auto* root = entry->node().GetComponentInParent<engine::ui::Root>();
            const engine::Vector2 at =
                root ? root->WorldToScreen(entry->node().position()) : engine::Vector2(-1.0f);
            // The test is on the entry's position along x alone, with a tenth of the width kept
            // free at both sides: on a screen 1000 wide, x must lie between 100 and 900.
            const float margin = 0.1f * (root ? root->screenSize().x : 0.0f);
            if (root && at.x > margin && at.x < root->screenSize().x - margin)
                return &entry->node();
        }
        return nullptr;
    }

    /// The cheapest car the shop sells for money that the player does not own and can pay.
    static std::shared_ptr<CarData> CheapestCar() {
        const GameManager& game = *GameManager::instance();
        std::shared_ptr<CarData> cheapest;
        for (const auto& car : StaticGameData::carDataList()) {
            const bool diamonds = car->unlockCondition == CarUnlockCondition::SHOP_DIAMOND;
            const bool coins = car->unlockCondition == CarUnlockCondition::SHOP_COIN;
            // A car sold for neither currency also gets the coin balance here, which has no effect
            // because the next condition skips it.
            const int balance = diamonds ? game.user->diamond : game.user->coin;
            if ((!diamonds && !coins) || car->unlockRequireCount > balance ||
                FindOwnedCar(game, car->carId()))
                continue;
            // Prices are compared as bare numbers across both currencies, so 50 diamonds beat 3000
            // coins. On a tie the earlier car in the list stays.
            if (!cheapest || car->unlockRequireCount < cheapest->unlockRequireCount)
                cheapest = car;
        }
        return cheapest;
    }

    engine::Node* TuningButton(TuningView& tuning) {
        const std::optional<UpgradeType> type = CheapestUpgrade();
        engine::Node* pay = nullptr;
        // After three taps, or when no upgrade is affordable, `pay` stays null and the visit ends.
        // The row is checked against the view's list before it is used as an index.
        if (type && upgradesThisVisit_ < kUpgradesPerVisit) {
            const std::size_t row = UpgradeRowOf(*type);
            if (row < tuning.upgrades.size())
                pay = tuning.upgrades[row].upgradeButton.get();
        }
        if (Shown(pay)) {
            ++upgradesThisVisit_;
            return pay;
        }
        return LeaveForTheLobby();
    }

    /// The race tab, counting the coins the visit to the tuning screen or the shop spent.
    engine::Node* LeaveForTheLobby() {
        engine::Node* back = FooterTab(&FooterUI::raceButton);
        // Clearing the noted balance makes a visit count once, even if the tab has to be pressed
        // again: 5000 coins before and 3800 now add 1200. While the tab is not shown the balance
        // is kept for a later call.
        if (back && coinsBeforeVisit_) {
            spentCoins_ += *coinsBeforeVisit_ - GameManager::instance()->user->coin;
            coinsBeforeVisit_.reset();
        }
        return back;
    }

    /// The upgrade whose next level costs the fewest coins the player has, if any.
    static std::optional<UpgradeType> CheapestUpgrade() {
        const GameManager& game = *GameManager::instance();
        std::optional<UpgradeType> cheapest;
        int lowest = 0;
        for (const UpgradeKindData& kind : StaticGameData::upgradeKinds()) {
            const UpgradeType type = kind.type;
            const std::shared_ptr<Currency> price = NextUpgradePrice(game, type);
            // An upgrade with no next price or one priced in another currency is skipped; a price
            // equal to the balance still qualifies.
            if (!price || price->type != CurrencyType::COIN || price->amount > game.user->coin)
                continue;
            if (!cheapest || price->amount < lowest) {
                cheapest = type;
                lowest = price->amount;
            }
        }
        return cheapest;
    }

    static engine::Node* FooterTab(engine::Ref<ViewButton> FooterUI::*tab) {
        // The tab is passed as a pointer to member, so the null and visibility checks are shared
        // by the tuning, shop and race tabs.
        FooterUI* footer = UIManager::instance()->footerUI.get();
        ViewButton* button = footer ? (footer->*tab).get() : nullptr;
        return button && Shown(&button->node()) ? &button->node() : nullptr;
    }

    engine::Node* ResultButton(ResultView& result) {
        if (!result.rewarded()) {
            engine::Node* ad = result.adRewardButton.get();
            engine::Node* plain = result.rewardButton.get();
            // Both buttons must be shown and at rest before either is chosen. The current race is
            // not counted yet, so the first race sees 0 and takes the plain reward, and the second
            // sees 1 and takes the ad.
            if (!Shown(ad) || !Shown(plain) || !TweenArrived(*ad) || !TweenArrived(*plain))
                return nullptr;
            // Every other race takes the tripled reward, so every ad path is played.
            return (racesPlayed_ % 2 == 1) ? ad : plain;
        }
        // This point is reached on each look until the screen closes; the remembered view keeps
        // the race from being recorded twice.
        if (lastResult_.get() != &result) {
            lastResult_ = &result;
            Record(result);
        }
        if (engine::Node* next = FindShown(result.node(), "Buttons/CloseButtonGroup/NextButton"))
            return next;
        return FindShown(result.node(), "Buttons/CloseButtonGroup/RetryButton");
    }

    void Record(const ResultView& result) {
        // Runs after the reward was given and before the next button is pressed, so the balances
        // include the payout and nothing has been spent since.
        GameManager& game = *GameManager::instance();
        const RaceInfo& info = *result.raceInfo;
        RaceReportLine line;
        line.race = ++racesPlayed_;
        line.event = info.raceData ? info.raceData->raceName : "";
        line.round = std::string(MemberName(info.raceStep));
        line.expectedPlace = game.expectedUserRankNextRace;
        line.rank = result.rank;
        line.retired = result.retire;
        // If no race view is found, the lap, reset, landing, boost and nitro columns keep their
        // zeros.
        if (const auto* race = engine::FindObjectOfType<IngameView>(true)) {
            const RaceSession& session = race->session();
            line.lapMs = static_cast<int>(session.lapTime);
            line.bestMs = static_cast<int>(session.bestLapTime);
            line.resets = session.resetPositionCount;
            line.landingsShown = session.history->landingBoostCount;
            line.landingsHit = session.history->landingBoostSuccessCount;
            line.perfectBoosts = session.history->perfectBoostCount;
            line.goodBoosts = session.history->goodBoostCount;
            line.nitroFired = race->nitroBoostUsed;
        }
        // The watch clears its count when a new race view shows, so here it still holds that of
        // the race just ended.
        line.rollovers = watch_.rollovers();
        if (const auto& paid = result.paidReward())
            line.paid = std::to_string(paid->amount) + " " + std::string(MemberName(paid->type));
        line.coins = game.user->coin;
        line.diamonds = game.user->diamond;
        // The first opponent's car stands for the whole field; with an empty list the column stays
        // empty.
        if (!info.aiCarDataList.empty() && info.aiCarDataList.front()) {
            const CarData& car = *info.aiCarDataList.front();
            line.opponentLevels = LevelsText([&car](UpgradeType type) { return car.level(type); });
        }
        // Upgrades are bought from the lobby, after this point, so the current levels are still
        // those the race was driven on.
        line.playerLevels =
            LevelsText([&game](UpgradeType type) { return game.GetUpgradeLevel(type); });
        line.spentCoins = spentCoins_;
        spentCoins_ = 0;
        // A passed final raises both counts: a round passed and a grand prix won.
        roundsPassed_ += result.raceStepPass ? 1 : 0;
        grandPrixWon_ += result.raceStepPass && info.raceStep == RaceStep::FINAL ? 1 : 0;
        report_.Write(line);
        // The carriage return redraws the same terminal line, and the trailing spaces cover the
        // end of a slightly longer earlier one.
        if (settings_.progress) {
            std::fprintf(
                stderr, "\rrace %d%s  %s %-13s place %d%s  coins %s  diamonds %s   ", line.race,
                settings_.races > 0 ? ("/" + std::to_string(settings_.races)).c_str() : "",
                line.event.c_str(), line.round.c_str(), line.rank, line.retired ? " (retired)" : "",
                engine::ui::FormatAmount(line.coins).c_str(),
                engine::ui::FormatAmount(line.diamonds).c_str());
            std::fflush(stderr);
        }
    }

    void Finish() {
        if (finished_)
            return;
        // Set before the summary so that it is printed once, however often the lobby asks again.
        finished_ = true;
        const User& user = *GameManager::instance()->user;
        // Game seconds against the wall clock: how much faster than real time the run played.
        const double gameSeconds = static_cast<double>(engine::Time::realtimeMicros()) / 1e6;
        const double wallSeconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - started_).count();
        // The leading newline steps off the progress line, if one was drawn. The speed is game
        // time over wall time: 600 s played in 60 s prints 10x.
        std::fprintf(stderr,
                     "%sautoplay: %d races, %d rounds passed, %d grand prix won, %s coins, %s "
                     "diamonds, %d missions cleared; %.0f s of game in %.1f s (%.0fx real time)\n",
                     settings_.progress && racesPlayed_ > 0 ? "\n" : "", racesPlayed_,
                     roundsPassed_, grandPrixWon_, engine::ui::FormatAmount(user.coin).c_str(),
                     engine::ui::FormatAmount(user.diamond).c_str(), missionsCollected_,
                     gameSeconds, wallSeconds, wallSeconds > 0.0 ? gameSeconds / wallSeconds : 0.0);
        if (auto* app = runtime_.service<engine::AppServices>())
            app->Quit();
    }

    engine::Runtime& runtime_;
    AutoplaySettings settings_;
    const RaceWatch& watch_;
    RaceReport report_;
    bool tapDown_ = false;
    engine::Vector2 tapAt_{0.0f};
    // Counted in Feed calls, not in seconds.
    int wait_ = 0;
    int rouletteFrames_ = 0;
    engine::Ref<RaceView> lastLobby_;
    engine::Ref<ResultView> lastResult_;
    engine::Ref<engine::Node> lastCollect_;
    int tunedAfterRace_ = -1;
    int upgradesThisVisit_ = 0;
    // Holds a value only from the choice of a footer tab until the way back to the lobby has been
    // counted.
    std::optional<int> coinsBeforeVisit_;
    int shoppedAfterRace_ = -1;
    int shopTaps_ = 0;
    int spentCoins_ = 0;  ///< on upgrades and cars since the last report line
    int racesPlayed_ = 0;
    int roundsPassed_ = 0;
    int grandPrixWon_ = 0;
    int missionsCollected_ = 0;
    bool finished_ = false;
    std::chrono::steady_clock::time_point started_ = std::chrono::steady_clock::now();
};

/// The race player the settings ask for, installed as the runtime's `RaceTouchPlayer` (a replay
/// finds it there to switch it off).
RaceTouchPlayer& InstallRacePlayer(engine::Runtime& runtime, const AutoplaySettings& settings) {
    // Good leaves the switch and falls to the final return, so any value ends with a race player
    // installed.
    switch (settings.player) {
        case AutoplayPlayer::Careless:
            return runtime.AddService<RaceTouchPlayer, CarelessPlayer>(settings.seed);
        case AutoplayPlayer::None:
            return runtime.AddService<RaceTouchPlayer, NoTouchPlayer>();
        case AutoplayPlayer::Good:
            break;
    }
    return runtime.AddService<RaceTouchPlayer, AutoPlayer>();
}

}  // namespace

bool InstallAutoplay(engine::Runtime& runtime, const AutoplaySettings& settings,
                     std::string& error) {
    engine::InputState& input = engine::InstallInput(runtime);
    auto& watch = runtime.AddService<RaceWatch>();
    runtime.AddSystem(watch, kWatchSystemOrder);
    auto& screens = runtime.AddService<ScreenPlayer>(runtime, settings, watch);
    // The report is opened before either input source is added, so a path that cannot be written
    // ends the setup before a single touch is played.
    if (!screens.OpenReport(error))
        return false;
    input.AddSource(screens);
    input.AddSource(InstallRacePlayer(runtime, settings));
    return true;
}

}  // namespace apex
