#pragma once

#include "engine/core/object.hpp"

namespace engine {
class Node;
}

/// The on/off sound switch of the pause and settings popups: two nodes, the one shown while the
/// sound is on and the one shown while it is off.
struct SoundSwitch {
    engine::Ref<engine::Node> soundOn;
    engine::Ref<engine::Node> soundOff;

    /// Shows the node that matches `on`.
    void Show(bool on) const;
};

/// The sound counts as on while effects or music are on; only both off is off.
[[nodiscard]] bool SoundIsOn();
/// Effects and music on or off together. Off also stops the car sounds at once.
void SetSoundOn(bool on);
