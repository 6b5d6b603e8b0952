#pragma once

#include <string>

namespace engine {

/// Surface properties of a collider. Colliders share a material by pointer; a change is picked up
/// the next time the collider is (re)built. When two surfaces touch, the contact uses the average
/// of their frictions and the larger of their bouncinesses.
struct PhysicMaterial {
    std::string name;
    float friction = 0.6f;    ///< Coulomb friction coefficient, 0 = ice
    float bounciness = 0.0f;  ///< restitution, 0 = no bounce, 1 = perfectly elastic
};

}  // namespace engine
