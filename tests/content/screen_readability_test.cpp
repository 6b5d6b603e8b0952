// Every screen of the game read from its widget tree, headless, at 16:9, 4:3 and 800 x 600:
// each text must stand out from its panel and keep clear of icons and panel edges.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "content/scenes/ui_parts.hpp"
#include "content/sprites/game_atlas.hpp"
#include "engine/core/runtime.hpp"
#include "engine/platform/application.hpp"
#include "engine/ui/font_library.hpp"
#include "engine/ui/panel.hpp"
#include "engine/ui/root.hpp"
#include "engine/ui/ui_system.hpp"
#include "game/game_manager.hpp"
#include "lobby/result_view.hpp"
#include "tests/support/ingame_scene.hpp"
#include "tests/support/memory_save.hpp"
#include "tests/support/ui_audit.hpp"
#include "ui/ui_manager.hpp"

namespace {

/// Faults seen and not yet mended, by a part of the label's path and the check that finds them;
/// any other fault fails the test. Mend one, then strike its row.
struct KnownFault {
    const char* pathPart;
    const char* check;  // "contrast" or "meets"
};
constexpr KnownFault kKnownFaults[] = {
    {"ReceiveImpossibleButton/AlignRoot/CenterAlign/AmountLabel", "contrast"},
    {"CarSprite/CarLabel", "contrast"},
    {"SoundOn/State", "contrast"},
    {"WinnerPopup/Window/Rank_", "contrast"},
    {"RewardButton/AmountLabel", "contrast"},
    {"RaceObject/Round_", "contrast"},     // the round numbers on their discs
    {"RaceStepObject/Step_", "contrast"},  // the result's round numbers
    {"ResultView/RankRoot/Rank", "contrast"},
    {"ShopView/CarList/ScrollView/", "contrast"},  // the yellow ad count "0/5" at 4:3
    {"TuningView/CarSwitch/CarName", "meets"},     // under the upgrade panel at 4:3 and 800 x 600
};
// Popups that show only through their flows: opened bare they show every state at once.
constexpr const char* kFlowOnlyPopups[] = {"NextRacePopup", "DummyAdsPopup"};

bool Known(const engine::ui::TextFault& fault) {
    return std::ranges::any_of(kKnownFaults, [&fault](const KnownFault& known) {
        return fault.path.find(known.pathPart) != std::string::npos &&
               fault.why.starts_with(known.check);
    });
}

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
        content::LoadIngameScene(runtime);
        Seconds(1.0f);
    }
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
    /// Both checks on what the screen shows now; each fault is reported with the screen's name.
    void Audit(const std::string& screen) {
        std::vector<engine::ui::TextFault> faults = engine::ui::LowContrastTexts(root());
        for (auto& fault : engine::ui::CrowdedTexts(root()))
            faults.push_back(std::move(fault));
        for (const auto& fault : faults) {
            if (!Known(fault))
                ADD_FAILURE() << screen << " " << GetParam().name << ": \"" << fault.text
                              << "\" at " << fault.path << ": " << fault.why;
        }
    }

    engine::Runtime runtime;
};

TEST_P(ScreenReadabilityTest, EveryViewAndPopupIsReadable) {
    Audit("RaceView");
    for (const std::string& view : ScreensIn("ViewRoot")) {
        if (view == Views::Ingame.value() || view == Views::Race.value())
            continue;
        UIManager::instance()->ShowView(ViewName{view.c_str()});  // found in the scene
        Seconds(1.5f);
        Audit(view);
    }
    // The result as a race hands it over: a place that passes and one that does not.
    for (const int rank : {1, 6}) {
        auto* result = UIManager::instance()->ShowView<ResultView>(Views::Result);
        ASSERT_NE(result, nullptr);
        result->Show(false, rank, GameManager::instance()->raceInfo, 0.0f);
        Seconds(3.5f);
        Audit("ResultView place " + std::to_string(rank));
    }
    UIManager::instance()->ShowView(Views::Race);
    Seconds(1.0f);
    for (const std::string& popup : ScreensIn("PopupRoot")) {
        if (std::ranges::find(kFlowOnlyPopups, popup) != std::end(kFlowOnlyPopups))
            continue;
        UIManager::instance()->ShowPopup(PopupName{popup.c_str()});
        Seconds(1.5f);
        Audit(popup);
        content::CloseOpenPopup();
        Seconds(0.5f);
    }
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
    auto& offScreen =
        AddLabel(*runtime.scenes().activeScene()->Find("UI Root"), "OffScreen", "PAST THE EDGE",
                 {300.0f, 40.0f}, 2, {28, true, kCardInk}, {700.0f, 0.0f});
    offScreen.node().AddComponent<engine::ui::Panel>().setDepth(5001);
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
        ::testing::IsSupersetOf({"Card/Crossed meets Card/Icon", "Card/Outside meets Card/Bg"}))
        << "the text past the card's edge also meets the lobby's panels under it";

    pale.setColor(kCardInk);
    crossed.node().setLocalPosition({50.0f, -20.0f, 0.0f});
    crossed.setWidth(220);
    outside.setWidth(380);
    offScreen.node().setLocalPosition({0.0f, 10.0f, 0.0f});  // back on the card
    Seconds(0.1f);
    EXPECT_TRUE(paths(engine::ui::LowContrastTexts(root())).empty());
    EXPECT_THAT(paths(engine::ui::CrowdedTexts(root())), ::testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Sizes, ScreenReadabilityTest,
                         ::testing::Values(ScreenSize{"16x9", 1280, 720},
                                           ScreenSize{"4x3", 960, 720},
                                           ScreenSize{"800x600", 800, 600}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
