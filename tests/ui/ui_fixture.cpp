/*
 * Builds the interface scene that the manager tests run against and the helpers that drive it. The
 * constructor installs the save, the scripted input and the sound hook, then only registers
 * "Ingame"; the nodes come into being when LoadIngame loads it, and anew on every further load.
 * Views, popups and the sound hook write to one shared log, so a test can check the order of
 * events across all of them. References taken from View, Popup or UiNode belong to the scene
 * loaded at that time and must be fetched again after a reload.
 */
#include "tests/ui/ui_fixture.hpp"

#include <algorithm>

#include "engine/ui/label.hpp"
#include "engine/ui/panel.hpp"
#include "engine/ui/tweens.hpp"
#include "game/game_event_hooks.hpp"
#include "tests/support/memory_save.hpp"
#include "ui/counting_label.hpp"
#include "ui/footer_ui.hpp"
#include "ui/header_ui.hpp"

namespace ui_test {
namespace {

// The node is switched off before the component is added, so no view is showing until a test asks
// for one. Returning the view lets the caller set its header buttons.
RecordingView& AddView(engine::Node& root, EventLog& log, const char* name, bool header,
                       bool footer, bool backKey) {
    engine::Node& node = root.AddChild(name);
    node.SetActive(false);
    auto& view = node.AddComponent<RecordingView>();
    view.log = &log;
    view.header = header;
    view.footer = footer;
    view.useBackKey = backKey;
    return view;
}

void AddPopup(engine::Node& root, EventLog& log, const char* name, bool topHeaderUI) {
    engine::Node& node = root.AddChild(name);
    node.SetActive(false);
    auto& popup = node.AddComponent<RecordingPopup>();
    popup.log = &log;
    popup.topHeaderUI = topHeaderUI;
}

// Label and counter share one node, so a test can reach the counter from the header's label with
// GetComponent.
engine::ui::Label& AddCounter(engine::Node& parent, const char* name) {
    engine::Node& node = parent.AddChild(name);
    auto& label = node.AddComponent<engine::ui::Label>();
    node.AddComponent<CountingLabel>();
    return label;
}

void BuildHeader(engine::Node& root) {
    engine::Node& node = root.AddChild("HeaderUI");
    auto& header = node.AddComponent<HeaderUI>();
    engine::Node& panel = node.AddChild("CurrencyPanel");
    header.currencyPanel = &panel.AddComponent<engine::ui::Panel>();
    header.coinLabel = &AddCounter(panel, "CoinLabel");
    header.diamondLabel = &AddCounter(panel, "DiamondLabel");
    header.dailyMissionButton = &node.AddChild("DailyMissionButton");
    header.awardsButton = &node.AddChild("AwardsButton");
    header.settingButton = &node.AddChild("SettingButton");
}

// Tests look up "Off/Button/HighLightEffect" below a tab, so these names and their nesting must
// stay as they are. The effect and the pulse both start off, which means that a test finding them
// on has seen the footer switch them on.
ViewButton& AddTab(engine::Node& footer, const char* name) {
    engine::Node& tab = footer.AddChild(name);
    tab.AddChild("On");
    engine::Node& off = tab.AddChild("Off");
    // SetActive applies to the last node of the chain: the effect is off while "Button" stays
    // active.
    off.AddChild("Button").AddChild("HighLightEffect").SetActive(false);
    auto& pulse = off.AddComponent<engine::ui::TweenScale>();
    pulse.to = engine::Vector3(1.1f);
    pulse.style = engine::ui::Tweener::Style::PingPong;
    pulse.setEnabled(false);
    return tab.AddComponent<ViewButton>();
}

void BuildFooter(engine::Node& root) {
    engine::Node& node = root.AddChild("FooterUI");
    auto& footer = node.AddComponent<FooterUI>();
    footer.raceButton = &AddTab(node, "RaceTab");
    footer.shopButton = &AddTab(node, "ShopTab");
    footer.tuningButton = &AddTab(node, "TuningTab");
}

}  // namespace

UiTest::UiTest() {
    engine::InstallMemorySave(runtime);
    input = &engine::ScriptedInput::Install(runtime);
    // A clip is logged with a prefix, so "se_normal_btn" appears as "sound se_normal_btn".
    GameEventHooks::Of(runtime).playSound = [this](std::string_view clip) {
        log.push_back("sound " + std::string(clip));
    };
    runtime.scenes().Register("Ingame", [this](engine::Scene&) {
        engine::Node& root = engine::Node::Create("UI Root");
        engine::Node& views = root.AddChild("ViewRoot");
        AddView(views, log, "RaceView", true, true, true).headerButtonOption = {true, true, true};
        // Only the setting button is chosen, so moving here from RaceView must hide the awards
        // button.
        AddView(views, log, "ShopView", true, true, false).headerButtonOption.setting = true;
        AddView(views, log, "IngameView", false, false, true);
        engine::Node& popups = root.AddChild("PopupRoot");
        AddPopup(popups, log, "PausePopup", false);
        AddPopup(popups, log, "SettingPopup", true);
        AddPopup(popups, log, "QuitPopup", false);
        BuildHeader(root);
        BuildFooter(root);
        engine::Node& cover = root.AddChild("TouchCover");
        cover.AddChild("ObjectRoot").SetActive(false);
    });
}

void UiTest::LoadIngame() {
    engine::LoadScene("Ingame");
    runtime.Frame(0.02);
    runtime.Frame(0.02);
}

void UiTest::PressKey(engine::Key key) {
    // The key has to be scripted before the frame runs; its effects are in place when this
    // returns.
    input->KeyPress(key);
    runtime.Frame(0.02);
}

RecordingView& UiTest::View(const std::string& name) {
    return *UiNode("ViewRoot/" + name).GetComponent<RecordingView>();
}

RecordingPopup& UiTest::Popup(const std::string& name) {
    return *UiNode("PopupRoot/" + name).GetComponent<RecordingPopup>();
}

engine::Node& UiTest::UiNode(const std::string& path) {
    engine::Node* node = runtime.scenes().activeScene()->Find("UI Root/" + path);
    EXPECT_NE(node, nullptr) << path;
    return *node;
}

// Counts exact matches over the whole log, so earlier events count too unless the test cleared it.
int UiTest::CountOf(const std::string& event) const {
    return static_cast<int>(std::count(log.begin(), log.end(), event));
}

}  // namespace ui_test
