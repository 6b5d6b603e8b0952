#pragma once

#include <cstdint>
#include <cstring>
#include <span>

/// A hash of a race's state, bit for bit: the same floats in the same order give the same value
/// on every run, so two runs of a race can be compared by it. FNV-1a's offset and prime over
/// whole 32-bit words.
class StateHash {
  public:
    /// Mixes in each value's bits, in order.
    void Mix(std::span<const float> values) {
        for (const float value : values) {
            std::uint32_t bits;
            std::memcpy(&bits, &value, sizeof bits);
            hash_ = (hash_ ^ bits) * 1099511628211ull;
        }
    }
    [[nodiscard]] std::uint64_t value() const { return hash_; }

  private:
    std::uint64_t hash_ = 14695981039346656037ull;
};
