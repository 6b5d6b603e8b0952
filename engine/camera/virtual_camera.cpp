#include "engine/camera/virtual_camera.hpp"

#include <algorithm>
#include <cmath>

#include "engine/camera/camera_registry.hpp"
#include "engine/core/node.hpp"

namespace engine {
namespace {

/// The share of a gap closed in `deltaTime` when `dampTime` closes 99% of it.
float DampFactor(float dampTime, float deltaTime) {
    if (dampTime <= 0.0f)
        return 1.0f;
    constexpr float kLn100 = 4.60517f;
    return 1.0f - std::exp(-kLn100 * deltaTime / dampTime);
}

/// The target's heading: its rotation about world up only.
Quaternion HeadingOf(const Node& target) {
    const Vector3 forward = ProjectOnPlane(target.forward(), kUp);
    if (glm::dot(forward, forward) < 1e-8f)
        return Quaternion(1.0f, 0.0f, 0.0f, 0.0f);
    return LookRotation(SafeNormalize(forward), kUp);
}

}  // namespace

void VirtualCamera::UpdateCamera(float deltaTime, float aspect) {
    Step(std::max(0.0f, deltaTime), aspect, false);
}

void VirtualCamera::Snap(float aspect) {
    Step(0.0f, aspect, true);
}

void VirtualCamera::Step(float deltaTime, float aspect, bool cut) {
    Node& self = node();
    if (const Node* target = follow.get()) {
        const Quaternion heading = HeadingOf(*target);
        const Vector3 desired = target->position() + heading * followOffset;
        // Damp each axis of the heading frame on its own.
        Vector3 gap = glm::inverse(heading) * (desired - self.position());
        if (!cut) {
            gap.x *= DampFactor(damping.x, deltaTime);
            gap.y *= DampFactor(damping.y, deltaTime);
            gap.z *= DampFactor(damping.z, deltaTime);
        }
        self.setPosition(self.position() + heading * gap);
    }
    if (const Node* target = lookAt.get()) {
        const Vector3 aimPoint = target->TransformPoint(trackedObjectOffset);
        const Vector3 toTarget = aimPoint - self.position();
        if (glm::dot(toTarget, toTarget) < 1e-8f)
            return;
        // Look straight at the target, then turn so it lands at (screenX, screenY): a target
        // below the centre (screenY > 0.5) means the camera looks above it.
        const Quaternion straight = LookRotation(SafeNormalize(toTarget), kUp);
        const float tanHalfV = std::tan(lens.fieldOfView * 0.5f * kDeg2Rad);
        const float pitch = -std::atan((screenY - 0.5f) * 2.0f * tanHalfV) * kRad2Deg;
        const float yaw = -std::atan((screenX - 0.5f) * 2.0f * tanHalfV * aspect) * kRad2Deg;
        self.setRotation(straight * Euler(pitch, yaw, 0.0f));
    }
}

void VirtualCamera::OnEnable() {
    CameraRegistry::Of(runtime()).Add(*this);
}

void VirtualCamera::OnDisable() {
    CameraRegistry::Of(runtime()).Remove(*this);
}

}  // namespace engine
