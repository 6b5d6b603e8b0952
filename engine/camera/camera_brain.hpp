#pragma once

#include "engine/core/component.hpp"
#include "engine/core/object.hpp"

namespace engine {

class VirtualCamera;

/// Sits on the node of the real Camera and, each LateUpdate, steps the live virtual camera
/// (the enabled one on an active node with the highest priority; the newest of equals) and
/// copies its node's pose and lens onto the camera. A change of live camera cuts.
class CameraBrain : public Component {
  public:
    /// The virtual camera that drove the camera last frame, or null.
    [[nodiscard]] VirtualCamera* activeCamera() const { return active_.get(); }
    void LateUpdate() override;

  private:
    Ref<VirtualCamera> active_;
};

}  // namespace engine
