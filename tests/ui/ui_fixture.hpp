#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/runtime.hpp"
#include "engine/input/scripted_input.hpp"
#include "engine/store/database.hpp"
#include "engine/store/key_value_store.hpp"
#include "game/game_event_hooks.hpp"
#include "ui/popup_base.hpp"
#include "ui/view_base.hpp"

namespace ui_test {

/// What the fixture's views, popups and sound hook did, in order ("RaceView.Show", "sound").
using EventLog = std::vector<std::string>;

class RecordingView final : public ViewBase {
  public:
    EventLog* log = nullptr;
    void Initialize() override { Record("Initialize"); }
    void Show() override {
        Record("Show");
        ViewBase::Show();
    }
    void Hide() override {
        Record("Hide");
        ViewBase::Hide();
    }

  private:
    void Record(const char* what) { log->push_back(node().name() + "." + what); }
};

class RecordingPopup final : public PopupBase {
  public:
    EventLog* log = nullptr;
    void Initialize() override { log->push_back(node().name() + ".Initialize"); }
    void Show() override {
        log->push_back(node().name() + ".Show");
        PopupBase::Show();
    }
};

/// A runtime with an in-memory save, scripted input and a sound hook that logs, and an "Ingame"
/// scene with the interface roots below "UI Root":
///   views  "RaceView" (header, footer, back key), "ShopView" (header, footer),
///          "IngameView" (back key only);
///   popups "PausePopup", "SettingPopup" (topHeaderUI), "QuitPopup";
///   a header with counters on a panel, a footer with three tabs, a touch cover.
class UiTest : public ::testing::Test {
  protected:
    UiTest();

    /// Loads "Ingame" (again) and runs one frame so every component has started.
    void LoadIngame();
    /// Presses a key for one frame and runs that frame.
    void PressKey(engine::Key key);
    [[nodiscard]] RecordingView& View(const std::string& name);
    [[nodiscard]] RecordingPopup& Popup(const std::string& name);
    /// The node at a path below "UI Root".
    [[nodiscard]] engine::Node& UiNode(const std::string& path);
    [[nodiscard]] int CountOf(const std::string& event) const;

    engine::Runtime runtime;
    engine::ScriptedInput* input = nullptr;
    EventLog log;
};

}  // namespace ui_test
