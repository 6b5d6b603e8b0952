#pragma once

#include "engine/core/component.hpp"
#include "engine/core/object.hpp"

namespace engine {
class MeshRenderer;
}
class CustomCarController;

/// The glowing tail lamps: their renderer is switched on when the car starts and stays on.
class CustomBrakeLight final : public engine::Component {
  public:
    engine::Ref<CustomCarController> car;

  protected:
    void Start() override;

  private:
    engine::Ref<engine::MeshRenderer> m_Renderer;
};
