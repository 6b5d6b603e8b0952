#pragma once

#include "engine/core/component.hpp"

/// Keeps the widgets below its node horizontally centred on the parent: centres when the node
/// becomes active, on Recenter, and each frame while asked to (`RecenterOnUpdate` once,
/// `ContinuesUpdateDuration` for that many seconds) so text that changes size stays centred.
class CenterAlign final : public engine::Component {
  public:
    bool RecenterOnUpdate = false;         ///< centre once more at the next frame
    float ContinuesUpdateDuration = 0.0f;  ///< seconds of scaled time to keep centring

    void Recenter() { Center(); }
    /// Moves the node so the middle of its widgets sits on the parent's origin in x; y stays.
    void Center();

    void OnEnable() override { Center(); }
    void Update() override;
};
