/*
 * Checks the numbers that stand for what a frame shows: one computed from the 3D views and the
 * screen size, one from the interface's quads. Equal content must give an equal number, and a
 * change that would alter the picture must give another. A small scene is built, its signature
 * taken, one thing altered and the signature taken again.
 */
#include "engine/render/view_signature.hpp"

#include <gtest/gtest.h>

#include <functional>

namespace engine {
namespace {

// The least a view can hold and still cover every kind of input tested here: one instance, one
// light and one opaque draw with a textured material.
struct Scene {
    std::shared_ptr<Mesh> mesh = std::make_shared<Mesh>();
    std::shared_ptr<Texture> texture = std::make_shared<Texture>(2, 2);
    std::shared_ptr<Material> material = Material::Create("Standard");
    RenderSettings settings;
    std::vector<ViewFrame> views = std::vector<ViewFrame>(1);

    Scene() {
        material->mainTexture = texture;
        ViewFrame& view = views[0];
        // The view points at this scene's own settings, so a scene must stay in place: a copy's
        // view would still refer to the original's.
        view.settings = &settings;
        view.instances.push_back({});
        view.lights.push_back({});
        // The draw holds a plain pointer to the material, which the member above keeps alive.
        view.opaque.push_back({.mesh = mesh, .material = material.get()});
    }
    [[nodiscard]] std::uint64_t Signature() const { return ViewSignature(views, 1, 1280, 720); }
};

TEST(ViewSignatureTest, ChangesWithWhateverTheViewsDrawAndOnlyThen) {
    Scene same;
    const std::vector<ViewFrame> copy = same.views;  // copies need not copy padding bytes
    EXPECT_EQ(ViewSignature(copy, 1, 1280, 720), same.Signature()) << "nothing changed";
    const struct {
        const char* change;
        std::function<void(Scene&)> apply;
    } changes[] = {
        {"an object moves", [](Scene& s) { s.views[0].instances[0].model[3].x = 1.0f; }},
        {"the camera turns", [](Scene& s) { s.views[0].view[0].y = 0.5f; }},
        {"a material's value", [](Scene& s) { s.material->SetFloat("_Grayscale", 1.0f); }},
        {"a material's colour",
         [](Scene& s) {
             s.material->color = Color{0, 1, 0};
         }},
        {"a texture's pixels", [](Scene& s) { s.texture->MarkChanged(); }},
        {"a lamp", [](Scene& s) { s.views[0].lights[0].range = 3.0f; }},
        {"the fog", [](Scene& s) { s.settings.fogEndDistance = 50.0f; }},
        {"one more draw", [](Scene& s) { s.views[0].transparent.push_back(s.views[0].opaque[0]); }},
    };
    for (const auto& c : changes) {
        // A fresh scene for each case keeps changes from adding up. Both signatures come from the
        // same scene, so only the change can account for a difference.
        Scene scene;
        const std::uint64_t still = scene.Signature();
        c.apply(scene);
        EXPECT_NE(scene.Signature(), still) << c.change;
    }
    EXPECT_NE(ViewSignature(same.views, 1, 960, 720), same.Signature()) << "the screen's size";
}

TEST(ViewSignatureTest, TheInterfaceSignatureFollowsItsQuads) {
    Batch2D batch;
    const std::uint64_t empty = OverlaySignature(batch);
    const Vertex2D corners[4] = {{{0, 0}, {0, 0}, 0xFFFFFFFFu},
                                 {{10, 0}, {1, 0}, 0xFFFFFFFFu},
                                 {{10, 10}, {1, 1}, 0xFFFFFFFFu},
                                 {{0, 10}, {0, 1}, 0xFFFFFFFFu}};
    batch.AddQuad(nullptr, {}, corners);
    const std::uint64_t one = OverlaySignature(batch);
    EXPECT_NE(one, empty);
    // Taking the signature leaves the batch as it was, so a second reading agrees.
    EXPECT_EQ(OverlaySignature(batch), one);
    Batch2D moved;
    Vertex2D shifted[4] = {corners[0], corners[1], corners[2], corners[3]};
    shifted[2].position.x = 11.0f;  // a button one pixel wider
    moved.AddQuad(nullptr, {}, shifted);
    EXPECT_NE(OverlaySignature(moved), one);
}

}  // namespace
}  // namespace engine
