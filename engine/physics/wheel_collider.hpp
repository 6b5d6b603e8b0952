#pragma once

#include <cstdint>

#include "engine/core/component.hpp"
#include "engine/math/math.hpp"
#include "engine/physics/wheel_model.hpp"

namespace engine {

class Collider;
class Rigidbody;
namespace detail {
struct WheelImpl;
class WorldAccess;
}  // namespace detail

/// What a wheel touches. All directions are unit world vectors; see wheel_model.hpp for slips.
struct WheelHit {
    Vector3 point{0.0f};           ///< contact point on the ground
    Vector3 normal{0.0f};          ///< ground normal; zero when the wheel is in the air
    Vector3 forwardDir{0.0f};      ///< rolling direction along the ground
    Vector3 sidewaysDir{0.0f};     ///< across the ground, to the wheel's right
    float force = 0.0f;            ///< suspension force, newtons
    float forwardSlip = 0.0f;      ///< slip ratio
    float sidewaysSlip = 0.0f;     ///< slip angle, radians
    Collider* collider = nullptr;  ///< the ground; valid during the current step only
};

/// A car wheel on the nearest Rigidbody above its node. The node's position (plus `center`) is
/// where the wheel's centre sits at full compression; the wheel hangs `suspensionDistance` below
/// it along the body's down axis and rolls along the node's forward axis, turned by `steerAngle`.
/// The world casts a ray per wheel (skipping its own body and triggers) and applies the spring
/// and tyre forces of wheel_model.hpp to the body at every sub-step of the fixed step.
class WheelCollider final : public Component {
  public:
    ~WheelCollider() override;

    Vector3 center{0.0f};             ///< offset from the node in node space, metres
    float radius = 0.5f;              ///< metres
    float mass = 20.0f;               ///< kilograms (sets the wheel's inertia, a solid disc)
    float wheelDampingRate = 0.25f;   ///< bearing damping, newton-metres per radian/second
    float suspensionDistance = 0.3f;  ///< metres of travel
    /// Height above the contact point where the tyre forces act, metres; raising it towards the
    /// centre of mass makes the car roll less in corners.
    float forceAppPointDistance = 0.0f;
    JointSpring suspensionSpring;
    WheelFrictionCurve forwardFriction;
    WheelFrictionCurve sidewaysFriction{0.2f, 1.0f, 0.5f, 0.75f, 1.0f};
    float motorTorque = 0.0f;  ///< newton-metres, negative drives backwards
    float brakeTorque = 0.0f;  ///< newton-metres, >= 0; any large value locks the wheel
    float steerAngle = 0.0f;   ///< degrees about the body's up axis, positive turns right
    /// Node layers the wheel can stand on (bit n: layer n); barriers need not be among them.
    std::uint32_t groundLayers = ~0u;

    /// Revolutions per minute, positive rolling forward.
    [[nodiscard]] float rpm() const;
    [[nodiscard]] bool isGrounded() const;
    /// Centre and rotation of the visible wheel (suspension, steering and spin applied).
    void GetWorldPose(Vector3& position, Quaternion& rotation) const;
    /// Fills `hit` and returns true when the wheel touches the ground; otherwise resets `hit`
    /// (zero normal) and returns false.
    bool GetGroundHit(WheelHit& hit) const;
    [[nodiscard]] Rigidbody* attachedRigidbody() const;

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class detail::WorldAccess;
    detail::WheelImpl* impl_ = nullptr;  // owned by the physics world while registered
};

}  // namespace engine
