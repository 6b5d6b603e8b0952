// The race's display laid out headless at 16:9 and 4:3: the progress bar keeps clear of the
// corner guide's dial and of the rank and time panels.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/node.hpp"
#include "engine/core/runtime.hpp"
#include "engine/ui/rect.hpp"
#include "engine/ui/widget.hpp"
#include "tests/support/headless_lobby.hpp"
#include "ui/ui_manager.hpp"

namespace {

class RaceControlsLayoutTest : public ::testing::TestWithParam<engine::Vector2> {
  protected:
    RaceControlsLayoutTest() {
        content::OpenHeadlessLobby(runtime, GetParam());
        runtime.Frame(0.02);
        UIManager::instance()->ShowView(Views::Ingame);
        // The dial shows only in a corner; its place is laid out all the same.
        if (engine::Node* dial =
                content::FindUi(runtime, "ViewRoot/IngameView/RaceControls/CornerGuide"))
            dial->SetActive(true);
        runtime.Frame(0.02);
    }
    engine::ui::Widget& Widget(const std::string& path) {
        engine::Node* node = content::FindUi(runtime, "ViewRoot/" + path);
        EXPECT_NE(node, nullptr) << path;
        auto* widget = node ? node->GetComponent<engine::ui::Widget>() : nullptr;
        EXPECT_NE(widget, nullptr) << path;
        return *widget;
    }
    /// The box a widget covers, UI units.
    engine::ui::Rect Box(const std::string& path) {
        engine::Vector3 corners[4];
        Widget(path).GetWorldCorners(corners);
        return engine::ui::Rect::FromMinMax(engine::Vector2(corners[0]),
                                            engine::Vector2(corners[2]));
    }

    engine::Runtime runtime;
};

TEST_P(RaceControlsLayoutTest, TheProgressBarMeetsNeitherTheCornerDialNorThePanels) {
    const std::string bar = "IngameView/RaceControls/RaceProgressAnchor/RaceProgress/";
    for (const char* part : {"Track", "Start", "Goal"}) {
        const engine::ui::Rect piece = Box(bar + part);
        for (const char* other :
             {"RaceControls/CornerGuide/WheelBg", "Hud/RankGroup/Back", "Hud/TimeGroup/Back"})
            EXPECT_FALSE(piece.Overlaps(Box(std::string("IngameView/") + other)))
                << part << " meets " << other;
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, RaceControlsLayoutTest,
                         testing::Values(engine::Vector2(1280.0f, 720.0f),
                                         engine::Vector2(960.0f, 720.0f)),
                         [](const testing::TestParamInfo<engine::Vector2>& screen) {
                             return std::to_string(static_cast<int>(screen.param.x)) + "x" +
                                    std::to_string(static_cast<int>(screen.param.y));
                         });

}  // namespace
