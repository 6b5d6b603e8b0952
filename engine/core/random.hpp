#pragma once

#include <cstdint>

namespace engine {

/// The game's random numbers (xorshift128). One seed makes a whole headless run repeatable.
/// The static functions use the running game's generator.
class Random {
  public:
    explicit Random(std::uint32_t seed = 1) { Seed(seed); }
    void Seed(std::uint32_t seed);

    /// An integer in [min, max); min when max <= min.
    [[nodiscard]] int NextInt(int min, int max);
    /// A float in [min, max], both ends included.
    [[nodiscard]] float NextFloat(float min, float max);
    /// A float in [0, 1], both ends included.
    [[nodiscard]] float NextValue();

    static void InitState(std::uint32_t seed);
    [[nodiscard]] static int Range(int min, int max);
    [[nodiscard]] static float Range(float min, float max);
    [[nodiscard]] static float value();

  private:
    std::uint32_t Next();
    std::uint32_t x_ = 0, y_ = 0, z_ = 0, w_ = 0;
};

}  // namespace engine
