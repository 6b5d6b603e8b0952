/*
 * Copies the main camera's x and z to its node with y held at 0; without a camera nothing moves.
 */
#include "content/stages/skyline_follower.hpp"

#include "engine/core/node.hpp"
#include "engine/render/camera.hpp"

namespace content {

void SkylineFollower::LateUpdate() {
    const engine::Camera* camera = engine::Camera::main(runtime());
    if (!camera)
        return;
    const engine::Vector3 eye = camera->node().position();
    node().setPosition({eye.x, 0.0f, eye.z});
}

}  // namespace content
