#pragma once

#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/object.hpp"
#include "engine/math/math.hpp"

namespace engine {
class Node;
class Renderer;
class WheelCollider;
}  // namespace engine

namespace content {

/// A soft dark patch on the ground under a car, on the plane its wheels touch (the last one
/// touched while it flies); it spreads as the car rises on a jump. It follows the car while the
/// renderer draws frames. All shadows share one mesh and material, so they draw as one instanced
/// call. A car without wheels casts none.
class BlobShadow final : public engine::Component {
  public:
    float width = 2.4f, length = 4.4f;  ///< metres, on flat ground

    void Start() override;
    void LateUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    /// The ground under the wheels now, or the last ground they touched; false if never any.
    bool ReadGround();

    engine::Ref<engine::Node> shadow_;
    const engine::Renderer* renderer_ = nullptr;
    std::vector<engine::Ref<engine::WheelCollider>> wheels_;
    engine::Vector3 groundPoint_{0.0f};
    engine::Vector3 groundNormal_{0.0f, 1.0f, 0.0f};
    bool hasGround_ = false;
};

/// Adds a BlobShadow to `car`, sized from the car's box collider.
BlobShadow& AddBlobShadow(engine::Node& car);

}  // namespace content
