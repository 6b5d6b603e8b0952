/*
 * Asks the registry for the live virtual camera each LateUpdate, moves it, then copies its pose
 * and lens to this node and its Camera. Moving comes first, or the copied pose would be a frame
 * old.
 */
#include "engine/camera/camera_brain.hpp"

#include "engine/camera/camera_registry.hpp"
#include "engine/camera/virtual_camera.hpp"
#include "engine/core/node.hpp"
#include "engine/core/time.hpp"
#include "engine/render/camera.hpp"

namespace engine {

void CameraBrain::LateUpdate() {
    VirtualCamera* live = CameraRegistry::Of(runtime()).Live();
    if (!live) {
        active_.reset();
        return;
    }
    Camera* camera = GetComponent<Camera>();
    const float aspect = camera ? camera->aspect() : 16.0f / 9.0f;
    if (live != active_.get()) {
        // A newly live camera jumps to its goal instead of damping from wherever it last stood.
        live->Snap(aspect);
        active_ = live;
    } else {
        live->UpdateCamera(Time::deltaTime(), aspect);
    }
    node().SetPositionAndRotation(live->node().position(), live->node().rotation());
    if (camera) {
        camera->fieldOfView = live->lens.fieldOfView;
        camera->nearClipPlane = live->lens.nearClipPlane;
        camera->farClipPlane = live->lens.farClipPlane;
    }
}

}  // namespace engine
