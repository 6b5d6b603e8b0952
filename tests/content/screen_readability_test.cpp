// Every screen of the game read from its widget tree, headless, at 16:9, 4:3 and 800 x 600:
// each text must stand out from its panel and keep clear of icons and panel edges.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "content/cars/show_car.hpp"
#include "content/scenes/ui_parts.hpp"
#include "content/sprites/game_atlas.hpp"
#include "engine/core/runtime.hpp"
#include "engine/input/input.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/platform/application.hpp"
#include "engine/ui/anchor.hpp"
#include "engine/ui/font_library.hpp"
#include "engine/ui/panel.hpp"
#include "engine/ui/root.hpp"
#include "engine/ui/ui_system.hpp"
#include "engine/ui/widget.hpp"
#include "game/currency.hpp"
#include "game/game_manager.hpp"
#include "lobby/grand_prix_flow.hpp"
#include "lobby/result_view.hpp"
#include "lobby/winner_popup.hpp"
#include "race/auto_player.hpp"
#include "race/ingame_view.hpp"
#include "tests/support/ingame_scene.hpp"
#include "tests/support/memory_save.hpp"
#include "tests/support/ui_audit.hpp"
#include "ui/dummy_ads_popup.hpp"
#include "ui/ui_manager.hpp"

namespace {

// Screens seen through their flows: opened bare they show every state at once.
constexpr const char* kFlowOnlyScreens[] = {"IngameView",  "RaceView",      "ResultView",
                                            "WinnerPopup", "NextRacePopup", "DummyAdsPopup"};

struct ScreenSize {
    const char* name;
    int width, height;
};

class ScreenReadabilityTest : public ::testing::TestWithParam<ScreenSize> {
  protected:
    void SetUp() override {
        engine::InstallMemorySave(runtime);
        content::MarkDailyPopupsShown(runtime);
        runtime.AddService<engine::AppServices>();
        content::InstallGameInterface(runtime, engine::ui::FindDataDirectory())
            .SetScreenSize(
                {static_cast<float>(GetParam().width), static_cast<float>(GetParam().height)});
        InstallWorld();
        content::LoadIngameScene(runtime);
        Seconds(1.0f);
    }
    /// What the scene needs beyond its interface.
    virtual void InstallWorld() {}
    void Seconds(float seconds) {
        runtime.RunFrames(static_cast<int>(seconds * 60.0f), 1.0 / 60.0);
    }
    engine::ui::Root& root() {
        return *runtime.scenes().activeScene()->Find("UI Root")->GetComponent<engine::ui::Root>();
    }
    /// The names of the children of "UI Root/`folder`": the views or the popups.
    std::vector<std::string> ScreensIn(const std::string& folder) {
        std::vector<std::string> names;
        for (const auto& child : content::FindUi(runtime, folder)->children())
            names.push_back(child->name());
        return names;
    }
    /// Both checks on what the screen shows now; each fault is reported once, with the screen's
    /// name.
    void Audit(const std::string& screen) {
        std::vector<engine::ui::TextFault> faults = engine::ui::LowContrastTexts(root());
        for (auto& fault : engine::ui::CrowdedTexts(root()))
            faults.push_back(std::move(fault));
        for (const auto& fault : faults) {
            if (reported_.insert(screen + fault.path + fault.why).second)
                ADD_FAILURE() << screen << " " << GetParam().name << ": \"" << fault.text
                              << "\" at " << fault.path << ": " << fault.why;
        }
    }

    engine::Runtime runtime;

  private:
    std::set<std::string> reported_;
};

TEST_P(ScreenReadabilityTest, EveryViewAndPopupIsReadable) {
    Audit("RaceView");
    for (const std::string& view : ScreensIn("ViewRoot")) {
        if (std::ranges::find(kFlowOnlyScreens, view) != std::end(kFlowOnlyScreens))
            continue;
        UIManager::instance()->ShowView(ViewName{view.c_str()});  // found in the scene
        Seconds(1.5f);
        Audit(view);
    }
    UIManager::instance()->ShowView(Views::Race);
    Seconds(1.0f);
    for (const std::string& popup : ScreensIn("PopupRoot")) {
        if (std::ranges::find(kFlowOnlyScreens, popup) != std::end(kFlowOnlyScreens))
            continue;
        UIManager::instance()->ShowPopup(PopupName{popup.c_str()});
        Seconds(1.5f);
        Audit(popup);
        content::CloseOpenPopup();
        Seconds(0.5f);
    }
    UIManager::instance()->ShowPopup<DummyAdsPopup>(Popups::DummyAds)->Show([] {});
    Seconds(1.0f);
    Audit("DummyAdsPopup");
}

// The result as a race hands it over (a place that passes, one that does not, a retirement),
// then with the reward taken and the way on shown.
TEST_P(ScreenReadabilityTest, TheResultIsReadableInEachOfItsStates) {
    const struct {
        bool retired;
        int rank;
    } races[] = {{false, 1}, {false, 6}, {true, 8}};
    for (const auto& race : races) {
        const std::string name = "ResultView " + std::string(race.retired ? "retired" : "place ") +
                                 (race.retired ? "" : std::to_string(race.rank));
        auto* result = UIManager::instance()->ShowView<ResultView>(Views::Result);
        ASSERT_NE(result, nullptr);
        result->Show(race.retired, race.rank, GameManager::instance()->raceInfo, 0.4f);
        Seconds(3.5f);
        Audit(name);
        result->OnClickReward();
        Seconds(3.0f);
        Audit(name + " rewarded");
        content::CloseOpenPopup();
    }
}

// The end of a grand prix: the winner's popup for each podium place, then the hand-over to the
// next grand prix from its start to its OK button.
TEST_P(ScreenReadabilityTest, TheGrandPrixEndIsReadable) {
    for (const int rank : {3, 2}) {
        UIManager::instance()
            ->ShowPopup<WinnerPopup>(Popups::Winner)
            ->Show(rank, Currency::Create(CurrencyType::DIAMOND, 10 * rank));
        Seconds(1.0f);
        Audit("WinnerPopup place " + std::to_string(rank));
        content::CloseOpenPopup();
        Seconds(0.5f);
    }
    GameManager::instance()->raceInfo->raceStep = RaceStep::FINAL;
    ASSERT_TRUE(ShowWinnerAndNextRace(1));
    Seconds(1.0f);
    Audit("WinnerPopup place 1");
    dynamic_cast<WinnerPopup*>(UIManager::instance()->currentPopup.get())->OnClickReward();
    // 2, 4 and 9.5 s on (the reward's diamonds have flown to the header; the OK button shows).
    for (const float wait : {2.0f, 2.0f, 5.5f}) {
        Seconds(wait);
        Audit("NextRacePopup");
    }
    EXPECT_TRUE(content::FindUi(runtime, "PopupRoot/NextRacePopup")->activeInHierarchy());
}

// The tuning screen's two panels, laid out for 16:9, stand side by side on the screen at every
// size (at 4:3 they shrink), and a wider screen gives them back their own size.
TEST_P(ScreenReadabilityTest, TheTuningPanelsStandSideBySide) {
    UIManager::instance()->ShowView(Views::Tuning);
    Seconds(0.5f);
    const auto box = [this](const char* path) {
        const auto* bg = content::FindUi(runtime, path)->GetComponent<engine::ui::Widget>();
        engine::Vector3 corners[4];
        bg->GetWorldCorners(corners);
        return std::pair(root().WorldToScreen(corners[0]), root().WorldToScreen(corners[2]));
    };
    const auto [upgradeA, upgradeB] = box("ViewRoot/TuningView/UpgradePanel/Bg");
    const auto [paintA, paintB] = box("ViewRoot/TuningView/DecalPanel/Bg");
    EXPECT_GT(std::min(upgradeA.x, upgradeB.x), 0.0f);
    EXPECT_LT(std::max(upgradeA.x, upgradeB.x), std::min(paintA.x, paintB.x));
    EXPECT_LT(std::max(paintA.x, paintB.x), static_cast<float>(GetParam().width));

    runtime.service<engine::ui::UiSystem>()->SetScreenSize({1280.0f, 720.0f});
    Seconds(0.1f);
    EXPECT_EQ(content::FindUi(runtime, "ViewRoot/TuningView/UpgradePanel")->localScale().x, 1.0f);
}

// The shop opens focused on the player's car, the first of the strip for a new player: its card
// lies whole on the screen at every size.
TEST_P(ScreenReadabilityTest, TheShopsFocusedCarIsWholeOnTheScreen) {
    UIManager::instance()->ShowView(Views::Shop);
    Seconds(1.0f);
    const auto* card = content::FindUi(runtime, "ViewRoot/ShopView/CarList/ScrollView/0")
                           ->GetComponent<engine::ui::Widget>();
    ASSERT_NE(card, nullptr);
    engine::Vector3 corners[4];
    card->GetWorldCorners(corners);
    const engine::Vector2 a = root().WorldToScreen(corners[0]),
                          b = root().WorldToScreen(corners[2]);
    EXPECT_GE(std::min(a.x, b.x), 0.0f);
    EXPECT_LE(std::max(a.x, b.x), static_cast<float>(GetParam().width));
}

// The checks themselves, on a card laid over the lobby in a panel above everything.
TEST_P(ScreenReadabilityTest, ACardsFaultsAreFoundAndAMendedCardPasses) {
    using namespace content::ui_parts;
    engine::Node& card = AddNode(*runtime.scenes().activeScene()->Find("UI Root"), "Card");
    card.AddComponent<engine::ui::Panel>().setDepth(5000);
    AddSprite(card, "Bg", "panel_card", {420.0f, 160.0f}, 1, {}, true);  // white
    auto& pale = AddLabel(card, "Pale", "PALE TEXT", {300.0f, 40.0f}, 2, {28, true, kPaleGold},
                          {0.0f, 40.0f});
    auto& crossed = AddLabel(card, "Crossed", "ICON CROSSED", {300.0f, 40.0f}, 2,
                             {28, true, kCardInk}, {0.0f, -20.0f});
    AddSprite(card, "Icon", "icon_coin", {40.0f, 40.0f}, 3, {-90.0f, -20.0f});
    auto& outside = AddLabel(card, "Outside", "THIS TEXT RUNS OUT OF ITS CARD", {600.0f, 40.0f}, 2,
                             {28, true, kCardInk}, {0.0f, -60.0f});
    // Wholly past the right edge at every size.
    auto& offScreen =
        AddLabel(*runtime.scenes().activeScene()->Find("UI Root"), "OffScreen", "PAST THE EDGE",
                 {300.0f, 40.0f}, 2, {28, true, kCardInk}, {900.0f, 0.0f});
    offScreen.node().AddComponent<engine::ui::Panel>().setDepth(5001);
    // A button cut by the right edge, its text whole on it.
    auto& cut = AddSprite(card, "Cut", "button_green", {200.0f, 60.0f}, 4);
    engine::ui::Anchor& cutAt =
        AnchorTo(cut.node(), engine::ui::Anchor::Side::Right, {-40.0f, 0.0f});
    AddInkRim(AddLabel(cut.node(), "Label", "CUT", {60.0f, 40.0f}, 5, {28, true}, {-60.0f, 0.0f}));
    Seconds(0.1f);
    auto paths = [](const std::vector<engine::ui::TextFault>& faults) {
        std::vector<std::string> found;
        for (const auto& fault : faults) {
            if (fault.path.starts_with("Card/") || fault.path.starts_with("OffScreen"))
                found.push_back(fault.path + " " + fault.why);
        }
        return found;
    };
    const std::vector<std::string> pales = paths(engine::ui::LowContrastTexts(root()));
    ASSERT_EQ(pales.size(), 1u);
    EXPECT_TRUE(pales[0].starts_with("Card/Pale contrast 1.")) << pales[0] << ": gold on white";
    EXPECT_THAT(
        paths(engine::ui::CrowdedTexts(root())),
        ::testing::IsSupersetOf({"Card/Crossed meets Card/Icon", "Card/Outside meets Card/Bg",
                                 "OffScreen meets the screen's edge",
                                 "Card/Cut/Label its panel Card/Cut meets the screen's edge"}))
        << "the text past the card's edge also meets the lobby's panels under it";

    pale.setColor(kCardInk);
    crossed.node().setLocalPosition({50.0f, -20.0f, 0.0f});
    crossed.setWidth(220);
    outside.setWidth(380);
    offScreen.node().setLocalPosition({0.0f, 10.0f, 0.0f});  // back on the card
    cutAt.pixelOffset = {-140.0f, 0.0f};
    Seconds(0.1f);
    EXPECT_TRUE(paths(engine::ui::LowContrastTexts(root())).empty());
    EXPECT_THAT(paths(engine::ui::CrowdedTexts(root())), ::testing::IsEmpty());
}

/// The same with the game's cars and physics, and a good player touching the race (who also
/// closes the tutorials that stop it).
class RaceScreenReadabilityTest : public ScreenReadabilityTest {
  protected:
    void InstallWorld() override {
        content::InstallCars(runtime, content::CarPaint::Unpainted);
        engine::InstallPhysics(runtime);
        engine::InputState* input = runtime.service<engine::InputState>();
        if (!input)
            input = &engine::InstallInput(runtime);
        input->AddSource(runtime.AddService<AutoPlayer>());
    }
};

// The first race from the lobby's START to its result: the countdown, the controls and their
// first-race tutorials, the finish, looked at every second.
TEST_P(RaceScreenReadabilityTest, AWholeRaceIsReadable) {
    content::Tap(runtime, *content::FindUi(runtime, "ViewRoot/RaceView/StartButton"));
    Seconds(0.1f);
    auto* race = dynamic_cast<IngameView*>(UIManager::instance()->GetCurrentView());
    ASSERT_NE(race, nullptr);
    const engine::Ref<IngameView> view(race);
    for (int second = 0; second < 240 && view && !view->resultShown(); ++second) {
        Audit("IngameView");
        Seconds(1.0f);
    }
    ASSERT_TRUE(view && view->resultShown()) << "the race ends within 4 minutes";
    Audit("IngameView finish");
}

const auto kSizes = ::testing::Values(ScreenSize{"16x9", 1280, 720}, ScreenSize{"4x3", 960, 720},
                                      ScreenSize{"800x600", 800, 600});
const auto kSizeName = [](const auto& info) { return std::string(info.param.name); };
INSTANTIATE_TEST_SUITE_P(Sizes, ScreenReadabilityTest, kSizes, kSizeName);
INSTANTIATE_TEST_SUITE_P(Sizes, RaceScreenReadabilityTest, kSizes, kSizeName);

}  // namespace
