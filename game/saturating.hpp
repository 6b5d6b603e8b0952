#pragma once

#include <limits>

/// `value + amount`, held at the nearest end of the int range instead of wrapping: balances and
/// counters stop at 2,147,483,647 (or the lowest int) and never turn over into the other sign.
[[nodiscard]] constexpr int SaturatingAdd(int value, int amount) {
    int sum = 0;
    if (!__builtin_add_overflow(value, amount, &sum))
        return sum;
    return amount > 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
}

/// `value * factor` held at the nearest end of the int range instead of wrapping.
[[nodiscard]] constexpr int SaturatingMultiply(int value, int factor) {
    int product = 0;
    if (!__builtin_mul_overflow(value, factor, &product))
        return product;
    return (value > 0) == (factor > 0) ? std::numeric_limits<int>::max()
                                       : std::numeric_limits<int>::min();
}
