#pragma once

#include "engine/core/component.hpp"
#include "engine/core/object.hpp"

namespace engine {
class Node;
}

namespace content {

/// A soft dark patch on the ground under a car, where a ray straight down from the car meets
/// the road or the terrain; it spreads as the car rises on a jump. All shadows share one mesh
/// and material, so they draw as one instanced call.
class BlobShadow final : public engine::Component {
  public:
    float width = 2.4f, length = 4.4f;  ///< metres, on flat ground

    void Start() override;
    void LateUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    engine::Ref<engine::Node> shadow_;
};

/// Adds a BlobShadow to `car`, sized from the car's box collider.
BlobShadow& AddBlobShadow(engine::Node& car);

}  // namespace content
