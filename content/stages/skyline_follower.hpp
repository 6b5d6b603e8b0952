#pragma once

#include "engine/core/component.hpp"

namespace content {

/// Keeps its node level with the main camera (same x and z), so that the far hills it carries
/// stay on the horizon wherever the race goes, as a sky does.
class SkylineFollower final : public engine::Component {
  public:
    void LateUpdate() override;
};

}  // namespace content
