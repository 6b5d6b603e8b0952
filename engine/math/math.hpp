#pragma once

// GLM with the engine's conventions: x right, y up, z forward; a positive yaw turns +z towards +x,
// a positive pitch turns +z towards -y (nose down), a positive roll turns +x towards +y.
// Angles at this API are in degrees.
#define GLM_FORCE_XYZW_ONLY
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4 = glm::mat4;

inline constexpr float kDeg2Rad = 0.017453292519943295f;
inline constexpr float kRad2Deg = 57.29577951308232f;
inline constexpr Vector3 kForward{0.0f, 0.0f, 1.0f};
inline constexpr Vector3 kUp{0.0f, 1.0f, 0.0f};
inline constexpr Vector3 kRight{1.0f, 0.0f, 0.0f};

[[nodiscard]] inline float Clamp(float v, float lo, float hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}
[[nodiscard]] inline int Clamp(int v, int lo, int hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}
[[nodiscard]] inline float Clamp01(float v) {
    return Clamp(v, 0.0f, 1.0f);
}
/// Interpolates with t clamped to [0, 1].
[[nodiscard]] inline float Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}
[[nodiscard]] inline float LerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}
/// Where v lies between a and b, clamped to [0, 1]; 0 when a == b.
[[nodiscard]] float InverseLerp(float a, float b, float v);
/// 1 for zero and positive values, -1 for negative ones (the engine's sign, not the mathematical
/// one).
[[nodiscard]] inline float Sign(float v) {
    return v >= 0.0f ? 1.0f : -1.0f;
}
[[nodiscard]] float MoveTowards(float current, float target, float maxDelta);
/// v wrapped into [0, length).
[[nodiscard]] float Repeat(float v, float length);
/// Shortest signed difference between two angles in degrees, in (-180, 180].
[[nodiscard]] float DeltaAngle(float current, float target);
[[nodiscard]] float SmoothStep(float from, float to, float t);
[[nodiscard]] Vector3 Lerp(const Vector3& a, const Vector3& b, float t);
[[nodiscard]] Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDelta);
/// Critically damped spring towards target; `velocity` carries state between calls. Units: per
/// second.
[[nodiscard]] float SmoothDamp(float current, float target, float& velocity, float smoothTime,
                               float deltaTime);
/// 2D gradient noise in [0, 1], repeatable for the same inputs.
[[nodiscard]] float PerlinNoise(float x, float y);

/// Rotation from Euler angles in degrees, applied z, then x, then y (roll, pitch, yaw).
[[nodiscard]] Quaternion Euler(float x, float y, float z);
[[nodiscard]] inline Quaternion Euler(const Vector3& degrees) {
    return Euler(degrees.x, degrees.y, degrees.z);
}
/// Euler angles in degrees, each in [0, 360), that `Euler` turns back into `q`.
[[nodiscard]] Vector3 EulerAngles(const Quaternion& q);
/// Rotation by `degrees` about `axis`.
[[nodiscard]] Quaternion AngleAxis(float degrees, const Vector3& axis);
/// Rotation whose forward (+z) is `forward` and whose up is as close to `up` as possible.
[[nodiscard]] Quaternion LookRotation(const Vector3& forward, const Vector3& up = kUp);
[[nodiscard]] Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
/// Angle between two rotations in degrees.
[[nodiscard]] float Angle(const Quaternion& a, const Quaternion& b);
/// Angle between two vectors in degrees, in [0, 180].
[[nodiscard]] float Angle(const Vector3& a, const Vector3& b);
/// Angle from a to b about `axis`, in degrees, positive when turning by the rotation convention.
[[nodiscard]] float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis);
/// v with its component along `normal` removed.
[[nodiscard]] Vector3 ProjectOnPlane(const Vector3& v, const Vector3& normal);
/// The unit vector of v, or zero when v is (nearly) zero.
[[nodiscard]] Vector3 SafeNormalize(const Vector3& v);

}  // namespace engine
