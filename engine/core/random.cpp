/*
 * Steps a four-word xorshift state and maps its 32-bit outputs onto integer and float ranges. The
 * static functions draw from the current Runtime's generator, so one must exist, and every draw
 * shifts the values later callers get.
 */
#include "engine/core/random.hpp"

#include "engine/core/runtime.hpp"

namespace engine {

void Random::Seed(std::uint32_t seed) {
    // Spread the seed over the four words so nearby seeds give unrelated streams.
    x_ = seed;
    y_ = x_ * 1812433253u + 1u;
    z_ = y_ * 1812433253u + 1u;
    w_ = z_ * 1812433253u + 1u;
    if ((x_ | y_ | z_ | w_) == 0)
        w_ = 1;
    for (int i = 0; i < 8; ++i)
        Next();
}

std::uint32_t Random::Next() {
    const std::uint32_t t = x_ ^ (x_ << 11);
    x_ = y_;
    y_ = z_;
    z_ = w_;
    w_ = w_ ^ (w_ >> 19) ^ t ^ (t >> 8);
    return w_;
}

int Random::NextInt(int min, int max) {
    if (max <= min)
        return min;
    // Widened to 64 bits because max - min can overflow int. For the range 3 to 7 the span is 4,
    // so an output of 10 gives 3 + 10 % 4 = 5.
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    return static_cast<int>(min + static_cast<std::int64_t>(Next() % span));
}

float Random::NextValue() {
    // A float represents every 24-bit integer exactly, so the largest masked value divides to
    // exactly 1.
    return static_cast<float>(Next() & 0xFFFFFFu) / static_cast<float>(0xFFFFFFu);
}

float Random::NextFloat(float min, float max) {
    return min + (max - min) * NextValue();
}

void Random::InitState(std::uint32_t seed) {
    Runtime::current().random().Seed(seed);
}
int Random::Range(int min, int max) {
    return Runtime::current().random().NextInt(min, max);
}
float Random::Range(float min, float max) {
    return Runtime::current().random().NextFloat(min, max);
}
float Random::value() {
    return Runtime::current().random().NextValue();
}

}  // namespace engine
