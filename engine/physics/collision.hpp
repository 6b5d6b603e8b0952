#pragma once

#include <vector>

#include "engine/math/math.hpp"

namespace engine {

class Collider;
class Node;
class Rigidbody;

/// One point of contact between two colliders.
struct ContactPoint {
    Vector3 point{0.0f};      ///< world position, on the surface of the other collider
    Vector3 normal{0.0f};     ///< unit world direction pushing this collider away from the other
    float separation = 0.0f;  ///< negative while the colliders overlap, metres
};

/// A contact reported to OnCollisionEnter / OnCollisionStay, seen from the receiver: every field
/// describes the other party. Transient: valid only during the callback, do not store it.
struct Collision {
    Collider* collider = nullptr;    ///< the other collider
    Rigidbody* rigidbody = nullptr;  ///< the other collider's body; null for a static collider
    Node* node = nullptr;            ///< the other body's node, or the static collider's node
    Vector3 relativeVelocity{0.0f};  ///< other's velocity minus the receiver's, metres/second
    std::vector<ContactPoint> contacts;
};

}  // namespace engine
