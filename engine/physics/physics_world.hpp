#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>

#include "engine/core/runtime.hpp"
#include "engine/math/math.hpp"
#include "engine/physics/raycast_hit.hpp"

namespace engine {

class Collider;
class Rigidbody;
class WheelCollider;
namespace detail {
class WorldImpl;
}

/// World-wide settings, fixed when the world is made.
struct PhysicsSettings {
    Vector3 gravity{0.0f, -9.81f, 0.0f};  ///< metres/second²
    /// Sub-steps per 0.02 s fixed step; wheel forces are recomputed at each one. One is enough
    /// for cars: the tyre forces never overshoot the slip they correct (wheel_model.hpp).
    int substeps = 1;
    int solverIterations = 10;
    /// Where the built collision trees of meshes are kept between runs; empty keeps none.
    std::filesystem::path shapeCacheFolder;
};

/// The rigid-body world of the running game (an engine service, on Bullet). Colliders, bodies and
/// wheels register themselves while enabled, so the world holds exactly the enabled physics
/// components of the loaded scenes: loading a scene empties it of the old scene's objects.
///
/// Each fixed step, after the components' FixedUpdate (where game code sets torques and adds
/// forces), FixedStep: reads node poses that game code changed (teleports, kinematic moves),
/// runs the sub-steps (wheel forces, forces added with AddForce, the Bullet step), writes the
/// new poses to the nodes, and then reports trigger enter/exit and collision enter/stay.
class PhysicsWorld final : public System {
  public:
    explicit PhysicsWorld(const PhysicsSettings& settings = {});
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    void FixedStep(float seconds) override;

    /// The nearest collider along the ray from `origin` in `direction` (need not be unit).
    /// A ray that starts inside a box does not hit that box; meshes are hit from the front only.
    bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                 const RaycastQuery& query = {});
    /// Bodies on these two layers pass through each other (and the pair's triggers stay silent).
    void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    [[nodiscard]] const PhysicsSettings& settings() const;

    /// For the components themselves: register while enabled, unregister on disable.
    void Add(Collider& collider);
    void Remove(Collider& collider);
    void Rebuild(Collider& collider);
    void Add(Rigidbody& body);
    void Remove(Rigidbody& body);
    void Rebuild(Rigidbody& body);
    /// Applies a body's mass, flags, damping and constraints at once.
    void Refresh(Rigidbody& body);
    void Add(WheelCollider& wheel);
    void Remove(WheelCollider& wheel);

  private:
    std::unique_ptr<detail::WorldImpl> impl_;
};

/// Adds the physics world to `runtime` as a service and as its system at order 100.
PhysicsWorld& InstallPhysics(Runtime& runtime, const PhysicsSettings& settings = {});

/// The running game's physics: a front door to the current runtime's PhysicsWorld. Without an
/// installed world, ray casts hit nothing.
class Physics {
  public:
    [[nodiscard]] static PhysicsWorld* world();
    static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                        const RaycastQuery& query = {});
    static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                        float maxDistance);
};

}  // namespace engine
