#pragma once

#include "engine/core/component.hpp"
#include "engine/core/object.hpp"
#include "engine/math/math.hpp"

namespace engine {

class Node;

/// Lens values a virtual camera hands to the real camera.
struct LensSettings {
    float fieldOfView = 60.0f;     ///< vertical, degrees
    float nearClipPlane = 0.3f;    ///< metres
    float farClipPlane = 1000.0f;  ///< metres
};

/// A camera placement that follows and frames a target; the CameraBrain on the main camera
/// copies the pose and lens of the live virtual camera with the highest `priority` onto it.
///
/// Body (follow): the camera sits at `followOffset` from the `follow` target, the offset turned
/// by the target's heading (yaw only, so the horizon stays level). It closes the gap along each
/// axis of the target's heading frame with its own `damping` time (seconds to close 99% of a
/// gap; 0 is rigid). With no follow target the camera keeps its own placement.
/// Aim (look at): the camera turns to put the `lookAt` target (plus `trackedObjectOffset`) at
/// (`screenX`, `screenY`) of the picture, fractions of its width and height from the top-left.
/// With no look-at target it keeps its rotation.
class VirtualCamera : public Component {
  public:
    Ref<Node> follow;
    Ref<Node> lookAt;
    int priority = 10;
    LensSettings lens;
    Vector3 followOffset{0.0f, 2.5f, -6.0f};  ///< metres in the target's heading frame
    Vector3 damping{1.0f, 1.0f, 1.0f};        ///< seconds, per axis (x right, y up, z forward)
    float screenX = 0.5f;
    float screenY = 0.5f;
    Vector3 trackedObjectOffset{0.0f};  ///< metres in the look-at target's frame

    /// Moves this camera's node one step of `deltaTime` seconds towards its follow placement
    /// and aim, framing for a picture of `aspect` width / height. The brain calls it every frame
    /// for the live camera.
    void UpdateCamera(float deltaTime, float aspect);
    /// Puts the node at the follow placement and aim at once (a cut).
    void Snap(float aspect);

    void OnEnable() override;
    void OnDisable() override;

  private:
    void Step(float deltaTime, float aspect, bool cut);
};

}  // namespace engine
