#include "content/stages/ingame_world.hpp"

#include <memory>

#include "content/materials/lighting_sets.hpp"
#include "engine/camera/camera_brain.hpp"
#include "engine/camera/virtual_camera.hpp"
#include "engine/core/node.hpp"
#include "engine/render/camera.hpp"
#include "services/light_map_switcher.hpp"

namespace content {

engine::Camera& AddMainCamera() {
    engine::Node& cameraNode = engine::Node::Create("Main Camera");
    cameraNode.setTag("MainCamera");
    auto& camera = cameraNode.AddComponent<engine::Camera>();
    camera.farClipPlane = 800.0f;
    camera.postProcessProfile = std::make_shared<engine::PostProcessProfile>();
    // The player's car rides about 10 m ahead of the race camera and moves with it: it stays
    // sharp while the boost blurs the world.
    camera.postProcessProfile->motionBlur.sharpDistance = 15.0f;
    cameraNode.AddComponent<engine::CameraBrain>();
    return camera;
}

void BuildIngameWorld() {
    // Keeps an existing switcher, whereas the camera is made anew on each call.
    if (!LightMapSwitcher::HasInstance())
        AddLightMapSwitcher();
    AddMainCamera();
}

}  // namespace content
