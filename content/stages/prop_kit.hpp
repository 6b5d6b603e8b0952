#pragma once

#include <cstdint>

#include "engine/math/math.hpp"
#include "engine/render/color.hpp"
#include "engine/render/mesh.hpp"

namespace content {

/// Adds flat-shaded, vertex-coloured low-poly shapes to one mesh: the scenery is batched this
/// way, many props to a mesh and one draw. Every shape is convex, so faces turn outwards from
/// its centre; `yaw` is degrees about the vertical.
class PropKit {
  public:
    explicit PropKit(engine::Mesh& mesh) : mesh_(mesh) {}

    /// A box standing on `base` (its bottom face's centre).
    void Box(const engine::Vector3& base, const engine::Vector3& size, float yaw,
             engine::Color color);
    /// A frustum (a cone when `topRadius` is 0) standing on `base`, `sides` around.
    void Frustum(const engine::Vector3& base, float radius, float topRadius, float height,
                 int sides, engine::Color color, float yaw = 0.0f);
    /// A cylinder lying along `yaw`'s heading (hay bales), centred on `center`.
    void Log(const engine::Vector3& center, float radius, float length, int sides, float yaw,
             engine::Color color);
    /// A ridge roof over a `size.x` by `size.z` box top at `base`, rising `size.y`.
    void Roof(const engine::Vector3& base, const engine::Vector3& size, float yaw,
              engine::Color color);
    /// A lumpy boulder: a coarse sphere with its points pushed in and out by `seed`.
    void Rock(const engine::Vector3& center, const engine::Vector3& radii, std::uint32_t seed,
              engine::Color color);
    /// A flat quad facing `normal`'s side, corners in order around it.
    void Quad(const engine::Vector3& a, const engine::Vector3& b, const engine::Vector3& c,
              const engine::Vector3& d, engine::Color color, const engine::Vector3& normal);

  private:
    /// Adds the triangle with its front away from `inside`.
    void Triangle(engine::Vector3 a, engine::Vector3 b, engine::Vector3 c,
                  const engine::Vector3& inside, engine::Color color);

    engine::Mesh& mesh_;
};

/// A repeatable pseudo-random sequence for placing scenery.
class Dice {
  public:
    explicit Dice(std::uint32_t seed) : state_(seed * 2654435761u + 1u) {}
    /// 0 to 1.
    float Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<float>(state_ & 0xFFFFFF) / static_cast<float>(0x1000000);
    }
    float Range(float lo, float hi) { return lo + (hi - lo) * Next(); }

  private:
    std::uint32_t state_;
};

}  // namespace content
