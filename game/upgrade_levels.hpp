#pragma once

#include "engine/core/ordered_map.hpp"
#include "game/game_enums.hpp"

/// A level, 0 to the kind's maximum, for each upgrade kind in the kinds' order. The profile
/// saves its own under the kinds' names ("SPEED").
using UpgradeLevels = engine::OrderedMap<UpgradeType, int>;
