#pragma once

#include "engine/core/runtime.hpp"

/// The running game's service of type T, added default-made on first use: the game state's own
/// per-run records (hooks, damaged saves) live as long as the runtime, and each test's runtime
/// starts with fresh ones.
template <class T>
[[nodiscard]] T& ServiceOf(engine::Runtime& runtime) {
    if (T* service = runtime.service<T>())
        return *service;
    return runtime.AddService<T>();
}
