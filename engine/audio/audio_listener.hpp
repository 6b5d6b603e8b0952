#pragma once

#include "engine/core/component.hpp"

namespace engine {

/// The ears of the scene: spatial sounds are heard from this node's position and facing. The
/// most recently enabled active listener is the one used; with none, nothing is heard.
class AudioListener final : public Component {
  public:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
