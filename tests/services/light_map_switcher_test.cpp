/*
 * Switches the scene's lighting between time zones and checks the global render settings
 * afterwards. The fixture gives the switcher nine sets whose values are computed from the zone's
 * number, so a wrong set shows up as a wrong number or pointer. The tests then call the switcher
 * with a zone and a sun light, which may be null, and look at fog, sun, baked light, sky and
 * smoke. A last test covers which zones need headlights.
 */
#include <gtest/gtest.h>

#include "engine/core/node.hpp"
#include "engine/core/object_registry.hpp"
#include "engine/core/runtime.hpp"
#include "services/light_map_switcher.hpp"
#include "services/light_time_zone_enum_helper.hpp"

namespace {

// The order matters: the tests use a zone's position here as its index in the switcher's sets,
// such as 2 for DESERT_SUNSET and 8 for GARAGE.
constexpr LightTimeZone kZones[] = {
    LightTimeZone::DESERT_MORNING,   LightTimeZone::DESERT_DAY,        LightTimeZone::DESERT_SUNSET,
    LightTimeZone::DESERT_NIGHT,     LightTimeZone::GRASSLAND_MORNING, LightTimeZone::GRASSLAND_DAY,
    LightTimeZone::GRASSLAND_SUNSET, LightTimeZone::GRASSLAND_NIGHT,   LightTimeZone::GARAGE};

/// Nine lighting sets in enumeration order, each recognisable by its fog start (the zone's
/// number) and with two baked-light slots.
std::vector<LightSettingResource> NineSets() {
    std::vector<LightSettingResource> sets;
    for (const LightTimeZone zone : kZones) {
        LightSettingResource set;
        set.lightTimeZone = zone;
        // Runs from 0 to 8, so the fog's red below runs from 0 to 1.
        const auto n = static_cast<float>(zone);
        set.fogColor = engine::Color(n / 8.0f, 0.5f, 0.5f);
        set.fogStartDistance = n;
        set.fogEndDistance = 300.0f + n;
        set.skyboxMaterial = engine::Material::Create("Skybox");
        set.skyboxMaterial->SetColor("_SkyTint", engine::Color(0.1f * n, 0.2f, 0.3f));
        set.carSmokeMaterial = engine::Material::Create("Particle");
        for (int j = 0; j < 2; ++j) {
            // Each slot gets textures of its own, so comparing pointers tells sets, slots and
            // colour from direction.
            set.lightmapColors.push_back(std::make_shared<engine::Texture>(2, 2));
            set.lightmapDirs.push_back(std::make_shared<engine::Texture>(2, 2));
        }
        sets.push_back(std::move(set));
    }
    return sets;
}

class LightMapSwitcherTest : public ::testing::Test {
  protected:
    LightMapSwitcherTest() {
        engine::ActivationBatch batch;  // the sets are in place before the singleton wakes
        // The component wakes when the batch ends with this constructor, and by then the sets
        // assigned below are there to build the slot lists from.
        switcher = &engine::Node::Create("LightMapSwitcher").AddComponent<LightMapSwitcher>();
        switcher->lightMapResources = NineSets();
    }
    engine::Light& SunNamed(const char* name) {
        engine::Light& light = engine::Node::Create(name).AddComponent<engine::Light>();
        // Starts disabled, so a light found enabled later was switched on by the switcher.
        light.setEnabled(false);
        return light;
    }

    // Has to exist before the constructor body creates nodes.
    engine::Runtime runtime;
    LightMapSwitcher* switcher = nullptr;
};

TEST_F(LightMapSwitcherTest, BuildsOneSlotListPerSetPairingColourAndDirection) {
    // No test code fills these lists; they come from the switcher waking up.
    ASSERT_EQ(switcher->lightMaps.size(), 9u);
    for (std::size_t i = 0; i < 9; ++i) {
        ASSERT_EQ(switcher->lightMaps[i].size(), 2u);
        for (std::size_t j = 0; j < 2; ++j) {
            EXPECT_EQ(switcher->lightMaps[i][j].lightmapColor,
                      switcher->lightMapResources[i].lightmapColors[j]);
            EXPECT_EQ(switcher->lightMaps[i][j].lightmapDir,
                      switcher->lightMapResources[i].lightmapDirs[j]);
        }
    }
    EXPECT_EQ(LightMapSwitcher::instance(), switcher);
}

TEST_F(LightMapSwitcherTest, AppliesFogSunBakedLightAndSkyOfTheZone) {
    // A reference to the live settings, so the checks after the switch see the new values.
    engine::RenderSettings& settings = engine::RenderSettings::Current();
    // Set beforehand to prove that the switch turns fog on without choosing its mode.
    settings.fogMode = engine::FogMode::Exponential;
    engine::Light& sun = SunNamed("Lights/DESERT_SUNSET");
    switcher->ChangeLightMap(LightTimeZone::DESERT_SUNSET, &sun);
    const LightSettingResource& set = switcher->lightMapResources[2];
    EXPECT_TRUE(settings.fog);
    EXPECT_EQ(settings.fogMode, engine::FogMode::Exponential);  // the scene's mode stays
    EXPECT_EQ(settings.fogColor, set.fogColor);
    // DESERT_SUNSET has number 2, which gives a fog from 2 to 300 + 2.
    EXPECT_FLOAT_EQ(settings.fogStartDistance, 2.0f);
    EXPECT_FLOAT_EQ(settings.fogEndDistance, 302.0f);
    EXPECT_EQ(settings.sun.get(), &sun);
    EXPECT_TRUE(sun.enabled());
    ASSERT_EQ(settings.lightmaps.size(), 2u);
    EXPECT_EQ(settings.lightmaps[1].lightmapColor, set.lightmapColors[1]);
    EXPECT_EQ(settings.skybox, set.skyboxMaterial);
    // The sky tint's red is 0.1 * 2 = 0.2, and the ambient colour takes 0.55 of it, so 0.11.
    EXPECT_NEAR(settings.ambientSkyColor.r, 0.2f * 0.55f, 1e-5f);  // derived from the new sky
}

TEST_F(LightMapSwitcherTest, GarageWithoutSunDisablesThePreviousSunAndLeavesNone) {
    engine::Light& day = SunNamed("Lights/GRASSLAND_DAY");
    switcher->ChangeLightMap(LightTimeZone::GRASSLAND_DAY, &day);
    // A null sun is allowed: the earlier light must still be switched off, and the settings must
    // not keep pointing at it.
    switcher->ChangeLightMap(LightTimeZone::GARAGE, nullptr);
    EXPECT_FALSE(day.enabled());
    EXPECT_FALSE(engine::RenderSettings::Current().sun);
    EXPECT_EQ(engine::RenderSettings::Current().skybox,
              switcher->lightMapResources[8].skyboxMaterial);
}

TEST_F(LightMapSwitcherTest, SameZoneTwiceGivesTheSameState) {
    engine::Light& night = SunNamed("Lights/DESERT_NIGHT");
    switcher->ChangeLightMap(LightTimeZone::DESERT_NIGHT, &night);
    // A copy on purpose: a reference would follow the second switch and be compared with itself.
    const engine::RenderSettings first = engine::RenderSettings::Current();
    switcher->ChangeLightMap(LightTimeZone::DESERT_NIGHT, &night);
    const engine::RenderSettings& second = engine::RenderSettings::Current();
    // Here the previous sun and the new one are the same light, so switching off the old one must
    // not leave the new one dark.
    EXPECT_TRUE(night.enabled());
    EXPECT_EQ(second.sun.get(), first.sun.get());
    EXPECT_EQ(second.fogColor, first.fogColor);
    EXPECT_EQ(second.skybox, first.skybox);
    EXPECT_EQ(second.ambientSkyColor, first.ambientSkyColor);
    EXPECT_EQ(second.lightmaps.size(), first.lightmaps.size());
}

TEST_F(LightMapSwitcherTest, SwitchingZonesMovesTheSunToTheNewLight) {
    engine::Light& morning = SunNamed("Lights/DESERT_MORNING");
    engine::Light& day = SunNamed("Lights/DESERT_DAY");
    switcher->ChangeLightMap(LightTimeZone::DESERT_MORNING, &morning);
    switcher->ChangeLightMap(LightTimeZone::DESERT_DAY, &day);
    // Only one of the two may stay lit, otherwise both suns would light the scene.
    EXPECT_FALSE(morning.enabled());
    EXPECT_TRUE(day.enabled());
    EXPECT_EQ(engine::RenderSettings::Current().sun.get(), &day);
}

TEST_F(LightMapSwitcherTest, SmokeMaterialIsTheZonesAndAMissingZoneChangesNothing) {
    for (std::size_t i = 0; i < 9; ++i) {
        // Asking for the smoke needs no switch first: the zone is passed in and the active
        // lighting plays no part.
        EXPECT_EQ(switcher->GetCarSmokeMaterial(kZones[i]),
                  switcher->lightMapResources[i].carSmokeMaterial);
    }
    // GARAGE is the last of the nine, so this removes exactly its set.
    switcher->lightMapResources.pop_back();  // no GARAGE set any more
    // Puts a known fog in place, red 1 / 8, for the missing zone to leave alone.
    switcher->ChangeLightMap(LightTimeZone::DESERT_DAY, nullptr);
    const engine::Color fog = engine::RenderSettings::Current().fogColor;
    switcher->ChangeLightMap(LightTimeZone::GARAGE, nullptr);
    EXPECT_EQ(engine::RenderSettings::Current().fogColor, fog);
    // For a zone without a set the caller gets null and has to be ready for it.
    EXPECT_EQ(switcher->GetCarSmokeMaterial(LightTimeZone::GARAGE), nullptr);
}

TEST(LightTimeZoneEnumHelperTest, OnlyTheNightZonesTurnTheHeadlightsOn) {
    for (const LightTimeZone zone : kZones) {
        const bool night =
            zone == LightTimeZone::DESERT_NIGHT || zone == LightTimeZone::GRASSLAND_NIGHT;
        EXPECT_EQ(LightTimeZoneEnumHelper::LightTimeZoneCarLightOn(zone), night)
            << MemberName(zone);
    }
    // A value outside the enumeration counts as day.
    EXPECT_FALSE(LightTimeZoneEnumHelper::LightTimeZoneCarLightOn(static_cast<LightTimeZone>(42)));
}

}  // namespace
