/*
 * Keeps plain pointers to virtual cameras, oldest first, and picks the live one by priority and
 * that order. A camera must be removed before it is destroyed.
 */
#include "engine/camera/camera_registry.hpp"

#include <algorithm>

#include "engine/camera/virtual_camera.hpp"
#include "engine/core/runtime.hpp"

namespace engine {

CameraRegistry& CameraRegistry::Current() {
    return Of(Runtime::current());
}

CameraRegistry& CameraRegistry::Of(Runtime& runtime) {
    if (CameraRegistry* registry = runtime.service<CameraRegistry>())
        return *registry;
    return runtime.AddService<CameraRegistry>();
}

void CameraRegistry::Add(VirtualCamera& camera) {
    // Adding a camera again makes no duplicate but moves it to the end, as the newest.
    Remove(camera);
    cameras_.push_back(&camera);
}

void CameraRegistry::Remove(VirtualCamera& camera) {
    cameras_.erase(std::remove(cameras_.begin(), cameras_.end(), &camera), cameras_.end());
}

VirtualCamera* CameraRegistry::Live() const {
    VirtualCamera* live = nullptr;
    for (VirtualCamera* camera : cameras_) {
        // Equal priorities go to the later entry: 10, 20, 20 picks the third.
        if (!live || camera->priority >= live->priority)
            live = camera;
    }
    return live;
}

}  // namespace engine
