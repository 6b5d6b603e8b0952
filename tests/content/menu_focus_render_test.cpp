#include <gtest/gtest.h>

#include <string>

#include "engine/input/scripted_input.hpp"
#include "engine/render/texture.hpp"
#include "engine/ui/root.hpp"
#include "engine/ui/sprite.hpp"
#include "tests/support/ingame_scene.hpp"
#include "tests/support/picture_test.hpp"
#include "ui/menu_focus.hpp"
#include "ui/ui_manager.hpp"

namespace {

/// The focus ring as a keyboard or gamepad player sees it, drawn by the real GL renderer at
/// 16:9 (skipped without GL 3.3). With APEX_POPUP_PICTURES=DIR the pictures are kept there as
/// MenuFocus_<screen>_16x9.png.
class MenuFocusRenderTest : public engine::PictureTest<> {
  protected:
    MenuFocusRenderTest() : PictureTest("APEX_POPUP_PICTURES") {}
    void ShowScreen() override {
        input = &engine::ScriptedInput::Install(*runtime);
        content::LoadIngameScene(*runtime);
        runtime->RunFrames(2, 1.0 / 60.0);
        content::CloseOpenPopup();  // the first day's popups stand over the lobby
        runtime->RunFrames(20, 1.0 / 60.0);
    }
    void Press(engine::Key key) {
        input->KeyPress(key);
        runtime->RunFrames(12, 1.0 / 60.0);
    }
    MenuFocus& focus() {
        return *content::FindUi(*runtime, "MenuFocus")->GetComponent<MenuFocus>();
    }
    /// The ring's yellow line shows at the middle of its top edge, a few units inside it.
    void ExpectRingDrawn(const std::string& what) {
        engine::Vector3 corners[4];
        focus().ring->GetWorldCorners(corners);  // bottom-left, top-left, top-right, bottom-right
        const auto* root = focus().node().GetComponentInParent<engine::ui::Root>();
        const engine::Vector3 top = (corners[1] + corners[2]) * 0.5f - engine::Vector3(0, 5, 0);
        const engine::Vector2 at = root->WorldToScreen(top);
        const std::uint32_t pixel = frame->GetPixel(static_cast<int>(at.x), static_cast<int>(at.y));
        const int red = static_cast<int>(pixel >> 24);  // RGBA, red in the high byte
        const int green = static_cast<int>((pixel >> 16) & 0xFF);
        const int blue = static_cast<int>((pixel >> 8) & 0xFF);
        EXPECT_TRUE(red > 200 && green > 150 && blue < 140)
            << what << ": " << red << " " << green << " " << blue;
    }

    engine::ScriptedInput* input = nullptr;
};

TEST_F(MenuFocusRenderTest, TheRingFramesTheFocusedButtonOnTheLobbyAndOnAPopup) {
    Press(engine::Key::Down);
    ASSERT_EQ(focus().focused()->name(), "StartButton");
    Capture("MenuFocus_Lobby_16x9");
    ExpectRingDrawn("lobby");

    UIManager::instance()->ShowPopup(Popups::Setting);
    runtime->RunFrames(12, 1.0 / 60.0);
    Press(engine::Key::Down);
    Press(engine::Key::Down);
    ASSERT_NE(focus().focused(), nullptr);
    Capture("MenuFocus_SettingPopup_16x9");
    ExpectRingDrawn("settings");
}

}  // namespace
