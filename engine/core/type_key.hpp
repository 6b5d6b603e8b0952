#pragma once

// One address per type, for lookups that would otherwise compare std::type_info: GCC's
// comparison falls back to comparing type names whenever two types differ.

namespace engine {

template <class T>
const void* TypeKey() {
    static const char key = 0;
    return &key;
}

}  // namespace engine
