#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/node.hpp"
#include "engine/core/runtime.hpp"
#include "engine/ui/atlas.hpp"
#include "engine/ui/font_library.hpp"
#include "engine/ui/root.hpp"
#include "engine/ui/ui_system.hpp"

namespace engine::ui::testing {

/// A runtime with the interface installed, a small atlas and the real fonts, and one root on
/// a 1280 x 720 screen.
class UiTest : public ::testing::Test {
  protected:
    static constexpr double kFrame = 1.0 / 60.0;

    UiTest() : ui(InstallUi(runtime)) {
        atlas = std::make_shared<Atlas>(256, 1.0f, "test");
        AddSolid("white", 8, 8, 0xFFFFFFFF);
        AddSolid("bar", 40, 20, 0x33AA33FF, {8, 4, 8, 4});
        AddSolid("icon", 32, 16, 0xFF0000FF);
        ui.SetDefaultAtlas(atlas);
        const InterfaceFonts fonts = LoadInterfaceFonts(FindDataDirectory(), atlas);
        ui.SetFonts(fonts.regular, fonts.bold);
        rootNode = &Node::Create("UI Root");
        root = &rootNode->AddComponent<Root>();
    }

    void AddSolid(const std::string& name, int w, int h, std::uint32_t rgba,
                  SpriteBorder border = {}) {
        Texture image(w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                image.SetPixel(x, y, rgba);
        atlas->Add(name, image, border);
    }

    void Frame(double seconds = kFrame) { runtime.Frame(seconds); }
    void Frames(int count, double seconds = kFrame) { runtime.RunFrames(count, seconds); }

    /// A press and release at a screen point, each in its own frame.
    void Tap(Vector2 screen, int finger = 2) {
        ui.QueuePointer({screen, PointerPhase::Began, finger});
        Frame();
        ui.QueuePointer({screen, PointerPhase::Ended, finger});
        Frame();
    }

    Runtime runtime;
    UiSystem& ui;
    std::shared_ptr<Atlas> atlas;
    Node* rootNode = nullptr;
    Root* root = nullptr;
};

}  // namespace engine::ui::testing
