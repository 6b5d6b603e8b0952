#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/node.hpp"
#include "engine/core/runtime.hpp"
#include "engine/platform/sdl_backend.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/color.hpp"
#include "engine/render/renderer.hpp"
#include "tests/support/hidden_window.hpp"

namespace engine::testing {

/// A runtime drawing with the real GL renderer into a hidden window (see OpenHiddenWindow). Skips
/// the test when no GL 3.3 context can be made.
class GlRenderTest : public ::testing::Test {
  protected:
    static constexpr int kWidth = 160;
    static constexpr int kHeight = 90;

    void SetUp() override {
        runtime = std::make_unique<Runtime>();
        std::string error;
        sdl = OpenHiddenWindow(*runtime, kWidth, kHeight, error);
        if (!sdl)
            GTEST_SKIP() << "no GL context: " << error;
        renderer = Renderer::Current();
    }
    void TearDown() override { runtime.reset(); }

    /// A camera at the origin looking along +z, clearing to `background`.
    Camera& MakeCamera(Color background = Color::black) {
        Node& node = Node::Create("Camera");
        Camera& camera = node.AddComponent<Camera>();
        camera.clearFlags = CameraClearFlags::SolidColor;
        camera.backgroundColor = background;
        camera.fieldOfView = 60.0f;
        return camera;
    }
    /// Runs one frame and reads the screen back.
    std::shared_ptr<Texture> Draw() {
        runtime->Frame(1.0 / 60.0);
        return renderer->ReadScreen();
    }
    static Color At(const Texture& texture, int x, int y) {
        return Color::FromRGBA8(texture.GetPixel(x, y));
    }
    static Color Centre(const Texture& texture) {
        return At(texture, texture.width() / 2, texture.height() / 2);
    }

    std::unique_ptr<Runtime> runtime;
    SdlBackend* sdl = nullptr;
    Renderer* renderer = nullptr;
};

}  // namespace engine::testing
