#pragma once

#include <functional>

#include "engine/core/object.hpp"

/// A button's or an ad's callback that runs `handler` on `target` while it exists: screens go
/// with their scene, callbacks may outlive them.
template <class T, class Base = T>
[[nodiscard]] std::function<void()> ScreenCall(T& target, void (Base::*handler)()) {
    const engine::Ref<T> self(&target);
    return [self, handler] {
        if (self)
            (self.get()->*handler)();
    };
}
