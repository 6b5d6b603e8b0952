#pragma once

#include <cstdint>

#include "engine/core/component.hpp"
#include "engine/math/math.hpp"

namespace engine {

namespace detail {
struct BodyImpl;
class WorldAccess;
}  // namespace detail

/// How AddForce and friends apply their vector.
enum class ForceMode {
    Force,           ///< newtons, spread over the next fixed step (mass matters)
    Acceleration,    ///< metres/second², spread over the next fixed step (mass ignored)
    Impulse,         ///< newton-seconds, applied at once (mass matters)
    VelocityChange,  ///< metres/second, applied at once (mass ignored)
};

/// Axes a body may not move or turn about; they act on world axes.
enum RigidbodyConstraints : std::uint32_t {
    kConstraintsNone = 0,
    kFreezePositionX = 1u << 0,
    kFreezePositionY = 1u << 1,
    kFreezePositionZ = 1u << 2,
    kFreezeRotationX = 1u << 3,
    kFreezeRotationY = 1u << 4,
    kFreezeRotationZ = 1u << 5,
    kFreezePosition = kFreezePositionX | kFreezePositionY | kFreezePositionZ,
    kFreezeRotation = kFreezeRotationX | kFreezeRotationY | kFreezeRotationZ,
    kFreezeAll = kFreezePosition | kFreezeRotation,
};

/// A simulated body: it moves its node, and the colliders on its node and below (down to another
/// Rigidbody) give it its shape and inertia. A kinematic body is moved only by its node and pushes
/// dynamic bodies without being pushed. Writing the node's pose teleports the body.
/// Velocities, forces and positions are world space, SI units; angular values are radians.
class Rigidbody final : public Component {
  public:
    ~Rigidbody() override;

    [[nodiscard]] float mass() const { return mass_; }
    void setMass(float kilograms);
    /// Linear and angular damping per second (0 = none); v shrinks by the factor 1 / (1 + drag).
    [[nodiscard]] float drag() const { return drag_; }
    void setDrag(float drag);
    [[nodiscard]] float angularDrag() const { return angularDrag_; }
    void setAngularDrag(float drag);
    [[nodiscard]] bool useGravity() const { return useGravity_; }
    void setUseGravity(bool use);
    [[nodiscard]] bool isKinematic() const { return isKinematic_; }
    void setIsKinematic(bool kinematic);
    [[nodiscard]] std::uint32_t constraints() const { return constraints_; }
    void setConstraints(std::uint32_t constraints);
    /// Centre of mass in the node's local space (the origin unless set).
    [[nodiscard]] const Vector3& centerOfMass() const { return centerOfMass_; }
    void setCenterOfMass(const Vector3& local);
    [[nodiscard]] Vector3 worldCenterOfMass() const;

    /// Metres/second.
    [[nodiscard]] Vector3 velocity() const;
    /// Sets the velocity at once and wakes the body.
    void setVelocity(const Vector3& velocity);
    /// Radians/second about world axes.
    [[nodiscard]] Vector3 angularVelocity() const;
    void setAngularVelocity(const Vector3& angularVelocity);
    /// Velocity of the body's material at a world point.
    [[nodiscard]] Vector3 GetPointVelocity(const Vector3& worldPoint) const;

    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(const Vector3& localForce, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(const Vector3& force, const Vector3& worldPoint,
                            ForceMode mode = ForceMode::Force);
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);

    [[nodiscard]] bool IsSleeping() const;
    void WakeUp();

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class detail::WorldAccess;
    void PropertiesChanged();
    void ShapeChanged();

    detail::BodyImpl* impl_ = nullptr;  // owned by the physics world while registered
    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    std::uint32_t constraints_ = kConstraintsNone;
    Vector3 centerOfMass_{0.0f};
    // Motion while not in a world (no physics installed, or disabled).
    Vector3 velocity_{0.0f};
    Vector3 angularVelocity_{0.0f};
};

}  // namespace engine
