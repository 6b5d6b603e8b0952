// An idle window's renderer shows the kept 3D picture again while nothing in it changed, with
// the interface drawn anew over it, and draws the views again as soon as anything moves.
#include <gtest/gtest.h>

#include "engine/render/light.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/primitives.hpp"
#include "tests/engine/render/gl_fixture.hpp"

namespace engine::testing {
namespace {

constexpr Color kRed{1.0f, 0.0f, 0.0f};
constexpr Color kBlue{0.0f, 0.0f, 1.0f};

class StillPictureTest : public GlRenderTest {
  protected:
    void SetUp() override {
        GlRenderTest::SetUp();
        if (IsSkipped())
            return;
        MakeCamera(kBlue);
        box = &Node::Create("Box");
        box->setLocalPosition({0.0f, 0.0f, 5.0f});
        material = Material::Create("Standard", kRed);
        box->AddComponent<MeshRenderer>(primitives::Box(Vector3(1.0f)), material);
        Node::Create("Sun").AddComponent<Light>();
        renderer->reuseStillPicture = true;
    }
    /// The centre's colour after a frame, and whether the frame drew its views.
    Color DrawCentre(bool& drewViews) {
        const auto frame = Draw();
        drewViews = renderer->stats().views > 0;
        return Centre(*frame);
    }

    Node* box = nullptr;
    std::shared_ptr<Material> material;
};

TEST_F(StillPictureTest, ShowsTheKeptPictureUntilSomethingChanges) {
    bool drew = false;
    EXPECT_GT(DrawCentre(drew).r, 0.8f);
    EXPECT_TRUE(drew) << "nothing is kept yet";
    EXPECT_GT(DrawCentre(drew).r, 0.8f);
    EXPECT_FALSE(drew) << "the same views: the kept picture";
    EXPECT_FALSE(renderer->pictureChanged());

    box->setLocalPosition({5.0f, 0.0f, 5.0f});  // out of the centre
    EXPECT_GT(DrawCentre(drew).b, 0.9f);
    EXPECT_TRUE(drew);
    EXPECT_TRUE(renderer->pictureChanged());

    box->setLocalPosition({0.0f, 0.0f, 5.0f});
    (void)DrawCentre(drew);
    material->color = Color{0.0f, 1.0f, 0.0f};  // same renderers, a new colour
    EXPECT_GT(DrawCentre(drew).g, 0.8f);
    EXPECT_TRUE(drew);

    renderer->reuseStillPicture = false;
    EXPECT_GT(DrawCentre(drew).g, 0.8f);
    EXPECT_TRUE(drew) << "off: every frame is drawn";
}

}  // namespace
}  // namespace engine::testing
