#include "engine/render/render_settings.hpp"

#include "engine/core/runtime.hpp"

namespace engine {

RenderSettings& RenderSettings::Current() {
    return Of(Runtime::current());
}

RenderSettings& RenderSettings::Of(Runtime& runtime) {
    if (RenderSettings* settings = runtime.service<RenderSettings>())
        return *settings;
    return runtime.AddService<RenderSettings>();
}

void RenderSettings::UpdateEnvironment() {
    if (!skybox)
        return;
    // The sky lights the scene: its zenith from above, its horizon from the sides, the ground
    // colour from below, each dimmed the way a diffuse surface sees a hemisphere.
    const float exposure = skybox->GetFloat("_Exposure", 1.0f);
    ambientSkyColor = skybox->GetColor("_SkyTint", ambientSkyColor) * (0.55f * exposure);
    ambientEquatorColor =
        skybox->GetColor("_HorizonColor", ambientEquatorColor) * (0.45f * exposure);
    ambientGroundColor = skybox->GetColor("_GroundColor", ambientGroundColor) * (0.35f * exposure);
    ambientSkyColor.a = ambientEquatorColor.a = ambientGroundColor.a = 1.0f;
}

}  // namespace engine
