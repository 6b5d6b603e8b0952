#pragma once

#include <memory>
#include <vector>

#include "core/always_on_component.hpp"
#include "engine/render/light.hpp"
#include "engine/render/render_settings.hpp"
#include "services/light_setting_resource.hpp"

/// Applies a time zone's lighting (fog, sun, baked light, sky) to the renderer's global state.
/// A persistent singleton: it keeps one lighting set per zone for the whole run.
///
/// `lightMapResources` holds one entry per zone in the enumeration's order (entry i for the
/// zone with value i, nine in all): the baked-light slots are picked by the zone's number, the
/// other values by matching `lightTimeZone`. Set them before the component wakes (inside the
/// scene build): the slots are built once, when the singleton initialises.
class LightMapSwitcher final : public AlwaysOnComponent<LightMapSwitcher> {
  public:
    std::vector<LightSettingResource> lightMapResources;
    /// Per resource, in list order: its baked-light slots (colour j with direction j).
    std::vector<std::vector<engine::LightmapData>> lightMaps;

    /// Sets the fog, makes `sunLight` (none allowed) the one enabled sun, swaps in the zone's
    /// baked light and sky, and derives the ambient light from that sky. A zone with no lighting
    /// set changes nothing (and is logged).
    void ChangeLightMap(LightTimeZone lightTimeZone, engine::Light* sunLight);
    /// The tyre-smoke material of the zone; null when the zone has no lighting set.
    [[nodiscard]] std::shared_ptr<engine::Material> GetCarSmokeMaterial(
        LightTimeZone lightTimeZone) const;

  protected:
    /// Builds `lightMaps` from `lightMapResources` (the singleton's one-time initialisation).
    void OnInitializeSingleton() override;

  private:
    [[nodiscard]] const LightSettingResource* Find(LightTimeZone zone) const;
};
