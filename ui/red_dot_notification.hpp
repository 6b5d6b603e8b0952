#pragma once

#include <string>
#include <vector>

#include "engine/core/component.hpp"

/// A red dot: a marker on the dot's node that the `RedDotNotifier` switches on and off. It stands
/// for one exact key, or (with `containSubKey`) for a family of keys: then it is on while any
/// active key contains any of `subKeys`. Place it anywhere below "UI Root".
class RedDotNotification final : public engine::Component {
  public:
    std::string notificationKey;  ///< the exact key (a screen may set it at run time)
    bool containSubKey = false;   ///< a family marker driven by `subKeys`
    std::vector<std::string> subKeys;
};
