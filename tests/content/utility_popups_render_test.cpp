#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/render/renderer.hpp"
#include "engine/render/texture.hpp"
#include "tests/support/ingame_scene.hpp"
#include "tests/support/picture_test.hpp"
#include "ui/debug_menu.hpp"
#include "ui/dummy_ads_popup.hpp"
#include "ui/ui_manager.hpp"

namespace {

struct Screen {
    const char* name;
    int width;
    int height;
};

/// The utility popups over the lobby, drawn by the real GL renderer into a hidden window of each
/// aspect ratio (skipped without GL 3.3). With APEX_POPUP_PICTURES=DIR each picture is kept
/// there as <popup>_<aspect>.png.
class UtilityPopupsRenderTest : public engine::PictureTest<::testing::TestWithParam<Screen>> {
  protected:
    UtilityPopupsRenderTest() : PictureTest("APEX_POPUP_PICTURES") {}
    [[nodiscard]] engine::OffscreenOptions Options() const override {
        return {.width = GetParam().width, .height = GetParam().height};
    }
    void ShowScreen() override {
        runtime->AddService<DebugMenu>().shown = true;
        content::LoadIngameScene(*runtime);
        runtime->RunFrames(2, 1.0 / 60.0);
        content::CloseOpenPopup();  // the first day's popups stand over the lobby
        runtime->RunFrames(20, 1.0 / 60.0);
    }

    /// The popup open for a fifth of a second (its entrance done), drawn; its window's centre must
    /// differ from the lobby seen there before (the popup drew) and the picture is kept when asked.
    void Draw(PopupName popup) {
        const std::string name(popup.value());
        engine::Node* window = content::FindUi(*runtime, "PopupRoot/" + name + "/Window");
        ASSERT_NE(window, nullptr);
        const engine::Vector2 at = content::ScreenPointOf(*runtime, *window);
        const auto before = engine::Renderer::Current()->ReadScreen();
        ASSERT_TRUE(before);
        const std::uint32_t lobby =
            before->GetPixel(static_cast<int>(at.x), static_cast<int>(at.y));
        if (popup == Popups::DummyAds)
            UIManager::instance()->ShowPopup<DummyAdsPopup>(popup)->Show([] {});
        else
            UIManager::instance()->ShowPopup(popup);
        runtime->RunFrames(12, 1.0 / 60.0);
        Capture(name + "_" + GetParam().name);
        EXPECT_NE(frame->GetPixel(static_cast<int>(at.x), static_cast<int>(at.y)), lobby) << name;
        UIManager::instance()->currentPopup->OnClickClose();
        runtime->RunFrames(2, 1.0 / 60.0);
    }
};

TEST_P(UtilityPopupsRenderTest, EachPopupDrawsOverTheLobby) {
    for (PopupName popup : {Popups::Pause, Popups::Quit, Popups::Setting, Popups::AppReview,
                            Popups::DummyAds, Popups::Awards})
        Draw(popup);
}

INSTANTIATE_TEST_SUITE_P(Aspects, UtilityPopupsRenderTest,
                         ::testing::Values(Screen{"16x9", 1280, 720}, Screen{"4x3", 960, 720},
                                           Screen{"21x9", 1260, 540}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
