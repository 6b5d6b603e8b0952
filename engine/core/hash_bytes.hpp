#pragma once

#include <cstddef>
#include <cstdint>

namespace engine {

/// FNV-1a over bytes, for cache keys and checks; `seed` continues an earlier hash.
[[nodiscard]] inline std::uint64_t HashBytes(const void* data, std::size_t size,
                                             std::uint64_t seed = 14695981039346656037ull) {
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    std::uint64_t hash = seed;
    for (std::size_t i = 0; i < size; ++i)
        hash = (hash ^ bytes[i]) * 1099511628211ull;
    return hash;
}

}  // namespace engine
