#pragma once

#include <cstdint>
#include <string>

#include "engine/math/math.hpp"

namespace engine {

class Collider;
class Node;
class Rigidbody;

/// The nearest surface a ray met. The pointers are valid during the current step or frame only.
struct RaycastHit {
    Vector3 point{0.0f};
    Vector3 normal{0.0f};   ///< unit surface normal facing the ray's origin
    float distance = 0.0f;  ///< from the ray's origin, metres
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;  ///< the collider's body, null when static
    Node* node = nullptr;            ///< the collider's node

    /// The tag of the collider's node ("Terrain" for ground), empty when nothing was hit.
    [[nodiscard]] const std::string& tag() const;
};

/// Ray-cast options. Layers are the node layers 0..31.
struct RaycastQuery {
    float maxDistance = 1.0e4f;     ///< metres; the default stands for "no limit"
    std::uint32_t layerMask = ~0u;  ///< bit n set: colliders on layer n are hit
    bool hitTriggers = false;       ///< trigger volumes are skipped unless set
};

}  // namespace engine
