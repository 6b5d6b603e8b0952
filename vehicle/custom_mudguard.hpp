#pragma once

#include "engine/core/component.hpp"
#include "engine/core/object.hpp"
#include "engine/math/math.hpp"

class CustomCarController;

/// A front mudguard that turns with its wheel: every frame its resting rotation followed by the
/// car's current steering angle about its own up axis.
class CustomMudguard final : public engine::Component {
  public:
    engine::Ref<CustomCarController> carController;

    void Update() override;

  protected:
    void Start() override;

  private:
    engine::Quaternion m_OriginalRotation{1.0f, 0.0f, 0.0f, 0.0f};
};
