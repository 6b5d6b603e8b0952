/*
 * Checks the lighting of the nine time zones at three levels: the data of each set, the sun nodes
 * added to a stage, and the sky as rendered. The first two need no graphics. The last switches on
 * a zone's sun, applies its set through the switcher, draws a frame and compares average colours.
 */
#include <gtest/gtest.h>

#include "content/materials/lighting_sets.hpp"
#include "engine/core/node.hpp"
#include "engine/render/light.hpp"
#include "services/light_time_zone_enum_helper.hpp"
#include "tests/engine/render/gl_fixture.hpp"

namespace {

// The first test compares this list with the created sets index by index, so its order is part of
// what is checked. The second uses it only to name the sun nodes.
constexpr LightTimeZone kZones[] = {
    LightTimeZone::DESERT_MORNING,   LightTimeZone::DESERT_DAY,        LightTimeZone::DESERT_SUNSET,
    LightTimeZone::DESERT_NIGHT,     LightTimeZone::GRASSLAND_MORNING, LightTimeZone::GRASSLAND_DAY,
    LightTimeZone::GRASSLAND_SUNSET, LightTimeZone::GRASSLAND_NIGHT,   LightTimeZone::GARAGE};

TEST(LightingSetsTest, NineSetsInEnumerationOrderWithEverythingTheSwitcherNeeds) {
    const std::vector<LightSettingResource> sets = content::CreateLightSettingResources();
    ASSERT_EQ(sets.size(), 9u);
    for (std::size_t i = 0; i < sets.size(); ++i) {
        SCOPED_TRACE(MemberName(kZones[i]));
        EXPECT_EQ(sets[i].lightTimeZone, kZones[i]);
        ASSERT_TRUE(sets[i].skyboxMaterial);
        EXPECT_EQ(sets[i].skyboxMaterial->shader, "Skybox");
        ASSERT_EQ(sets[i].lightmapDirs.size(), 1u);
        // There may be more colour maps than direction maps, but never fewer, and the emptiness
        // check below needs at least one.
        ASSERT_GE(sets[i].lightmapColors.size(), sets[i].lightmapDirs.size());
        EXPECT_FALSE(sets[i].lightmapColors[0]->pixels().empty());
        EXPECT_LT(sets[i].fogStartDistance, sets[i].fogEndDistance);
        EXPECT_LE(sets[i].fogEndDistance, 350.0f);
        ASSERT_TRUE(sets[i].carSmokeMaterial);
        EXPECT_TRUE(sets[i].carSmokeMaterial->transparent());
    }
}

TEST(LightingSetsTest, StageGetsOneSleepingSunPerZone) {
    engine::Runtime runtime;
    engine::Node& stage = engine::Node::Create("Stage06");
    content::AddTimeZoneLights(stage);
    for (const LightTimeZone zone : kZones) {
        engine::Node* node = stage.Find("Lights/" + std::string(MemberName(zone)));
        ASSERT_NE(node, nullptr) << MemberName(zone);
        EXPECT_FALSE(node->activeSelf());
        const auto* sun = node->GetComponent<engine::Light>();
        ASSERT_NE(sun, nullptr);
        EXPECT_EQ(sun->type, engine::LightType::Directional);
        // Compares two truth values: an outdoor sun must have a positive intensity, while the
        // garage's light must have none, although its node exists like the others.
        EXPECT_EQ(sun->intensity > 0.0f, zone != LightTimeZone::GARAGE);
    }
}

/// Every zone drawn the way the lobby applies it: sun node on, lighting set applied.
class ZoneSkyTest : public engine::testing::GlRenderTest {
  protected:
    void SetUp() override {
        GlRenderTest::SetUp();
        // A skip in the base class only leaves the base's own SetUp, so this one must stop by
        // itself before it builds a scene and camera that could not be drawn.
        if (IsSkipped())
            return;
        switcher = &content::AddLightMapSwitcher();
        stage = &engine::Node::Create("Stage");
        content::AddTimeZoneLights(*stage);
        engine::Camera& camera = MakeCamera();
        camera.clearFlags = engine::CameraClearFlags::Skybox;
        camera.node().setLocalEulerAngles({-20.0f, 0.0f, 0.0f});
    }
    /// The mean colour of the picture in `zone` (the garage has no sun, as in the shop).
    engine::Color SkyOf(LightTimeZone zone) {
        engine::Light* sun = nullptr;
        if (zone != LightTimeZone::GARAGE) {
            engine::Node* sunNode = stage->Find("Lights/" + std::string(MemberName(zone)));
            // The suns are created inactive, so the zone's own must be switched on before the
            // switcher is handed its light.
            sunNode->SetActive(true);
            sun = sunNode->GetComponent<engine::Light>();
        }
        switcher->ChangeLightMap(zone, sun);
        const auto frame = Draw();
        // Alpha starts at zero as well, because all four channels are summed and then divided by
        // the number of pixels.
        engine::Color sum(0.0f, 0.0f, 0.0f, 0.0f);
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                sum = sum + At(*frame, x, y);
        return sum * (1.0f / (kWidth * kHeight));
    }

    // Both stay null until SetUp has run past the skip check, and they point at objects that live
    // in the scene, not in the fixture.
    LightMapSwitcher* switcher = nullptr;
    engine::Node* stage = nullptr;
};

TEST_F(ZoneSkyTest, NightSkiesAreDarkerThanDaySkiesAndSunsetsAreWarm) {
    const auto brightness = [](const engine::Color& c) { return c.grayscale(); };
    // Night must be under a quarter of the day's brightness: if the day averages 0.6, the night
    // has to stay below 0.15.
    EXPECT_LT(brightness(SkyOf(LightTimeZone::DESERT_NIGHT)) * 4.0f,
              brightness(SkyOf(LightTimeZone::DESERT_DAY)));
    EXPECT_LT(brightness(SkyOf(LightTimeZone::GRASSLAND_NIGHT)) * 4.0f,
              brightness(SkyOf(LightTimeZone::GRASSLAND_DAY)));
    for (const LightTimeZone zone :
         {LightTimeZone::DESERT_SUNSET, LightTimeZone::GRASSLAND_SUNSET}) {
        const engine::Color sunset = SkyOf(zone);
        EXPECT_GT(sunset.r, sunset.b) << MemberName(zone);
    }
    const engine::Color garage = SkyOf(LightTimeZone::GARAGE);
    // The gap between the strongest and the weakest channel measures the tint, so a grey of any
    // brightness passes.
    EXPECT_LT(std::max({garage.r, garage.g, garage.b}) - std::min({garage.r, garage.g, garage.b}),
              0.05f);  // neutral
    // This depends on the garage being the last zone applied: it passed no sun, so the one from
    // the sunset before it must have been cleared.
    EXPECT_FALSE(engine::RenderSettings::Current().sun);
}

}  // namespace
