/*
 * Draws small scenes with the real GL backend into a hidden 160 by 90 window and checks the
 * colours of a few pixels read back. A test builds nodes, lights and a camera, calls Draw() to run
 * one frame and read the screen, then samples it with At() or Centre(). Changes to nodes,
 * materials or settings show in the next frame, so several tests draw, change one thing and draw
 * again. The bounds are tied to the scene's distances, so moving an object can mean new sample
 * points.
 */
#include <cstdio>
#include <filesystem>

#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

#include "engine/core/time.hpp"
#include "engine/render/gl/gl_backend.hpp"
#include "engine/render/gl/gl_resources.hpp"
#include "engine/render/light.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/render/primitives.hpp"
#include "engine/render/render_settings.hpp"
#include "engine/render/trail_renderer.hpp"
#include "tests/engine/render/gl_fixture.hpp"
#include "tests/support/temp_directory.hpp"

namespace engine {
namespace {

using testing::GlRenderTest;

constexpr Color kRed{1.0f, 0.0f, 0.0f};
constexpr Color kBlue{0.0f, 0.0f, 1.0f};

MeshRenderer& Box(Vector3 position, Color color, float size = 1.0f) {
    Node& node = Node::Create("Box");
    node.setLocalPosition(position);
    return node.AddComponent<MeshRenderer>(primitives::Box(Vector3(size)),
                                           Material::Create("Standard", color));
}

/// A sun shining along +z (from behind the camera onto what it sees).
Light& Sun(float intensity = 1.0f) {
    Light& light = Node::Create("Sun").AddComponent<Light>();
    light.intensity = intensity;
    return light;
}

// Zero for a pure grey, growing as a colour gains hue: (0.9, 0.2, 0.1) gives 0.8.
float Spread(const Color& c) {
    return std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b});
}

TEST_F(GlRenderTest, LitRedBoxRendersRedOnTheBackground) {
    MakeCamera(kBlue);
    Box({0.0f, 0.0f, 5.0f}, kRed);
    Sun();
    const auto frame = Draw();
    ASSERT_TRUE(frame);
    // With 60 degrees over the 90 pixel height, one unit of slope is 45 / tan 30 = 78 pixels. The
    // front face at z = 4.5 reaches 0.5 / 4.5 * 78, about 9 pixels, to each side of the centre, so
    // pixel (2, 2) lies well outside it.
    const Color centre = Centre(*frame);
    EXPECT_GT(centre.r, 0.8f);
    EXPECT_LT(centre.g, 0.2f);
    EXPECT_LT(centre.b, 0.2f);
    const Color corner = At(*frame, 2, 2);
    EXPECT_GT(corner.b, 0.9f);
    EXPECT_LT(corner.r, 0.1f);
}

// Out of sight long enough, a mesh and its texture leave the GPU; shown again, they go back up.
TEST_F(GlRenderTest, AMeshAndTextureHiddenUntilFreedDrawAgainWhenShown) {
    MakeCamera(kBlue);
    MeshRenderer& box = Box({0.0f, 0.0f, 5.0f}, Color::white);
    // The test and the material keep this object alive throughout, so only the GPU copy can go,
    // and the pixels set here remain to be uploaded again.
    auto green = std::make_shared<Texture>(4, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            green->SetPixel(x, y, 0x00FF00FF);
    box.material()->mainTexture = green;
    Sun();
    const auto before = Draw();
    ASSERT_TRUE(before);
    ASSERT_GT(Centre(*before).g, 0.5f);

    // An inactive node is not drawn, so no frame in the loop uses the mesh or the texture. The
    // count follows the cache's own limit, with 240 frames to spare.
    box.node().SetActive(false);
    for (std::uint64_t i = 0; i < gl::ResourceCache::kUnusedFrames + 240; ++i)
        runtime->Frame(1.0 / 60.0);
    box.node().SetActive(true);
    const auto after = Draw();
    ASSERT_TRUE(after);
    EXPECT_EQ(Centre(*after), Centre(*before));
}

TEST_F(GlRenderTest, BackFacesAreCulledUnlessDoubleSided) {
    Node& camera = MakeCamera(kBlue).node();
    // A plane facing +y seen from above is drawn; the same plane seen from below is not.
    Node& plane = Node::Create("Plane");
    plane.setLocalPosition({0.0f, -2.0f, 5.0f});
    auto& renderer = plane.AddComponent<MeshRenderer>(primitives::Plane(4.0f, 4.0f),
                                                      Material::Create("Unlit", kRed));
    // The centre ray drops 2 units over 2 / tan 30 = 3.46 units of z, inside the plane's reach
    // from z = 3 to 7. The later camera at y = -4 mirrors this and meets the plane at the same z,
    // so only the side it sees differs.
    camera.setLocalEulerAngles({30.0f, 0.0f, 0.0f});  // looking down onto the plane
    EXPECT_GT(Centre(*Draw()).r, 0.9f);
    camera.setLocalPosition({0.0f, -4.0f, 0.0f});
    camera.setLocalEulerAngles({-30.0f, 0.0f, 0.0f});  // looking up at its back
    EXPECT_LT(Centre(*Draw()).r, 0.1f);
    // The same view turning red shows that the plane was in the middle of the picture all along.
    renderer.material()->doubleSided = true;
    EXPECT_GT(Centre(*Draw()).r, 0.9f);
}

// The near box's front face at z = 5.5 lies before the fog's start at 10 and keeps its red. On a
// linear ramp the far box's front face at z = 260 gets (260 - 10) / (300 - 10) = 0.86 of the fog
// colour, just over the 0.85 asked for.
TEST_F(GlRenderTest, FogColourDominatesAtDistance) {
    MakeCamera(Color::black);
    RenderSettings& settings = RenderSettings::Current();
    settings.fog = true;
    settings.fogColor = Color(0.0f, 1.0f, 0.0f);
    settings.fogStartDistance = 10.0f;
    settings.fogEndDistance = 300.0f;
    Sun();
    Box({-1.5f, 0.0f, 6.0f}, kRed);           // near: left of centre
    Box({80.0f, 0.0f, 280.0f}, kRed, 40.0f);  // far: right of centre
    const auto frame = Draw();
    // At 78 pixels per unit of slope the far box's centre lands 80 / 280 * 78 = 22 pixels right of
    // the middle; the near box's front face spans about 14 to 28 pixels left of it.
    const Color nearBox = At(*frame, kWidth / 2 - 22, kHeight / 2);
    const Color farBox = At(*frame, kWidth / 2 + 22, kHeight / 2);
    EXPECT_GT(nearBox.r, 0.7f);
    EXPECT_LT(nearBox.g, 0.3f);
    EXPECT_GT(farBox.g, 0.85f);
    EXPECT_LT(farBox.r, 0.15f);
}

TEST_F(GlRenderTest, GreyScaledBodyHasNearEqualChannels) {
    MakeCamera(kBlue);
    Sun();
    MeshRenderer& body = Box({0.0f, 0.0f, 5.0f}, Color(0.9f, 0.2f, 0.1f));
    body.material()->SetFloat("_Colorscale", 0.0f);
    body.material()->SetFloat("_Grayscale", 0.3f);
    // The background is pure blue with a spread of 1, so a box that was not drawn fails the first
    // check, and the floor on red rules out plain black.
    const Color grey = Centre(*Draw());
    EXPECT_LT(Spread(grey), 0.03f) << grey.r << " " << grey.g << " " << grey.b;
    EXPECT_GT(grey.r, 0.2f);
    body.material()->SetFloat("_Colorscale", 1.0f);
    body.material()->SetFloat("_Grayscale", 0.0f);
    EXPECT_GT(Spread(Centre(*Draw())), 0.5f);
}

TEST_F(GlRenderTest, RenderTextureHoldsWhatItsCameraSees) {
    // The thumbnail camera looks at a red box placed far from the main camera's view.
    Camera& main = MakeCamera(Color::black);
    main.cullingMask = 1u << 0;
    Node& thumbNode = Node::Create("ThumbCamera");
    thumbNode.setLocalPosition({100.0f, 0.0f, 0.0f});
    Camera& thumb = thumbNode.AddComponent<Camera>();
    thumb.clearFlags = CameraClearFlags::SolidColor;
    thumb.backgroundColor = kBlue;
    thumb.cullingMask = 1u << 5;
    thumb.targetTexture = Texture::CreateRenderTarget(64, 48, "thumb");
    MeshRenderer& car = Box({100.0f, 0.0f, 4.0f}, kRed);
    car.node().setLayer(5);
    Sun();
    // The interface shows the thumbnail in the screen's top-left corner.
    const Vertex2D quad[4] = {{{0, 0}, {0, 0}, 0xFFFFFFFFu},
                              {{40, 0}, {1, 0}, 0xFFFFFFFFu},
                              {{40, 30}, {1, 1}, 0xFFFFFFFFu},
                              {{0, 30}, {0, 1}, 0xFFFFFFFFu}};
    // Queued before the frame runs, because the frame is what draws the batch. The quad is 40 by
    // 30 for a 64 by 48 target, the same 4:3 shape, so screen pixel (20, 15) shows the thumbnail's
    // centre.
    renderer->batch2D().AddQuad(thumb.targetTexture, {}, quad);
    const auto frame = Draw();

    const auto picture = renderer->ReadTexture(*thumb.targetTexture);
    ASSERT_TRUE(picture);
    EXPECT_GT(Centre(*picture).r, 0.8f);
    EXPECT_GT(At(*picture, 1, 1).b, 0.9f);
    EXPECT_GT(At(*frame, 20, 15).r, 0.8f);  // the thumbnail on screen shows the car...
    EXPECT_GT(At(*frame, 2, 2).b, 0.9f);    // ...upright: its top-left corner is background
    EXPECT_LT(Centre(*frame).r, 0.1f);      // and the main camera does not see the box
}

TEST_F(GlRenderTest, ParticleBurstDraws) {
    MakeCamera(Color::black);
    Node& emitter = Node::Create("Smoke");
    emitter.setLocalPosition({0.0f, 0.0f, 6.0f});
    ParticleSystem& smoke = emitter.AddComponent<ParticleSystem>();
    smoke.playOnAwake = false;
    smoke.shape = ParticleSystem::Shape::Sphere;
    smoke.startSpeed = {0.5f, 1.0f};
    smoke.startSize = {1.0f, 1.5f};
    smoke.startLifetime = {2.0f, 2.0f};
    smoke.startColor = Color(0.9f, 0.9f, 0.9f, 0.8f);
    // Measured before any particle exists: playOnAwake is off, so the brightness seen later comes
    // from Emit().
    const float before = Centre(*Draw()).r;
    smoke.Emit(40);
    EXPECT_EQ(smoke.particleCount(), 40);
    const auto frame = Draw();
    EXPECT_LT(before, 0.05f);
    EXPECT_GT(Centre(*frame).r, 0.4f);
    // The camera clears to a colour and no interface quad is queued, so nothing else adds to the
    // count.
    EXPECT_EQ(renderer->stats().drawCalls, 1);  // 40 particles, one draw
}

TEST_F(GlRenderTest, TrailStaysWhereItWasLaid) {
    Camera& camera = MakeCamera(Color::black);
    camera.node().setLocalPosition({0.0f, 6.0f, 0.0f});
    camera.node().setLocalEulerAngles({90.0f, 0.0f, 0.0f});  // looking straight down
    Node& wheel = Node::Create("Wheel");
    TrailRenderer& skid = wheel.AddComponent<TrailRenderer>();
    skid.alignment = TrailRenderer::Alignment::Flat;
    // The drive takes 13 frames, about 0.22 s, so no part of the mark has run out when it is read.
    skid.time = 30.0f;
    skid.startWidth = skid.endWidth = 0.6f;
    skid.material = Material::Create("Particle", Color::white);
    skid.material->blend = BlendMode::AlphaBlend;
    skid.material->mainTexture = std::make_shared<Texture>(1, 1);
    skid.material->mainTexture->SetPixel(0, 0, 0xFFFFFFFFu);
    // Drive the wheel from x = -3 to x = 3, then take it away.
    for (int i = 0; i <= 12; ++i) {
        wheel.setLocalPosition({-3.0f + 0.5f * static_cast<float>(i), 0.0f, 0.0f});
        runtime->Frame(1.0 / 60.0);
    }
    // Emission stops before the next frame runs; otherwise that frame could stretch the trail out
    // to z = 50.
    wheel.setLocalPosition({0.0f, 0.0f, 50.0f});
    skid.emitting = false;
    const auto frame = Draw();
    EXPECT_GT(Centre(*frame).r, 0.9f);
    // From 6 units up a unit is 78 / 6 = 13 pixels. 30 pixels left is x = -2.3, inside the mark,
    // whose half width of 0.3 is about 4 pixels; row 5 is 40 pixels from the middle and well off
    // it.
    EXPECT_GT(At(*frame, kWidth / 2 - 30, kHeight / 2).r, 0.9f);
    EXPECT_LT(At(*frame, kWidth / 2, 5).r, 0.1f);  // the mark is a thin strip along x
}

TEST_F(GlRenderTest, MotionBlurSmearsOnlyWhileSwitchedOn) {
    Camera& camera = MakeCamera(Color::black);
    camera.postProcessProfile = std::make_shared<PostProcessProfile>();
    camera.postProcessProfile->motionBlur.shutterAngle = 360.0f;
    camera.postProcessProfile->motionBlur.sampleCount = 12;
    Box({0.0f, 0.0f, 5.0f}, Color::white, 1.0f);
    Sun(2.0f);
    // The camera swings sideways each frame; with the blur on the box's edge smears.
    const auto frameWith = [&](bool blur) {
        // The turn from -2 to 2 degrees gives the drawn frame a known motion of 4 degrees, about 5
        // pixels at the centre. Ending at the same angle each time lets the pictures be compared
        // pixel by pixel.
        camera.postProcessProfile->motionBlur.enabled = blur;
        camera.node().setLocalEulerAngles({0.0f, -2.0f, 0.0f});
        runtime->Frame(1.0 / 60.0);
        camera.node().setLocalEulerAngles({0.0f, 2.0f, 0.0f});
        return Draw();
    };
    const auto sharp = frameWith(false);
    const auto blurred = frameWith(true);
    // Pixels between box and background, and pixels the blur changed.
    int sharpMixed = 0, smeared = 0;
    for (int x = 0; x < kWidth; ++x) {
        const float s = At(*sharp, x, kHeight / 2).r, b = At(*blurred, x, kHeight / 2).r;
        // Each comparison adds 0 or 1. A sharp box has at most one in-between pixel at either
        // side, hence the limit of 2 below.
        sharpMixed += s > 0.1f && s < 0.6f;
        smeared += std::fabs(b - s) > 0.05f;
    }
    EXPECT_LE(sharpMixed, 2);
    EXPECT_GE(smeared, 6);

    // Within the sharp distance the box rides with the camera: it stays as it is.
    camera.postProcessProfile->motionBlur.sharpDistance = 8.0f;
    const auto kept = frameWith(true);
    int changed = 0;
    for (int x = 0; x < kWidth; ++x)
        changed += std::fabs(At(*kept, x, kHeight / 2).r - At(*sharp, x, kHeight / 2).r) > 0.05f;
    EXPECT_LE(changed, 4);  // at most its two smoothed edges, whose depth is one sample's
}

TEST_F(GlRenderTest, LightmappedSurfaceTakesItsLightFromTheLightmap) {
    MakeCamera(Color::black);
    Sun(3.0f);  // ignored by lightmapped objects
    auto lightmap = std::make_shared<Texture>(4, 4, "baked");
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            lightmap->SetPixel(x, y, 0x006000FFu);  // dim green light, doubled on use
    // Index 0 below picks this entry. Its texels are all equal, so the result does not depend on
    // the box's lightmap coordinates.
    RenderSettings::Current().lightmaps = {{lightmap, nullptr}};
    MeshRenderer& wall = Box({0.0f, 0.0f, 5.0f}, Color::white, 2.0f);
    wall.lightmapIndex = 0;
    const Color lit = Centre(*Draw());
    EXPECT_LT(lit.r, 0.05f);
    EXPECT_NEAR(lit.g, 2.0f * 0x60 / 255.0f, 0.05f);
}

TEST_F(GlRenderTest, SkyShowsItsGradient) {
    Camera& camera = MakeCamera();
    camera.clearFlags = CameraClearFlags::Skybox;
    auto sky = Material::Create("Skybox");
    sky->SetColor("_SkyTint", Color(0.1f, 0.3f, 0.9f));
    sky->SetColor("_HorizonColor", Color(0.9f, 0.8f, 0.6f));
    sky->SetColor("_GroundColor", Color(0.3f, 0.2f, 0.1f));
    RenderSettings::Current().skybox = sky;
    camera.node().setLocalEulerAngles({-25.0f, 0.0f, 0.0f});  // looking slightly up
    const auto frame = Draw();
    // Looking 25 degrees up, the top row sees about 54 degrees above the horizon and the bottom
    // row about 4 below it. Horizon and ground colours both have more red than blue, so the lower
    // check holds for any mix of them.
    const Color top = At(*frame, kWidth / 2, 1);
    const Color bottom = At(*frame, kWidth / 2, kHeight - 2);
    EXPECT_GT(top.b, top.r);        // towards the zenith tint
    EXPECT_GT(bottom.r, bottom.b);  // towards the warm horizon
}

TEST_F(GlRenderTest, ScreenshotIsAPngOfTheFrame) {
    MakeCamera(kRed);
    const TempDirectory folder;
    const std::string path = (folder / "shot.png").string();
    sdl->RequestScreenshot(path, 1);
    runtime->Frame(1.0 / 60.0);
    sdl->Present(*runtime);
    ASSERT_TRUE(sdl->screenshotTaken());
    ASSERT_TRUE(sdl->screenshotOk());
    int width = 0, height = 0, channels = 0;
    // The last argument makes stb_image return four bytes per pixel whatever the file holds, so
    // pixels[0] is the red and pixels[2] the blue of the top-left pixel. The buffer is the
    // caller's to release with stbi_image_free().
    unsigned char* pixels = stbi_load(path.c_str(), &width, &height, &channels, 4);
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(width, kWidth);
    EXPECT_EQ(height, kHeight);
    EXPECT_GT(pixels[0], 240);
    EXPECT_LT(pixels[2], 15);
    stbi_image_free(pixels);
    std::filesystem::remove(path);
}

// A white square turned 30 degrees on black: its slanted edges come out part-covered (grey) only
// when the screen is multisampled, and the browser's way (through the backend's own picture) must
// smooth exactly as the desktop's does.
TEST_F(GlRenderTest, ScreenViewsSmoothOnAGpuInEitherWayOfMultisampling) {
    // The device name is handed to the backend instead of being read from the driver, so the
    // software rasteriser case can run on a machine with a GPU.
    struct Case {
        ScreenMultisampling multisampling;
        const char* device;
        bool smooth;
    };
    const Case cases[] = {
        {ScreenMultisampling::Own, "Test GPU", true},
        {ScreenMultisampling::ThroughPicture, "Test GPU", true},
        {ScreenMultisampling::ThroughPicture, "llvmpipe (LLVM 15.0.6, 256 bits)", false},
    };
    MakeCamera(Color::black);
    Node& square = Node::Create("Square");
    square.setLocalPosition({0.0f, 0.0f, 5.0f});
    square.setLocalEulerAngles({0.0f, 0.0f, 30.0f});
    square.AddComponent<MeshRenderer>(primitives::Box(Vector3(2.0f)),
                                      Material::Create("Unlit", Color::white));
    std::vector<std::uint32_t> firstSmooth;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.device);
        std::string error;
        std::unique_ptr<RenderBackend> backend = CreateGlBackend(&error, c.multisampling, c.device);
        ASSERT_TRUE(backend) << error;
        renderer->SetBackend(std::move(backend));
        const auto frame = Draw();
        ASSERT_TRUE(frame);
        // The face sets the scale: a pixel counts as part-covered between 10 and 90 percent of its
        // brightness.
        const float face = Centre(*frame).r;
        ASSERT_GT(face, 0.5f);
        int partCovered = 0;
        std::vector<std::uint32_t> pixels;
        for (int y = 0; y < frame->height(); ++y) {
            for (int x = 0; x < frame->width(); ++x) {
                pixels.push_back(frame->GetPixel(x, y));
                const float red = At(*frame, x, y).r;
                partCovered += red > 0.1f * face && red < 0.9f * face ? 1 : 0;
            }
        }
        if (c.smooth) {
            // The front face is 2 / 4 * 78 = 39 pixels a side, some 156 pixels of edge in all, so
            // 40 is a low bar for real smoothing.
            EXPECT_GT(partCovered, 40);
            if (firstSmooth.empty())
                firstSmooth = pixels;
            else
                EXPECT_EQ(pixels, firstSmooth);
        } else {
            EXPECT_EQ(partCovered, 0);
        }
    }
}

}  // namespace
}  // namespace engine
