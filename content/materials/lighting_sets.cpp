/*
 * Turns one fixed table of nine looks, one per time zone, into everything a zone's lighting needs:
 * baked colour and direction textures, sky and smoke materials, fog values and a sun node. The sun
 * nodes and the baked textures read the same elevation and azimuth, so live and baked light agree
 * on where the sun stands as long as both come from the table. CreateLightSettingResources builds
 * the sets, AddLightMapSwitcher hands them to the scene's switcher, and AddTimeZoneLights hangs
 * the suns under a stage, switched off until a zone is chosen. Node and texture names come from
 * MemberName of the zone, which is also how the demo finds a sun.
 */
#include "content/materials/lighting_sets.hpp"

#include <array>
#include <cmath>
#include <string>

#include "engine/core/node.hpp"
#include "engine/core/object_registry.hpp"
#include "engine/math/math.hpp"
#include "engine/render/light.hpp"

namespace content {
namespace {

using engine::Color;
using Zone = LightTimeZone;

// One entry per zone in the enumeration's order. Colours are linear 0..1; the fog matches the
// horizon so distant hills melt into the sky.
const std::array<TimeZoneLook, 9> kLooks = {{
    {.zone = Zone::DESERT_MORNING,
     .hasSun = true,
     .sunElevation = 14.0f,
     .sunAzimuth = 250.0f,
     .sunColor = {1.0f, 0.78f, 0.55f},
     .sunIntensity = 1.15f,
     .sunSize = 2.5f,
     .skyTint = {0.42f, 0.60f, 0.86f},
     .horizonColor = {0.98f, 0.80f, 0.62f},
     .groundColor = {0.62f, 0.50f, 0.36f},
     .stars = 0.0f,
     .fogColor = {0.93f, 0.80f, 0.66f},
     .fogStartDistance = 40.0f,
     .fogEndDistance = 350.0f,
     .groundLight = {1.08f, 0.90f, 0.74f},
     .bakedDirectionality = 0.55f,
     .smokeColor = {0.86f, 0.72f, 0.58f, 0.55f}},
    {.zone = Zone::DESERT_DAY,
     .hasSun = true,
     .sunElevation = 62.0f,
     .sunAzimuth = 200.0f,
     .sunColor = {1.0f, 0.96f, 0.88f},
     .sunIntensity = 1.25f,
     .sunSize = 1.8f,
     .skyTint = {0.22f, 0.48f, 0.90f},
     .horizonColor = {0.80f, 0.85f, 0.90f},
     .groundColor = {0.74f, 0.62f, 0.45f},
     .stars = 0.0f,
     .fogColor = {0.84f, 0.83f, 0.80f},
     .fogStartDistance = 70.0f,
     .fogEndDistance = 350.0f,
     .groundLight = {1.28f, 1.20f, 1.06f},
     .bakedDirectionality = 0.7f,
     .smokeColor = {0.90f, 0.80f, 0.64f, 0.55f}},
    {.zone = Zone::DESERT_SUNSET,
     .hasSun = true,
     .sunElevation = 6.0f,
     .sunAzimuth = 110.0f,
     .sunColor = {1.0f, 0.50f, 0.26f},
     .sunIntensity = 1.2f,
     .sunSize = 2.8f,
     .skyTint = {0.30f, 0.27f, 0.55f},
     .horizonColor = {1.0f, 0.52f, 0.28f},
     .groundColor = {0.42f, 0.26f, 0.19f},
     .stars = 0.0f,
     .fogColor = {0.90f, 0.52f, 0.35f},
     .fogStartDistance = 30.0f,
     .fogEndDistance = 320.0f,
     .groundLight = {1.02f, 0.62f, 0.42f},
     .bakedDirectionality = 0.55f,
     .smokeColor = {0.80f, 0.56f, 0.42f, 0.55f}},
    {.zone = Zone::DESERT_NIGHT,
     .hasSun = true,
     .sunElevation = 38.0f,
     .sunAzimuth = 160.0f,
     .sunColor = {0.45f, 0.55f, 0.85f},
     .sunIntensity = 0.5f,
     .sunSize = 1.2f,
     .skyTint = {0.01f, 0.02f, 0.06f},
     .horizonColor = {0.06f, 0.08f, 0.16f},
     .groundColor = {0.03f, 0.03f, 0.04f},
     .stars = 0.9f,
     .fogColor = {0.05f, 0.07f, 0.13f},
     .fogStartDistance = 20.0f,
     .fogEndDistance = 260.0f,
     .groundLight = {0.36f, 0.40f, 0.62f},
     .bakedDirectionality = 0.3f,
     .smokeColor = {0.34f, 0.37f, 0.45f, 0.5f}},
    {.zone = Zone::GRASSLAND_MORNING,
     .hasSun = true,
     .sunElevation = 18.0f,
     .sunAzimuth = 240.0f,
     .sunColor = {1.0f, 0.85f, 0.65f},
     .sunIntensity = 1.05f,
     .sunSize = 2.5f,
     .skyTint = {0.50f, 0.68f, 0.90f},
     .horizonColor = {0.88f, 0.86f, 0.78f},
     .groundColor = {0.30f, 0.40f, 0.22f},
     .stars = 0.0f,
     .fogColor = {0.80f, 0.84f, 0.82f},
     .fogStartDistance = 25.0f,
     .fogEndDistance = 300.0f,
     .groundLight = {1.0f, 0.95f, 0.82f},
     .bakedDirectionality = 0.55f,
     .smokeColor = {0.78f, 0.80f, 0.76f, 0.5f}},
    {.zone = Zone::GRASSLAND_DAY,
     .hasSun = true,
     .sunElevation = 65.0f,
     .sunAzimuth = 210.0f,
     .sunColor = {1.0f, 0.98f, 0.92f},
     .sunIntensity = 1.2f,
     .sunSize = 1.8f,
     .skyTint = {0.20f, 0.46f, 0.92f},
     .horizonColor = {0.72f, 0.84f, 0.95f},
     .groundColor = {0.30f, 0.45f, 0.22f},
     .stars = 0.0f,
     .fogColor = {0.74f, 0.83f, 0.92f},
     .fogStartDistance = 70.0f,
     .fogEndDistance = 350.0f,
     .groundLight = {1.20f, 1.22f, 1.10f},
     .bakedDirectionality = 0.7f,
     .smokeColor = {0.82f, 0.82f, 0.80f, 0.5f}},
    {.zone = Zone::GRASSLAND_SUNSET,
     .hasSun = true,
     .sunElevation = 7.0f,
     .sunAzimuth = 100.0f,
     .sunColor = {1.0f, 0.55f, 0.32f},
     .sunIntensity = 1.1f,
     .sunSize = 2.8f,
     .skyTint = {0.34f, 0.30f, 0.58f},
     .horizonColor = {0.98f, 0.60f, 0.40f},
     .groundColor = {0.25f, 0.22f, 0.15f},
     .stars = 0.0f,
     .fogColor = {0.85f, 0.58f, 0.45f},
     .fogStartDistance = 30.0f,
     .fogEndDistance = 320.0f,
     .groundLight = {0.96f, 0.66f, 0.50f},
     .bakedDirectionality = 0.55f,
     .smokeColor = {0.70f, 0.56f, 0.50f, 0.5f}},
    {.zone = Zone::GRASSLAND_NIGHT,
     .hasSun = true,
     .sunElevation = 40.0f,
     .sunAzimuth = 150.0f,
     .sunColor = {0.40f, 0.50f, 0.80f},
     .sunIntensity = 0.75f,
     .sunSize = 1.2f,
     .skyTint = {0.01f, 0.02f, 0.05f},
     .horizonColor = {0.05f, 0.08f, 0.12f},
     .groundColor = {0.02f, 0.03f, 0.02f},
     .stars = 1.0f,
     .fogColor = {0.04f, 0.06f, 0.10f},
     .fogStartDistance = 20.0f,
     .fogEndDistance = 250.0f,
     .groundLight = {0.22f, 0.27f, 0.48f},
     .bakedDirectionality = 0.3f,
     .smokeColor = {0.30f, 0.34f, 0.40f, 0.5f}},
    {.zone = Zone::GARAGE,
     .hasSun = false,
     .sunElevation = 50.0f,
     .sunAzimuth = 180.0f,
     .sunColor = {1.0f, 1.0f, 1.0f},
     .sunIntensity = 1.0f,
     .sunSize = 0.0f,
     .skyTint = {0.30f, 0.30f, 0.32f},
     .horizonColor = {0.46f, 0.46f, 0.48f},
     .groundColor = {0.20f, 0.20f, 0.21f},
     .stars = 0.0f,
     .fogColor = {0.40f, 0.40f, 0.42f},
     .fogStartDistance = 120.0f,
     .fogEndDistance = 350.0f,
     .groundLight = {0.95f, 0.95f, 0.95f},
     .bakedDirectionality = 0.0f,
     .smokeColor = {0.70f, 0.70f, 0.70f, 0.5f}},
}};

constexpr int kLightmapSize = 32;  // texels a side; the baked light is smooth

/// The direction towards the sun (where baked light comes from).
engine::Vector3 TowardsSun(const TimeZoneLook& look) {
    // The rotation is the one the sun node gets in AddTimeZoneLights; its forward is the way the
    // light travels, so the negation points back at the sun. The height of the result is the sine
    // of the elevation: 62 degrees gives y of about 0.88.
    return -(engine::Euler(look.sunElevation, look.sunAzimuth, 0.0f) * engine::kForward);
}

// Clamps first, so colours brighter than 1 saturate instead of wrapping round, then rounds to
// nearest by adding a half: 0.5 gives 128 and 1.0 gives 255.
std::uint8_t Byte(float v) {
    return static_cast<std::uint8_t>(engine::Clamp01(v) * 255.0f + 0.5f);
}

/// The colour lightmap: the zone's ground light with soft cloud-like variation, stored at half
/// (the renderer doubles it, so a texel of 0.5 is full light).
std::shared_ptr<engine::Texture> BakedColor(const TimeZoneLook& look) {
    // Flat ground faces up; undo the directional shading the renderer adds for it.
    const float facing = std::max(0.0f, TowardsSun(look).y);
    // How much the directional term brightens flat ground, blended in by the directionality. At
    // DESERT_DAY, facing is 0.88, so 0.35 + 1.1 * 0.88 is 1.32 and a blend of 0.7 gives 1.22. With
    // directionality 0, as in the garage, it is exactly 1. For directionality within 0..1 it stays
    // at or above 0.35, so it can be divided by below.
    const float shade =
        engine::LerpUnclamped(1.0f, 0.35f + 1.1f * facing, look.bakedDirectionality);
    auto texture = std::make_shared<engine::Texture>(
        kLightmapSize, kLightmapSize, "Lightmap-" + std::string(MemberName(look.zone)));
    // Lightmap coordinates beyond 0..1 tile this small patch across the ground instead of
    // stretching its edge texels.
    texture->wrap = engine::Texture::Wrap::Repeat;
    for (int y = 0; y < kLightmapSize; ++y) {
        for (int x = 0; x < kLightmapSize; ++x) {
            const float u = static_cast<float>(x) / kLightmapSize * 4.0f;
            const float v = static_cast<float>(y) / kLightmapSize * 4.0f;
            // Noise between 0 and 1 makes this 0.92 to 1.08, so the ground varies by about 8
            // percent around its set light. The fractional offsets keep the samples off
            // whole-number coordinates, where Perlin noise has the same value everywhere.
            const float cloud = 0.92f + 0.16f * engine::PerlinNoise(u + 3.1f, v + 7.7f);
            // For red at DESERT_DAY with cloud at 1: 1.28 * 0.5 / 1.22 is about 0.52, stored as
            // 133. Doubled and multiplied by the shade again, it comes back to 1.28.
            const Color c = look.groundLight * (cloud * 0.5f / shade);
            // Four bytes a texel, rows one after another.
            std::uint8_t* p =
                &texture->pixels()[static_cast<std::size_t>(y * kLightmapSize + x) * 4];
            p[0] = Byte(c.r);
            p[1] = Byte(c.g);
            p[2] = Byte(c.b);
            p[3] = 255;
        }
    }
    return texture;
}

/// The direction lightmap: where the baked light comes from, and how strongly it does.
std::shared_ptr<engine::Texture> BakedDirection(const TimeZoneLook& look) {
    auto texture = std::make_shared<engine::Texture>(
        2, 2, "LightmapDir-" + std::string(MemberName(look.zone)));
    // Moves each component from -1..1 into 0..1, as a byte cannot hold a negative: a component of
    // 0 is stored as 128, and the 0.88 height at DESERT_DAY as 240. The direction is the same over
    // the whole ground, so 2 by 2 equal texels are enough.
    const engine::Vector3 d = TowardsSun(look) * 0.5f + 0.5f;
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 2; ++x) {
            std::uint8_t* p = &texture->pixels()[static_cast<std::size_t>(y * 2 + x) * 4];
            p[0] = Byte(d.x);
            p[1] = Byte(d.y);
            p[2] = Byte(d.z);
            // Must be the same directionality BakedColor divided out; changing one without the
            // other makes flat ground too bright or too dark.
            p[3] = Byte(look.bakedDirectionality);
        }
    }
    return texture;
}

std::shared_ptr<engine::Material> Sky(const TimeZoneLook& look) {
    auto sky = engine::Material::Create("Skybox");
    sky->name = "Sky-" + std::string(MemberName(look.zone));
    sky->SetColor("_SkyTint", look.skyTint);
    sky->SetColor("_HorizonColor", look.horizonColor);
    sky->SetColor("_GroundColor", look.groundColor);
    // The sky does not look at hasSun; the garage, the one look without a sun, carries a size of 0
    // instead.
    sky->SetFloat("_SunSize", look.sunSize);
    sky->SetFloat("_Stars", look.stars);
    sky->SetFloat("_Exposure", 1.0f);
    return sky;
}

std::shared_ptr<engine::Material> Smoke(const TimeZoneLook& look) {
    auto smoke = engine::Material::Create("Particle", look.smokeColor);
    smoke->name = "CarSmoke-" + std::string(MemberName(look.zone));
    // The smoke colours have an alpha of 0.5 or 0.55, which alpha blending turns into see-through
    // puffs.
    smoke->blend = engine::BlendMode::AlphaBlend;
    return smoke;
}

}  // namespace

// Indexes the table directly by the zone's value, so the entries must stay in the enumeration's
// order; the zone field is not compared. A value outside the table falls back to DESERT_DAY. The
// reference is to static data and stays valid.
const TimeZoneLook& LookOf(LightTimeZone zone) {
    const auto index = static_cast<std::size_t>(zone);
    return kLooks[index < kLooks.size() ? index : static_cast<std::size_t>(Zone::DESERT_DAY)];
}

// Every call creates new textures and materials for all nine zones, so call it once per switcher
// rather than per zone change.
std::vector<LightSettingResource> CreateLightSettingResources() {
    std::vector<LightSettingResource> sets;
    for (const TimeZoneLook& look : kLooks) {
        LightSettingResource set;
        set.lightTimeZone = look.zone;
        set.skyboxMaterial = Sky(look);
        // One colour map and one direction map, at the same index in their lists, so the two
        // describe the same surface.
        set.lightmapColors = {BakedColor(look)};
        set.lightmapDirs = {BakedDirection(look)};
        set.fogColor = look.fogColor;
        set.fogStartDistance = look.fogStartDistance;
        set.fogEndDistance = look.fogEndDistance;
        set.carSmokeMaterial = Smoke(look);
        sets.push_back(std::move(set));
    }
    return sets;
}

// Adds a "Lights" node with one child per zone. The demo looks a sun up by the path "Lights/" plus
// the zone's name, so renaming either part leaves a race without its sun.
engine::Node& AddTimeZoneLights(engine::Node& stage) {
    engine::Node& lights = stage.AddChild("Lights");
    for (const TimeZoneLook& look : kLooks) {
        engine::Node& node = lights.AddChild(std::string(MemberName(look.zone)));
        node.setLocalEulerAngles({look.sunElevation, look.sunAzimuth, 0.0f});
        engine::Light& sun = node.AddComponent<engine::Light>();
        sun.type = engine::LightType::Directional;
        sun.color = look.sunColor;
        // The garage has a sunIntensity of 1 in the table, but its light gets 0, so even switching
        // its node on adds nothing.
        sun.intensity = look.hasSun ? look.sunIntensity : 0.0f;
        // Every sun starts off; whoever picks the zone switches on its one node. Left on, the suns
        // of all zones would add up.
        node.SetActive(false);
    }
    return lights;
}

// Has to run in a scene before anything reaches for LightMapSwitcher::instance(), as the demo does
// right after loading its scene.
LightMapSwitcher& AddLightMapSwitcher() {
    engine::ActivationBatch batch;  // the sets are in place before the switcher wakes
    LightMapSwitcher& switcher =
        engine::Node::Create("LightMapSwitcher").AddComponent<LightMapSwitcher>();
    // Must come before the return, since the batch ends with this function and the switcher then
    // wakes with whatever sets it holds.
    switcher.lightMapResources = CreateLightSettingResources();
    return switcher;
}

}  // namespace content
