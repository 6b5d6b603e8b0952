/*
 * Drives the settings popup's desktop rows the way a player does and checks what reaches the saved
 * store and the running game. The fixture loads the scene, connects the options and opens the
 * popup; each test then taps buttons through the UI system and reads the result from the store,
 * the SoundManager or the scene. The order of the set-up matters, because the stored values must
 * exist before ConnectDesktopOptions applies them.
 */
#include "app/desktop_options_link.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/desktop_settings.hpp"
#include "app/frame_rate_counter.hpp"
#include "content/scenes/scenes.hpp"
#include "engine/core/clock.hpp"
#include "engine/core/node.hpp"
#include "engine/input/scripted_input.hpp"
#include "engine/platform/application.hpp"
#include "engine/store/database.hpp"
#include "engine/store/key_value_store.hpp"
#include "engine/ui/root.hpp"
#include "engine/ui/ui_system.hpp"
#include "lobby/race_view.hpp"
#include "services/sound_manager.hpp"
#include "ui/ui_manager.hpp"

namespace apex {
namespace {

/// The "Ingame" scene headless with the settings popup open, its desktop rows connected to the
/// store as the program connects them (no window: the rows' window half is the window test's).
class DesktopOptionsLinkTest : public ::testing::Test {
  protected:
    DesktopOptionsLinkTest() {
        auto& database = runtime.AddService<engine::Database>();
        store = &runtime.AddService<engine::KeyValueStore>(database);
        store->SetString(RaceView::kAutoShownKey, engine::Clock::LocalNow().ToString());
        // Half volume, so the scaling at start can be told from an untouched level and the Music
        // row has room to move both ways.
        store->SetFloat("desktop_music_volume", 0.5f);
        runtime.AddService<engine::AppServices>();
        engine::ScriptedInput::Install(runtime);
        ui = &engine::ui::InstallUi(runtime);
        content::RegisterScenes(runtime);
        runtime.scenes().LoadSceneNow("Ingame");
        // Read before ConnectDesktopOptions, which multiplies the level by the stored volume: a
        // level of 0.5 would become 0.25. The tests need the unscaled one.
        musicLevel = SoundManager::Instance()->bgmMaxVolume;
        ConnectDesktopOptions(runtime, *store, nullptr);
        runtime.RunFrames(2, 1.0 / 60.0);
        UIManager::instance()->ShowPopup(Popups::Setting);
        runtime.RunFrames(1, 1.0 / 60.0);
    }
    /// A finger's tap on a button of the popup's window.
    void Click(const std::string& path) {
        engine::Node* node =
            runtime.scenes().activeScene()->Find("UI Root/PopupRoot/SettingPopup/Window/" + path);
        // A failed assertion leaves only Click, not the test that called it; the path in the
        // message tells which button was missing.
        ASSERT_NE(node, nullptr) << path;
        const auto* root = node->GetComponentInParent<engine::ui::Root>();
        // Pointer events carry screen positions, so the button's world position is converted
        // first. Began and Ended at the same point with the same pointer id make a tap.
        const engine::Vector2 at = root->WorldToScreen(node->position());
        ui->Dispatch({at, engine::ui::PointerPhase::Began, 1});
        ui->Dispatch({at, engine::ui::PointerPhase::Ended, 1});
    }
    [[nodiscard]] FrameRateCounter* Counter() {
        return engine::FindObjectOfType<FrameRateCounter>();
    }

    engine::Runtime runtime;
    engine::KeyValueStore* store = nullptr;
    engine::ui::UiSystem* ui = nullptr;
    float musicLevel = 0.0f;  // the music's own level before the player's volume
};

TEST_F(DesktopOptionsLinkTest, TheStoredMusicVolumeSetsTheMusicLevelAtStart) {
    EXPECT_FLOAT_EQ(SoundManager::Instance()->bgmMaxVolume, musicLevel * 0.5f);
}

TEST_F(DesktopOptionsLinkTest, EachRowChangesItsSettingInTheSavedStoreAtOnce) {
    // Each row pairs a button with a check of the store after one tap: music goes from 0.5 to 0.6
    // and effects from 1 to 0.9. The fallback of 0 makes a key that was never written fail. Vsync
    // is the one switch expected to go off.
    const struct {
        const char* button;
        std::function<bool(const engine::KeyValueStore&)> saved;
    } rows[] = {
        {"Rows/Music/UpButton",
         [](const auto& s) { return s.GetFloat("desktop_music_volume", 0.0f) == 0.6f; }},
        {"Rows/Effects/DownButton",
         [](const auto& s) { return s.GetFloat("Sound", 0.0f) == 0.9f; }},
        {"Rows/Fullscreen/Button",
         [](const auto& s) { return DesktopSettings::Load(s).fullscreen; }},
        {"Rows/FrameCap/Button",
         [](const auto& s) {
             return DesktopSettings::Load(s).frameCap == engine::FrameCap::Uncapped;
         }},
        {"Rows/Vsync/Button", [](const auto& s) { return !DesktopSettings::Load(s).vsync; }},
        {"Rows/ShowFps/Button", [](const auto& s) { return DesktopSettings::Load(s).showFps; }},
    };
    for (const auto& row : rows) {
        Click(row.button);
        EXPECT_TRUE(row.saved(*store)) << row.button;
    }
    EXPECT_FLOAT_EQ(SoundManager::Instance()->bgmMaxVolume, musicLevel * 0.6f)
        << "the music follows at once";
    EXPECT_FLOAT_EQ(SoundManager::Instance()->soundVolume(), 0.9f);
}

TEST_F(DesktopOptionsLinkTest, VolumesStopAtTheEndsAndTheFrameRateDisplayComesAndGoes) {
    // From 0.5, five taps in steps of 0.1 reach 0; the other seven must leave it there.
    for (int i = 0; i < 12; ++i)
        Click("Rows/Music/DownButton");
    EXPECT_EQ(DesktopSettings::Load(*store).musicVolume, 0.0f);
    // One step down first, so that "Sound" is written at all and the taps up have something to
    // change: the first returns to 1 and the other eleven must not pass it.
    Click("Rows/Effects/DownButton");
    for (int i = 0; i < 12; ++i)
        Click("Rows/Effects/UpButton");
    EXPECT_EQ(store->GetFloat("Sound", 0.0f), 1.0f);

    // Establishes that no counter exists beforehand, so the one found after the tap comes from the
    // row.
    EXPECT_EQ(Counter(), nullptr);
    Click("Rows/ShowFps/Button");
    ASSERT_NE(Counter(), nullptr);
    Click("Rows/ShowFps/Button");
    EXPECT_EQ(Counter(), nullptr) << "switched off, it is hidden";
    EXPECT_FALSE(DesktopSettings::Load(*store).showFps);
}

}  // namespace
}  // namespace apex
