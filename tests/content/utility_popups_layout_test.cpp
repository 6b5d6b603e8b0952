/*
 * Drives the lobby's popups headless: a runtime opens the lobby scene, popups are shown through
 * UIManager, and buttons are tapped by their node path. The checks read node state, labels, the
 * key-value store and the game manager's data, which is loaded again where the point is that it
 * was saved. Effects that take time show only after Frames has advanced the runtime in 1/60 s
 * steps. The last test measures touch areas at several screen sizes instead of pressing buttons.
 */
#include "content/scenes/utility_popups_layout.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/clock.hpp"
#include "engine/core/format.hpp"
#include "engine/input/scripted_input.hpp"
#include "engine/platform/application.hpp"
#include "engine/store/key_value_store.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/collider2d.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/root.hpp"
#include "engine/ui/sprite.hpp"
#include "engine/ui/ui_system.hpp"
#include "engine/ui/widget.hpp"
#include "game/game_manager.hpp"
#include "game/static_game_data.hpp"
#include "game/user.hpp"
#include "lobby/awards_popup.hpp"
#include "lobby/race_view.hpp"
#include "services/sound_manager.hpp"
#include "tests/support/headless_lobby.hpp"
#include "tests/support/ingame_scene.hpp"
#include "ui/app_review_popup.hpp"
#include "ui/debug_menu.hpp"
#include "ui/dummy_ads_popup.hpp"
#include "ui/setting_popup.hpp"
#include "ui/ui_manager.hpp"

namespace {

const char* const kDeveloperButtons[] = {"NextRaceButton",
                                         "MoneyButton",
                                         "ResetDataButton",
                                         "ChangeTimeZoneButton",
                                         "IncreaseAttendanceDayButton",
                                         "CheatUpgradeButton",
                                         "AutoLandingBoostButton"};

/// The "Ingame" scene headless, on a save whose daily popups were seen today.
class UtilityPopupsTest : public ::testing::Test {
  protected:
    // Members are built in the order they are declared, so runtime exists before OpenHeadlessLobby
    // fills it, and the two services are looked up only after that call.
    explicit UtilityPopupsTest(bool debugMenu = false)
        : input(&content::OpenHeadlessLobby(runtime)),
          store(runtime.service<engine::KeyValueStore>()),
          ui(engine::ui::UiSystem::Find(runtime)) {
        // Set before the first frames run and before a test opens the settings, whose developer
        // buttons depend on it.
        runtime.AddService<DebugMenu>().shown = debugMenu;
        Frames(2);
    }
    // Simulated time, not real time: 60 frames are one second however fast the test runs.
    void Frames(int count) { runtime.RunFrames(count, 1.0 / 60.0); }
    engine::Node& Find(const std::string& path) {
        engine::Node* node = content::FindUi(runtime, path);
        EXPECT_NE(node, nullptr) << path;
        return *node;
    }
    engine::ui::Root& root() {
        return *runtime.scenes().activeScene()->Find("UI Root")->GetComponent<engine::ui::Root>();
    }
    /// A real press and release over the button's centre, as a player's finger.
    void Click(const std::string& path) {
        engine::Node& node = Find(path);
        // A fatal assertion in a helper returns from the helper only. A hidden button is reported
        // and not tapped, but the calling test goes on.
        ASSERT_TRUE(node.activeInHierarchy()) << path;
        content::Tap(runtime, node);
    }
    PopupBase* Open(PopupName name) { return UIManager::instance()->ShowPopup(name); }
    // Null while no popup is open, which the tests use to see that one was closed.
    PopupBase* Current() { return UIManager::instance()->currentPopup.get(); }
    GameManager& game() { return *GameManager::instance(); }

    engine::Runtime runtime;
    engine::ScriptedInput* input;  // first: the lobby it opens holds the store and the interface
    engine::KeyValueStore* store;
    engine::ui::UiSystem* ui;
};

// The same lobby with the debug menu on, so that the developer buttons can be pressed.
class DeveloperButtonsTest : public UtilityPopupsTest {
  protected:
    DeveloperButtonsTest() : UtilityPopupsTest(true) {}
    // For buttons that reload the lobby: 90 frames are 1.5 s. Each call opens the settings again
    // because the reload leaves a new lobby. Buttons that leave the popup open are clicked
    // directly instead.
    void Press(const char* button) {
        Open(Popups::Setting);
        Click(std::string("PopupRoot/SettingPopup/Window/Developer/") + button);
        Frames(90);  // a reload's fade and the new lobby
    }
};

TEST_F(UtilityPopupsTest, TheBackKeyInTheLobbyAsksBeforeQuittingAndAgainClosesTheQuestion) {
    runtime.Frame(1.0 / 60.0);
    ASSERT_EQ(Current(), nullptr);
    // The key is only queued by the script; the frames after it let the interface read it and open
    // or close the popup.
    auto press = [this] {
        input->KeyPress(engine::Key::Escape);
        Frames(2);
    };
    press();
    ASSERT_NE(Current(), nullptr);
    EXPECT_EQ(Current()->node().name(), "QuitPopup");
    press();
    EXPECT_EQ(Current(), nullptr);
    EXPECT_FALSE(runtime.service<engine::AppServices>()->quitRequested());
    // The second press closed the question without quitting, so a third is needed to bring back
    // the button that does quit.
    press();
    Click("PopupRoot/QuitPopup/Window/QuitButton");
    EXPECT_TRUE(runtime.service<engine::AppServices>()->quitRequested());
}

TEST_F(UtilityPopupsTest, SettingsHideTheDeveloperButtonsFromPlayersAndShowTheRealSound) {
    // The reference is used again after the popup is closed and reopened, so this test relies on
    // the same popup object being shown each time.
    auto& popup = *dynamic_cast<SettingPopup*>(Open(Popups::Setting));
    // activeSelf reads the button's own flag, so each one must be switched off itself and not
    // merely sit under a hidden parent.
    for (const char* name : kDeveloperButtons)
        EXPECT_FALSE(
            Find(std::string("PopupRoot/SettingPopup/Window/Developer/") + name).activeSelf())
            << name;
    EXPECT_TRUE(popup.soundSwitch.soundOn->activeSelf());
    // The SoundOn object is the one visible while sound is on, so tapping it turns the sound off
    // and swaps the two.
    Click("PopupRoot/SettingPopup/Window/SoundOn");
    EXPECT_TRUE(popup.soundSwitch.soundOff->activeSelf());
    EXPECT_FALSE(popup.soundSwitch.soundOn->activeSelf());
    Click("PopupRoot/SettingPopup/Window/CloseButton");
    // Effects on with music off counts as on; the switch follows when it opens again.
    SoundManager::Instance()->SetSfxOn(true);
    Open(Popups::Setting);
    EXPECT_TRUE(popup.soundSwitch.soundOn->activeSelf());
}

TEST_F(DeveloperButtonsTest, MoneyAndUpgradesAreSavedInTheProfile) {
    // Starting near the top makes the cheat meet the limit: SPEED must stop at its maxLevel, while
    // TORQUE and BOOST, left alone here, end at 25.
    game().user->upgradeLevels[UpgradeType::SPEED] = 90;
    game().SaveUser();
    Open(Popups::Setting);
    Click("PopupRoot/SettingPopup/Window/Developer/MoneyButton");
    Click("PopupRoot/SettingPopup/Window/Developer/CheatUpgradeButton");
    game().LoadUserData();  // what the store holds now
    EXPECT_EQ(game().user->diamond, 1000);
    EXPECT_EQ(game().user->coin, 100000);
    EXPECT_EQ(game().GetUpgradeLevel(UpgradeType::SPEED),
              StaticGameData::upgradeKind(UpgradeType::SPEED).maxLevel);
    EXPECT_EQ(game().GetUpgradeLevel(UpgradeType::TORQUE), 25);
    EXPECT_EQ(game().GetUpgradeLevel(UpgradeType::BOOST), 25);
}

TEST_F(DeveloperButtonsTest, NextRoundAndLightingAreSavedInTheGrandPrix) {
    // A copy, since the press and the load below change the race info it is compared with.
    const RaceStep before = game().raceInfo->raceStep;
    Press("NextRaceButton");
    game().LoadRaceInfo();
    EXPECT_NE(game().raceInfo->raceStep, before);

    const auto& zones = game().raceInfo->raceData->lightTimeZones;
    Press("ChangeTimeZoneButton");
    game().LoadRaceInfo();
    // The zone must be one this race allows; the check does not ask that it differs from the one
    // before.
    EXPECT_NE(std::find(zones.begin(), zones.end(), game().raceInfo->lightTimeZone), zones.end());
    EXPECT_EQ(UIManager::instance()->GetCurrentView()->node().name(), "RaceView");
}

TEST_F(DeveloperButtonsTest, AttendanceDayMovesTheLastShownDayBackOnce) {
    const auto today = engine::Clock::LocalNow();
    // Gives the button a known day to move, whatever the lobby stored when it opened.
    store->SetString(RaceView::kAutoShownKey, today.ToString());
    Open(Popups::Setting);
    Click("PopupRoot/SettingPopup/Window/Developer/IncreaseAttendanceDayButton");
    const auto moved = engine::DateTime::Parse(store->GetString(RaceView::kAutoShownKey));
    ASSERT_TRUE(moved);
    // Only dates are compared, so the time of day does not matter. AddDays also covers month ends:
    // from 1 May the expected day is 30 April.
    EXPECT_EQ(moved->date(), today.AddDays(-1).date());
}

TEST_F(DeveloperButtonsTest, ResetDataStartsANewGameAndAutoLandingBoostToggles) {
    // Coins and a tutorial mark are put in first, so the reset has something to remove from both
    // the profile and the store.
    game().IncreaseCurrency(CurrencyType::COIN, 500);
    store->SetInt("tutorial_corner", 1);
    Press("ResetDataButton");
    EXPECT_FALSE(store->HasKey("tutorial_corner"));
    game().LoadUserData();
    EXPECT_EQ(game().user->coin, 0);

    Open(Popups::Setting);
    const std::string button = "PopupRoot/SettingPopup/Window/Developer/AutoLandingBoostButton";
    // Both clicks happen in one opening of the settings; the label has to follow the flag without
    // the popup being shown again.
    Click(button);
    EXPECT_TRUE(game().autoLandingBoost);
    EXPECT_EQ(Find(button + "/Label").GetComponent<engine::ui::Label>()->text(),
              "AutoLandingBoost:ON");
    Click(button);
    EXPECT_FALSE(game().autoLandingBoost);
}

TEST_F(UtilityPopupsTest, TheAwardsPopupHasOneRowPerEventWithItsLogoTrophiesAndBestLaps) {
    const auto& events = StaticGameData::raceDatas();
    const Race& last = *events.back();
    // The trophies and the lap time go in before the popup opens, and only for the last event, so
    // a row that showed another event's data would be caught.
    game().user->raceAwardList.back()->goldTrophyCount = 2;
    store->SetFloat(engine::Format("best_time_{0}_FINAL", last.raceId), 75000.0f);
    auto& popup = *dynamic_cast<AwardsPopup*>(Open(Popups::Awards));
    // Stops the test here when the counts differ, because the loop uses one index for both lists.
    ASSERT_EQ(popup.awardsRaceObjects.size(), events.size());
    for (std::size_t i = 0; i < events.size(); ++i) {
        const AwardsRaceObject& row = *popup.awardsRaceObjects[i];
        const bool isLast = events[i].get() == &last;
        EXPECT_TRUE(row.node().activeInHierarchy()) << events[i]->raceName;
        EXPECT_EQ(row.logoSprite->spriteName(), events[i]->logoSpriteName);
        EXPECT_EQ(row.goldCountLabel->text(), isLast ? "2" : "0") << events[i]->raceName;
        // Index 3 is the step whose time is stored under the FINAL key. The value is in
        // milliseconds: 75000 is 75 s, shown as 01:15.00. An event without a stored time shows
        // dashes.
        EXPECT_EQ(row.raceStepObjects[3]->bestLapTimeLabel->text(),
                  isLast ? "01:15.00" : "--:--.--")
            << events[i]->raceName;
    }
    Click("PopupRoot/AwardsPopup/Window/CloseButton");
    EXPECT_EQ(Current(), nullptr);
}

TEST_F(UtilityPopupsTest, TheReviewRequestComesAtTenRacesAndLaterPutsItOffTenMore) {
    // Sets the count, asks the lobby directly and reports whether the review popup came up.
    // Whatever popup is open is closed again, so the next call does not see the answer of this
    // one.
    auto shows = [this](int raceCount) {
        game().user->raceCount = raceCount;
        Find("ViewRoot/RaceView").GetComponent<RaceView>()->CheckAndShowAppReview();
        const bool shown = Current() && Current()->node().name() == "AppReviewPopup";
        if (Current())
            Current()->OnClickClose();
        return shown;
    };
    EXPECT_FALSE(shows(9));
    EXPECT_TRUE(shows(10));
    game().user->raceCount = 25;
    Open(Popups::AppReview);
    Click("PopupRoot/AppReviewPopup/Window/LaterButton");
    // Putting it off stores the current count, 25, and the next request is due ten races later: 34
    // is still too early, 35 is not.
    EXPECT_EQ(store->GetInt("last_app_review_pass_race_count"), 25);
    EXPECT_FALSE(shows(34));
    EXPECT_TRUE(shows(35));
    Open(Popups::AppReview);
    Click("PopupRoot/AppReviewPopup/Window/RateButton");
    EXPECT_EQ(store->GetInt("app_review_pass"), 1);
    ASSERT_EQ(runtime.service<engine::AppServices>()->openedUrls().size(), 1u);
    EXPECT_EQ(runtime.service<engine::AppServices>()->openedUrls()[0],
              "market://details?id=com.apexsprint.game");
    // 100 is far more than ten races past 25, so only the stored pass can be what keeps the
    // request away.
    EXPECT_FALSE(shows(100));
}

TEST_F(UtilityPopupsTest, ThePlaceholderAdCountsFiveSecondsDownBeforeItRewards) {
    auto& popup = *dynamic_cast<DummyAdsPopup*>(Open(Popups::DummyAds));
    int ended = 0;
    int cancelled = 0;
    popup.Show([&ended] { ++ended; }, [&cancelled] { ++cancelled; });
    // 60 frames are one second, which leaves 4 of the 5. The 250 that follow make 310 in all,
    // about 5.2 s, just past the end of the countdown.
    Frames(60);
    EXPECT_EQ(popup.adTimeLabel->text(), "(4)");
    EXPECT_TRUE(popup.watchingObject->activeSelf());
    Frames(250);
    EXPECT_FALSE(popup.watchingObject->activeSelf());
    EXPECT_TRUE(popup.watchEndObject->activeSelf());
    Click("PopupRoot/DummyAdsPopup/Window/WatchEnd/RewardButton");
    // The reward comes from the button and not from the countdown: it must call the first callback
    // exactly once, leave the cancel callback alone and close the popup.
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(cancelled, 0);
    EXPECT_EQ(Current(), nullptr);
}

/// The screen rectangle (x0, y0, x1, y1) a node's touch area covers: its widget, or the box
/// collider of a button drawn by its children.
std::optional<std::array<float, 4>> TouchArea(const engine::ui::Root& root, engine::Node& node) {
    // Two opposite corners, 0 and 2, are enough for an upright rectangle, so the box branch fills
    // only those.
    engine::Vector3 corners[4];
    if (auto* widget = node.GetComponent<engine::ui::Widget>()) {
        widget->GetWorldCorners(corners);
    } else if (auto* box = node.GetComponent<engine::ui::BoxCollider2D>()) {
        // Centre and size are in the node's own space: a box of 100 by 40 centred on 0,0 reaches
        // from -50,-20 to 50,20 before the node's transform is applied.
        const engine::Vector2 half = box->size * 0.5f;
        corners[0] = node.TransformPoint({box->center - half, 0.0f});
        corners[2] = node.TransformPoint({box->center + half, 0.0f});
    } else {
        // Neither a widget nor a box gives no area; callers must test for this before reading the
        // numbers.
        return std::nullopt;
    }
    const engine::Vector2 a = root.WorldToScreen(corners[0]);
    const engine::Vector2 b = root.WorldToScreen(corners[2]);
    // Sorting each axis keeps x0 <= x1 and y0 <= y1 even where the screen's y runs against the
    // world's.
    return std::array{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x),
                      std::max(a.y, b.y)};
}

/// Every visible button of the header, the footer and each popup lies wholly on the screen, and
/// the header's buttons stay clear of its coin and diamond counters.
class ButtonsOnScreenTest : public UtilityPopupsTest,
                            public ::testing::WithParamInterface<engine::Vector2> {};

TEST_P(ButtonsOnScreenTest, EveryHeaderFooterAndPopupButtonIsWhollyVisible) {
    const engine::Vector2 screen = GetParam();
    ui->SetScreenSize(screen);
    int checked = 0;
    auto check = [&](const std::string& what) {
        // One frame lets the layout follow the new screen size or the popup just opened before
        // anything is measured.
        Frames(1);
        for (auto* button : root().node().GetComponentsInChildren<engine::ui::Button>()) {
            const std::string path = what + " " + button->node().name();
            if (!button->node().activeInHierarchy())
                continue;
            const auto area = TouchArea(root(), button->node());
            // Anything as wide as the screen, less one pixel, is left out: at 1024 wide that means
            // 1023 and more.
            if (!area || (*area)[2] - (*area)[0] >= screen.x - 1.0f)  // a popup's full-screen dim
                continue;
            ++checked;
            // Half a pixel of slack on each side absorbs rounding in the projection.
            EXPECT_GE((*area)[0], -0.5f) << path;
            EXPECT_GE((*area)[1], -0.5f) << path;
            EXPECT_LE((*area)[2], screen.x + 0.5f) << path;
            EXPECT_LE((*area)[3], screen.y + 0.5f) << path;
        }
    };
    check("lobby");
    // Without a lower bound the test would pass when no button was found at all.
    EXPECT_GE(checked, 7) << "start, three header buttons and three footer tabs";
    // The right edge of the diamond box is taken as the end of the counters, so each header button
    // has to start at or beyond it.
    const auto counters = TouchArea(root(), Find("HeaderUI/CurrencyPanel/Diamond/Box"));
    ASSERT_TRUE(counters);
    for (const char* button : {"DailyMissionButton", "AwardsButton", "SettingButton"}) {
        const auto area = TouchArea(root(), Find(std::string("HeaderUI/Buttons/") + button));
        ASSERT_TRUE(area) << button;
        EXPECT_GE((*area)[0], (*counters)[2]) << button << " lies over the counters";
    }
    for (PopupName popup :
         {Popups::Pause, Popups::Quit, Popups::Setting, Popups::AppReview, Popups::DummyAds}) {
        runtime.service<DebugMenu>()->shown = true;  // the widest settings
        Open(popup);
        check(popup.c_str());
    }
}

// Shapes from 4:3 through 16:9 to 21:9, and one that is taller than wide, where the width is
// tightest.
INSTANTIATE_TEST_SUITE_P(Screens, ButtonsOnScreenTest,
                         ::testing::Values(engine::Vector2(1024, 768), engine::Vector2(1280, 720),
                                           engine::Vector2(2520, 1080), engine::Vector2(600, 700)));

}  // namespace
