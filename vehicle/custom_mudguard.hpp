#pragma once

#include "engine/core/component.hpp"
#include "engine/core/object.hpp"
#include "engine/math/math.hpp"

class CustomCarController;
namespace engine {
class Renderer;
}

/// A front mudguard that turns with its wheel: every frame its resting rotation followed by the
/// car's current steering angle about its own up axis, while the renderer draws frames.
class CustomMudguard final : public engine::Component {
  public:
    engine::Ref<CustomCarController> carController;

    void Update() override;

  protected:
    void Start() override;

  private:
    engine::Quaternion m_OriginalRotation{1.0f, 0.0f, 0.0f, 0.0f};
    const engine::Renderer* renderer_ = nullptr;
};
