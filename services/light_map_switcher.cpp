/*
 * Keeps the lighting sets of the time zones and copies the chosen one into the renderer's current
 * settings. The baked-light slots are prepared once at initialisation, and ChangeLightMap then
 * combines them with the matching set's fog and sky and the caller's sun.
 */
#include "services/light_map_switcher.hpp"

#include "engine/core/format.hpp"
#include "engine/core/log.hpp"

void LightMapSwitcher::OnInitializeSingleton() {
    lightMaps.clear();
    for (const LightSettingResource& resource : lightMapResources) {
        std::vector<engine::LightmapData> slots;
        for (std::size_t j = 0; j < resource.lightmapDirs.size(); ++j) {
            // A set with fewer colour maps than direction maps is malformed; its extra slots
            // get no colour, and the renderer lights those objects by the sun instead.
            slots.push_back(
                {j < resource.lightmapColors.size() ? resource.lightmapColors[j] : nullptr,
                 resource.lightmapDirs[j]});
        }
        lightMaps.push_back(std::move(slots));
    }
}

// A linear search in which the first match wins if a zone is listed twice.
const LightSettingResource* LightMapSwitcher::Find(LightTimeZone zone) const {
    for (const LightSettingResource& resource : lightMapResources) {
        if (resource.lightTimeZone == zone)
            return &resource;
    }
    return nullptr;
}

void LightMapSwitcher::ChangeLightMap(LightTimeZone lightTimeZone, engine::Light* sunLight) {
    // Looked up before any setting is touched, so an unknown zone leaves the old lighting whole.
    const LightSettingResource* resource = Find(lightTimeZone);
    if (!resource) {
        engine::Log::Warning(engine::Format("no lighting set for time zone {0}",
                                            std::string(MemberName(lightTimeZone))));
        return;
    }
    engine::RenderSettings& settings = engine::RenderSettings::Current();
    settings.fogColor = resource->fogColor;
    settings.fog = true;
    settings.fogStartDistance = resource->fogStartDistance;
    settings.fogEndDistance = resource->fogEndDistance;

    // The old sun goes off before the new one comes on; in the other order, passing the same light
    // again would leave it disabled.
    if (engine::Light* previous = settings.sun.get())
        previous->setEnabled(false);
    settings.sun = sunLight;
    if (sunLight)
        sunLight->setEnabled(true);

    // Picked by number, not by match: a zone of value 3 takes lightMaps[3].
    const auto index = static_cast<std::size_t>(lightTimeZone);
    if (index < lightMaps.size())
        settings.lightmaps = lightMaps[index];
    else
        settings.lightmaps.clear();
    settings.skybox = resource->skyboxMaterial;
    // Must follow the skybox assignment, because the ambient light is derived from the sky.
    settings.UpdateEnvironment();
}

std::shared_ptr<engine::Material> LightMapSwitcher::GetCarSmokeMaterial(
    LightTimeZone lightTimeZone) const {
    const LightSettingResource* resource = Find(lightTimeZone);
    return resource ? resource->carSmokeMaterial : nullptr;
}
