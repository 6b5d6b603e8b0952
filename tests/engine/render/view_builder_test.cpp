/*
 * Checks what the renderer hands to its backend: which objects, lights and cameras end up in a
 * frame, and how they are grouped and ordered. The fixture installs a backend that stores views
 * instead of drawing them, so no GL context is needed. A test adds nodes, runs a frame and reads
 * the stored ViewFrame, whose draw commands index into its shared `instances` list.
 */
#include <gtest/gtest.h>

#include "engine/core/node.hpp"
#include "engine/core/runtime.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/primitives.hpp"
#include "engine/render/renderer.hpp"

namespace engine {
namespace {

/// Keeps a copy of every view it is given.
class RecordingBackend final : public RenderBackend {
  public:
    explicit RecordingBackend(std::vector<ViewFrame>& views) : views_(views) {}
    void BeginFrame(int, int) override { views_.clear(); }
    void DrawView(const ViewFrame& view) override { views_.push_back(view); }
    void DrawOverlay(const Batch2D&, int, int) override {}
    void EndFrame() override {}
    bool ReadPixels(const Texture*, std::vector<std::uint8_t>&, int&, int&) override {
        return false;
    }

  private:
    std::vector<ViewFrame>& views_;
};

class ViewBuilderTest : public ::testing::Test {
  protected:
    ViewBuilderTest() {
        InstallRenderer(runtime, std::make_unique<RecordingBackend>(views));
        camera = &Node::Create("Camera").AddComponent<Camera>();
    }
    MeshRenderer& Add(Vector3 position, std::shared_ptr<Mesh> mesh,
                      std::shared_ptr<Material> material) {
        Node& node = Node::Create("Object");
        node.setLocalPosition(position);
        return node.AddComponent<MeshRenderer>(std::move(mesh), std::move(material));
    }
    // Every call runs a new frame, which clears `views`, so a reference from an earlier call must
    // not be used after the next. at() throws if no view was drawn.
    const ViewFrame& Frame() {
        runtime.Frame(1.0 / 60.0);
        return views.at(0);
    }

    // Declared before `runtime` and so destroyed after it: the backend installed in the runtime
    // holds a reference to this vector.
    std::vector<ViewFrame> views;
    Runtime runtime;
    Camera* camera = nullptr;
};

TEST_F(ViewBuilderTest, EqualMeshAndMaterialJoinIntoOneInstancedDraw) {
    // Three pairs of mesh and material appear: eight wheels in rubber, two bodies in paint and one
    // body in rubber. The last shares its mesh with one group and its material with the other but
    // joins neither, which gives 3 draws for 11 instances.
    auto wheel = primitives::Cylinder(0.3f, 0.2f);
    auto body = primitives::Box();
    auto rubber = Material::Create("Standard", Color::black);
    auto paint = Material::Create("Standard", Color(1.0f, 0.0f, 0.0f));
    for (int i = 0; i < 8; ++i)
        Add({static_cast<float>(i), 0.0f, 10.0f}, wheel, rubber);
    Add({0.0f, 1.0f, 10.0f}, body, paint);
    Add({2.0f, 1.0f, 10.0f}, body, paint);
    Add({4.0f, 1.0f, 10.0f}, body, rubber);

    const ViewFrame& view = Frame();
    ASSERT_EQ(view.opaque.size(), 3u);
    int instances = 0;
    for (const DrawCommand& draw : view.opaque) {
        instances += static_cast<int>(draw.instanceCount);
        // Instances of one draw are the same mesh with the same material.
        EXPECT_TRUE(draw.mesh == wheel || draw.mesh == body);
    }
    EXPECT_EQ(instances, 11);
    EXPECT_EQ(view.instances.size(), 11u);
}

TEST_F(ViewBuilderTest, OnlyVisibleEnabledRenderersInTheCullingMaskAreDrawn) {
    auto box = primitives::Box();
    auto material = Material::Create("Standard");
    Add({0.0f, 0.0f, 10.0f}, box, material);                     // in view
    Add({0.0f, 0.0f, -10.0f}, box, material);                    // behind the camera
    Add({0.0f, 0.0f, 2000.0f}, box, material);                   // past the far plane
    Add({0.0f, 0.0f, 10.0f}, box, material).node().setLayer(3);  // layer not drawn
    Add({0.0f, 0.0f, 10.0f}, box, material).setEnabled(false);
    Add({0.0f, 0.0f, 10.0f}, box, material).node().SetActive(false);
    MeshRenderer& destroyed = Add({0.0f, 0.0f, 10.0f}, box, material);
    camera->cullingMask = ~(1u << 3);
    // This frame draws the box that is destroyed next, so the second frame shows that a renderer
    // already drawn once is dropped too.
    runtime.Frame(1.0 / 60.0);
    Object::Destroy(&destroyed.node());

    const ViewFrame& view = Frame();
    ASSERT_EQ(view.opaque.size(), 1u);
    // All boxes share mesh and material, so a wrongly kept one would join the same draw; the
    // instance count is what would reveal it.
    EXPECT_EQ(view.opaque[0].instanceCount, 1u);
}

TEST_F(ViewBuilderTest, TransparentDrawsComeBackToFrontAfterTheOpaqueOnes) {
    auto box = primitives::Box();
    auto glass = Material::Create("Standard");
    glass->blend = BlendMode::AlphaBlend;
    auto solid = Material::Create("Standard");
    // Added as 5, 50, 20, so neither the order of adding nor its reverse gives the expected 50,
    // 20, 5.
    Add({0.0f, 0.0f, 5.0f}, box, glass);
    Add({0.0f, 0.0f, 50.0f}, box, glass);
    Add({0.0f, 0.0f, 20.0f}, box, glass);
    Add({0.0f, 0.0f, 30.0f}, box, solid);
    const ViewFrame& view = Frame();
    ASSERT_EQ(view.opaque.size(), 1u);
    ASSERT_EQ(view.transparent.size(), 3u);
    std::vector<float> depths;
    for (const DrawCommand& draw : view.transparent)
        depths.push_back(view.instances[draw.firstInstance].model[3].z);
    EXPECT_EQ(depths, (std::vector<float>{50.0f, 20.0f, 5.0f}));
}

TEST_F(ViewBuilderTest, RenderTargetCamerasDrawFirstThenByDepth) {
    camera->depth = 1.0f;
    Camera& overlay = Node::Create("Overlay").AddComponent<Camera>();
    overlay.depth = 5.0f;
    Camera& background = Node::Create("Background").AddComponent<Camera>();
    background.depth = -1.0f;
    Camera& thumbnail = Node::Create("Thumbnail").AddComponent<Camera>();
    // The highest depth of all, yet its render target puts it first; the cameras on the screen
    // follow in rising depth, -1, 1, 5.
    thumbnail.depth = 10.0f;
    thumbnail.targetTexture = Texture::CreateRenderTarget(192, 242);
    runtime.Frame(1.0 / 60.0);
    ASSERT_EQ(views.size(), 4u);
    EXPECT_EQ(views[0].target, thumbnail.targetTexture);
    EXPECT_EQ(views[0].width, 192);
    EXPECT_EQ(views[1].view, background.worldToCameraMatrix());
    EXPECT_EQ(views[2].view, camera->worldToCameraMatrix());
    EXPECT_EQ(views[3].view, overlay.worldToCameraMatrix());
}

TEST_F(ViewBuilderTest, ASpotLightsOnlyWhatLiesAlongItsBeam) {
    // Headlights of a car ahead point away from the car behind: they must not take its slots.
    for (int i = 0; i < 4; ++i) {
        Node& node = Node::Create("HeadLight");
        node.setLocalPosition({static_cast<float>(i), 0.0f, 20.0f});
        Light& beam = node.AddComponent<Light>();
        beam.type = LightType::Spot;
        // The first box is only 10 units behind the beams, within their range, so distance alone
        // would let four spots fill its four slots and push out the lamp. The second box is 20
        // units ahead; the outermost beam has it atan(3 / 20) = 8.5 degrees off its axis.
        beam.range = 45.0f;
    }
    Node& lamp = Node::Create("Lamp");
    lamp.setLocalPosition({0.0f, 2.0f, 10.0f});
    lamp.AddComponent<Light>().type = LightType::Point;
    const auto box = primitives::Box();
    const auto paint = Material::Create("Standard");
    Add({0.0f, 0.0f, 10.0f}, box, paint);  // behind the beams, beside the lamp
    Add({0.0f, 0.0f, 40.0f}, box, paint);  // in the beams
    const ViewFrame& frame = Frame();
    ASSERT_EQ(frame.instances.size(), 2u);
    const auto picked = [&](const Vector3& at) {
        std::vector<LightType> types;
        for (const InstanceData& instance : frame.instances) {
            if (glm::distance(Vector3(instance.model[3]), at) > 0.1f)
                continue;
            // A slot holds an index into `frame.lights` stored as a float; a negative value marks
            // it empty and ends the list.
            for (int k = 0; k < 4 && instance.lights[k] >= 0.0f; ++k)
                types.push_back(frame.lights[static_cast<std::size_t>(instance.lights[k])].type);
        }
        return types;
    };
    EXPECT_EQ(picked({0.0f, 0.0f, 10.0f}), std::vector<LightType>{LightType::Point});
    EXPECT_EQ(picked({0.0f, 0.0f, 40.0f}).size(), 4u);
}

TEST_F(ViewBuilderTest, SunIsTheSettingsSunElseTheBrightestDirectionalLight) {
    const auto light = [](const char* name, LightType type, float intensity) -> Light& {
        Light& l = Node::Create(name).AddComponent<Light>();
        l.type = type;
        l.intensity = intensity;
        return l;
    };
    Light& dim = light("Dim", LightType::Directional, 0.5f);
    Light& bright = light("Bright", LightType::Directional, 1.5f);
    // Lamps stand at z = 0, 10 and so on up to 190. The nearest 16 end at z = 150, which is why
    // the last one listed must lie below 160.
    for (int i = 0; i < 20; ++i) {
        Light& lamp = light("Lamp", LightType::Point, 1.0f);
        lamp.node().setLocalPosition({0.0f, 0.0f, static_cast<float>(i * 10)});
    }
    EXPECT_TRUE(Frame().hasSun);
    EXPECT_FLOAT_EQ(Frame().sun.color.x, 1.5f);
    EXPECT_EQ(Frame().lights.size(), 16u);  // the nearest lamps only
    EXPECT_LT(Frame().lights.back().position.z, 160.0f);

    RenderSettings::Current().sun = &dim;
    EXPECT_FLOAT_EQ(Frame().sun.color.x, 0.5f);
    // Being named in the settings does not help a disabled light, and the brighter one now sits on
    // an inactive node, so no sun is left.
    dim.setEnabled(false);
    bright.node().SetActive(false);
    EXPECT_FALSE(Frame().hasSun);
}

TEST_F(ViewBuilderTest, NullBackendCountsTheDrawsTheGlBackendMakes) {
    Runtime headless;
    Renderer& renderer = InstallRenderer(headless);
    Camera& eye = Node::Create("Camera").AddComponent<Camera>();
    eye.clearFlags = CameraClearFlags::Skybox;
    RenderSettings::Current().skybox = Material::Create("Skybox");
    auto box = primitives::Box();
    auto material = Material::Create("Standard");
    for (int i = 0; i < 5; ++i) {
        Node& node = Node::Create("Box");
        node.setLocalPosition({static_cast<float>(i), 0.0f, 10.0f});
        node.AddComponent<MeshRenderer>(box, material);
    }
    const Vertex2D quad[4] = {};
    renderer.batch2D().AddQuad(nullptr, {}, quad);
    headless.Frame(1.0 / 60.0);
    EXPECT_EQ(renderer.stats().drawCalls, 3);  // sky, five boxes as one, the interface
    EXPECT_EQ(renderer.stats().instances, 5);
    // Twelve triangles for each of five boxes and two for the quad make 62; the sky's are not
    // counted.
    EXPECT_EQ(renderer.stats().triangles, 5 * 12 + 2);
}

TEST_F(ViewBuilderTest, InstallingAgainKeepsOneRendererWithItsObjects) {
    Add({0.0f, 0.0f, 10.0f}, primitives::Box(), Material::Create("Standard"));
    // The new backend writes to the same `views`, so Frame() below works as before and must still
    // find the box added earlier.
    Renderer& again = InstallRenderer(runtime, std::make_unique<RecordingBackend>(views));
    EXPECT_EQ(&again, Renderer::Current());
    EXPECT_EQ(Frame().opaque.size(), 1u);
}

}  // namespace
}  // namespace engine
