#pragma once

#include <functional>

#include "engine/core/component.hpp"
#include "engine/math/math.hpp"

namespace engine {
class Node;
}

namespace engine::ui {

/// Eases a panel's node to a local position, moving its clip region the other way (through
/// its scroll view when it has one) so the content slides under a fixed window: the motion
/// used to spring scrolled content back inside its bounds and to bring an item into view.
/// Each frame covers 1 - e^(-strength * dt) of the remaining way, on real time; it stops
/// (disables itself) within 0.01 units of the target.
class SpringPanel : public Component {
  public:
    Vector3 target{0.0f};
    float strength = 10.0f;  ///< per second
    /// Called once when the target is reached.
    std::function<void()> onFinished;

    /// Starts (or retargets) the spring on a panel node.
    static SpringPanel& Begin(Node& panelNode, const Vector3& target, float strength);
    void Update() override;
};

/// Moves a panel's node by `delta` (parent space) and its clip offset by the opposite, so the
/// clip region stays where it is on screen.
void MovePanel(Node& panelNode, const Vector3& delta);

}  // namespace engine::ui
