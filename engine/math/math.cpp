/*
 * Supplies the out-of-line half of the engine's math: scalar easing and wrapping, 2D noise, and
 * rotations built on GLM. The functions keep no state; SmoothDamp's caller holds the velocity it
 * needs between calls. Angles enter and leave in degrees and become radians only around the
 * trigonometric calls. Euler and EulerAngles share one rotation order, so a change to either needs
 * the matching change in the other.
 */
#include "engine/math/math.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

float InverseLerp(float a, float b, float v) {
    // The equality test prevents a division by zero. A descending range works too: a = 10, b = 0,
    // v = 2.5 gives -7.5 / -10 = 0.75.
    return a == b ? 0.0f : Clamp01((v - a) / (b - a));
}

float MoveTowards(float current, float target, float maxDelta) {
    // Returning the target itself within the last step prevents overshoot and jitter around it. A
    // negative maxDelta never passes this test and moves away from the target.
    if (std::fabs(target - current) <= maxDelta)
        return target;
    return current + Sign(target - current) * maxDelta;
}

float Repeat(float v, float length) {
    // floor rounds towards minus infinity, so negative values wrap upwards: -30 with length 360
    // gives -30 + 360 = 330.
    return Clamp(v - std::floor(v / length) * length, 0.0f, length);
}

float DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.0f);
    // The wrapped difference is never negative, so only the long way round needs correcting: from
    // 10 to 350 it is 340, which becomes -20.
    if (delta > 180.0f)
        delta -= 360.0f;
    return delta;
}

float SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    // The cubic has zero slope at 0 and 1; t = 0.25 becomes 0.15625.
    t = -2.0f * t * t * t + 3.0f * t * t;
    return to * t + from * (1.0f - t);
}

Vector3 Lerp(const Vector3& a, const Vector3& b, float t) {
    return a + (b - a) * Clamp01(t);
}

Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDelta) {
    const Vector3 delta = target - current;
    const float distance = glm::length(delta);
    // The zero test matters when maxDelta is negative, where equal points would otherwise reach
    // the division.
    if (distance <= maxDelta || distance == 0.0f)
        return target;
    return current + delta / distance * maxDelta;
}

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime) {
    // The lower bound keeps omega finite when smoothTime is zero or negative.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // Approximates e^-x with a denominator that keeps growing, so long frames still decay: x = 1
    // gives 1 / 2.715, about 0.368.
    const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    // Must be computed from the old velocity, since both the new velocity and the returned
    // position use it.
    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * exp;
    return target + (change + temp) * exp;
}

namespace {

float Fade(float t) {
    // First and second derivatives vanish at 0 and 1, so neighbouring noise cells join without a
    // visible crease.
    return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f);
}

// A fixed permutation hash keeps the noise the same on every machine.
int Hash(int x, int y) {
    // Unsigned arithmetic wraps by definition, so negative coordinates and overflow give the same
    // result everywhere.
    unsigned h = static_cast<unsigned>(x) * 374761393u + static_cast<unsigned>(y) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<int>((h ^ (h >> 16)) & 7u);
}

// Dot product of the offset with one of eight directions, four diagonal and four axial; hash must
// be 0 to 7, as Hash returns.
float Gradient(int hash, float x, float y) {
    constexpr float kGx[8] = {1, -1, 1, -1, 1, -1, 0, 0};
    constexpr float kGy[8] = {1, 1, -1, -1, 0, 0, 1, -1};
    return kGx[hash] * x + kGy[hash] * y;
}

}  // namespace

float PerlinNoise(float x, float y) {
    const int xi = static_cast<int>(std::floor(x));
    const int yi = static_cast<int>(std::floor(y));
    const float xf = x - static_cast<float>(xi);
    const float yf = y - static_cast<float>(yi);
    const float u = Fade(xf);
    const float v = Fade(yf);
    // Each corner contributes its gradient at the offset from that corner. At whole-number
    // coordinates the offset is zero, so the result is exactly 0.5.
    const float n00 = Gradient(Hash(xi, yi), xf, yf);
    const float n10 = Gradient(Hash(xi + 1, yi), xf - 1, yf);
    const float n01 = Gradient(Hash(xi, yi + 1), xf, yf - 1);
    const float n11 = Gradient(Hash(xi + 1, yi + 1), xf - 1, yf - 1);
    const float nx0 = LerpUnclamped(n00, n10, u);
    const float nx1 = LerpUnclamped(n01, n11, u);
    return Clamp01(0.5f + 0.5f * LerpUnclamped(nx0, nx1, v));
}

Quaternion Euler(float x, float y, float z) {
    const Quaternion qx = glm::angleAxis(x * kDeg2Rad, kRight);
    const Quaternion qy = glm::angleAxis(y * kDeg2Rad, kUp);
    const Quaternion qz = glm::angleAxis(z * kDeg2Rad, kForward);
    return qy * qx * qz;
}

Vector3 EulerAngles(const Quaternion& q) {
    // Decomposes R = Ry * Rx * Rz: m[2] is the rotated forward, m[0] the rotated right.
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // Rounding can push the matrix element slightly past 1, where asin would return NaN.
    const float sinX = Clamp(-m[2][1], -1.0f, 1.0f);
    float x = std::asin(sinX);
    float y, z;
    if (std::fabs(sinX) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Near a pitch of 90 degrees either way, yaw and roll turn about the same axis; roll is
        // set to 0 and yaw takes the whole turn.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    auto wrap = [](float radians) {
        // Repeat can round a tiny negative angle up to 360 itself, which the next line turns into
        // 0.
        const float degrees = Repeat(radians * kRad2Deg, 360.0f);
        return degrees >= 360.0f ? 0.0f : degrees;
    };
    return {wrap(x), wrap(y), wrap(z)};
}

Quaternion AngleAxis(float degrees, const Vector3& axis) {
    return glm::angleAxis(degrees * kDeg2Rad, SafeNormalize(axis));
}

Quaternion LookRotation(const Vector3& forward, const Vector3& up) {
    const Vector3 f = SafeNormalize(forward);
    if (f == Vector3(0.0f))
        return Quaternion(1, 0, 0, 0);
    Vector3 r = glm::cross(up, f);
    // When up is parallel to forward the cross product vanishes, so another reference axis is
    // used: world up, or right if forward is itself nearly vertical.
    if (glm::length(r) < 1e-6f)
        r = glm::cross(std::fabs(f.y) < 0.99f ? kUp : kRight, f);
    r = glm::normalize(r);
    const Vector3 u = glm::cross(f, r);
    return glm::quat_cast(glm::mat3(r, u, f));
}

Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) {
    return glm::slerp(a, b, Clamp01(t));
}

float Angle(const Quaternion& a, const Quaternion& b) {
    // q and -q are the same rotation, hence the absolute value.
    const float d = std::fabs(glm::dot(glm::normalize(a), glm::normalize(b)));
    return d > 0.999999f ? 0.0f : 2.0f * std::acos(std::min(d, 1.0f)) * kRad2Deg;
}

float Angle(const Vector3& a, const Vector3& b) {
    const float denominator = std::sqrt(glm::dot(a, a) * glm::dot(b, b));
    if (denominator < 1e-15f)
        return 0.0f;
    return std::acos(Clamp(glm::dot(a, b) / denominator, -1.0f, 1.0f)) * kRad2Deg;
}

float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
    // With our rotation convention, turning +z to +x about +y is positive and cross(z, x) = +y.
    const float sign = Sign(glm::dot(axis, glm::cross(from, to)));
    return Angle(from, to) * sign;
}

Vector3 ProjectOnPlane(const Vector3& v, const Vector3& normal) {
    const float sqr = glm::dot(normal, normal);
    if (sqr < 1e-12f)
        return v;
    // Dividing by the squared length lets the normal have any length.
    return v - normal * (glm::dot(v, normal) / sqr);
}

Vector3 SafeNormalize(const Vector3& v) {
    const float length = glm::length(v);
    return length > 1e-6f ? v / length : Vector3(0.0f);
}

}  // namespace engine
