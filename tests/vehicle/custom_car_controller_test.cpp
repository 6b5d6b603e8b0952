/*
 * Feeds a car controller single inputs and checks gears, revs, traction control, skid marks,
 * braking, reversing and the speed caps. The race is never started here, so each test supplies the
 * input itself through Move. Many tests set the body's velocity, call Move once and read the
 * wheels or the velocity straight away, without a physics step. Those about slip do step the
 * physics, because slip only arises from wheels in contact with the ground.
 */
#include "vehicle/custom_car_controller.hpp"

#include <gtest/gtest.h>

#include "engine/physics/rigidbody.hpp"
#include "tests/vehicle/vehicle_fixture.hpp"
#include "vehicle/custom_wheel_effect.hpp"

namespace vehicle_test {
namespace {

// Miles per hour in one metre per second. Body velocities are in m/s, while the speed caps are
// checked in km/h, hence the factors 3.6 and 1.609344 further down.
constexpr float kMph = 2.2369363f;

TEST(CustomCarControllerHelpers, CurveFactorAndULerp) {
    EXPECT_FLOAT_EQ(CustomCarController::CurveFactor(0.0f), 0.0f);
    // The curve is 1 - (1 - x)^2, which rises fast and flattens towards 1: 0.5 gives 1 - 0.25 =
    // 0.75.
    EXPECT_FLOAT_EQ(CustomCarController::CurveFactor(0.5f), 0.75f);
    EXPECT_FLOAT_EQ(CustomCarController::CurveFactor(1.0f), 1.0f);
    EXPECT_FLOAT_EQ(CustomCarController::ULerp(2.0f, 4.0f, 0.25f), 2.5f);
    EXPECT_FLOAT_EQ(CustomCarController::ULerp(2.0f, 4.0f, 1.5f), 5.0f) << "not clamped";
}

class CustomCarControllerTest : public VehicleTest {
  protected:
    // The car is dropped slightly above its resting height, and the second of simulation lets it
    // settle on its wheels before a test begins.
    CustomCarControllerTest() : car(MakeCar({0.0f, 0.57f, 0.0f})) { Seconds(1.0f); }
    /// Moves the car at `mph` straight ahead and feeds the controller one input.
    void MoveAt(float mph, float accel) {
        // The whole velocity is replaced, so nothing carries over from an earlier call. The same
        // signed value is passed as throttle and as brake, and the controller uses the sign to
        // tell them apart.
        car.body->setVelocity({0.0f, 0.0f, mph / kMph});
        car.controller->Move(0.0f, accel, accel, 0.0f);
    }
    TestCar car;
};

TEST_F(CustomCarControllerTest, AtRestTheRevsAreTheGearFactor) {
    car.controller->Move(0.0f, 0.0f, 0.0f, 0.0f);
    EXPECT_EQ(car.controller->gearNum(), 0);
    EXPECT_FLOAT_EQ(car.controller->Revs(), car.controller->gearFactor());
    EXPECT_NEAR(car.controller->Revs(), 0.0f, 1e-3f);
}

TEST_F(CustomCarControllerTest, GearsChangeOneStepPerMoveWithinTheFive) {
    // 0.9 of the 150 km/h limit, compared in mph: gear 4 is the top one. (A boost level keeps
    // that speed under the cap.)
    car.stats->SetLevel(UpgradeType::BOOST, 100);
    // 0.9 * 150 = 135 mph is about 217 km/h, above the 180 km/h cap at boost level 0 but well
    // under the 350 km/h of level 100. Each Move shifts by one gear, so four calls are needed to
    // get from gear 0 to gear 4.
    for (int expected = 1; expected <= 4; ++expected) {
        MoveAt(0.9f * 150.0f, 0.0f);
        EXPECT_EQ(car.controller->gearNum(), expected);
    }
    MoveAt(0.9f * 150.0f, 0.0f);
    EXPECT_EQ(car.controller->gearNum(), 4);
    MoveAt(0.1f * 150.0f, 0.0f);
    EXPECT_EQ(car.controller->gearNum(), 3) << "down one step at a time too";
    // The revs sit inside the current gear's band and follow the gear factor.
    const float before = car.controller->gearFactor();
    MoveAt(0.1f * 150.0f, 0.0f);
    EXPECT_LT(car.controller->gearFactor(), before);
    EXPECT_GE(car.controller->Revs(), 0.0f);
    EXPECT_LE(car.controller->Revs(), 1.0f);
}

TEST_F(CustomCarControllerTest, TractionControlClimbsWithGripAndCutsWhenTheDrivenWheelsSpin) {
    car.controller->m_CarDriveType = CarDriveType::FrontWheelDrive;
    car.controller->m_TractionControl = 1.0f;
    car.controller->m_SlipLimit = 0.3f;
    // With grip the allowed torque climbs 10 per driven wheel and step.
    float last = car.controller->currentTorque();
    // Two driven front wheels at full traction control add 2 * 10 = 20 per call. The physics step
    // after each Move refreshes the wheel contacts that the next call reads.
    for (int i = 0; i < 5; ++i) {
        car.controller->Move(0.0f, 1.0f, 1.0f, 0.0f);
        EXPECT_FLOAT_EQ(car.controller->currentTorque(), last + 20.0f);
        last = car.controller->currentTorque();
        Steps(1);
    }
    // On ice the front wheels spin up; from then on each step takes 20 away.
    for (int i = 0; i < 2; ++i) {
        // The torque is written to the wheels directly, not through Move, so that three steps on
        // almost no grip are enough to push the slip above the limit of 0.3 before the first
        // measured call.
        car.wheels[i]->forwardFriction.stiffness = 0.001f;
        car.wheels[i]->motorTorque = 3000.0f;
    }
    Steps(3);
    for (int i = 0; i < 3; ++i) {
        last = car.controller->currentTorque();
        car.controller->Move(0.0f, 1.0f, 1.0f, 0.0f);
        EXPECT_FLOAT_EQ(car.controller->currentTorque(), last - 20.0f);
        Steps(1);
    }
}

TEST_F(CustomCarControllerTest, AHardCornerLaysSkidMarksWhileCruisingStraightLaysNone) {
    // Steps at a steady 60 km/h (the driver's input each step), counting the steps in which a
    // rear wheel lays a mark.
    const auto skiddingSteps = [&](float steering, int steps) {
        int skidding = 0;
        for (int i = 0; i < steps; ++i) {
            car.controller->Move(steering, 0.3f, 0.3f, 0.0f);
            Steps(1);
            // The two flags are joined before adding, so a step counts once even when both rear
            // wheels skid.
            skidding += car.controller->m_WheelEffects[2]->skidding() ||
                        car.controller->m_WheelEffects[3]->skidding();
        }
        return skidding;
    };
    car.controller->m_MaximumSteerAngle = 35.0f;
    car.body->setVelocity({0.0f, 0.0f, 60.0f / 3.6f});
    Steps(10);
    // The straight has to be measured first, since the corner leaves the car turned and sliding.
    EXPECT_EQ(skiddingSteps(0.0f, 100), 0) << "no marks on a straight";
    EXPECT_GT(skiddingSteps(1.0f, 100), 10) << "a full-lock corner at speed skids";
    EXPECT_EQ(car.controller->m_SlipLimit, 0.3f) << "traction control keeps its own limit";
}

TEST_F(CustomCarControllerTest, ASignedBrakeBrakesWhenMovingForwardAndReversesOtherwise) {
    car.controller->m_BrakeTorque = 1800.0f;
    car.controller->m_ReverseTorque = 400.0f;
    MoveAt(30.0f, -1.0f);
    for (auto* wheel : car.wheels) {
        EXPECT_FLOAT_EQ(wheel->brakeTorque, 1800.0f);
        EXPECT_FLOAT_EQ(wheel->motorTorque, 0.0f);
    }
    // At walking pace the same input already means reverse, although the car still rolls forward.
    // The brake must be released as well, or it would work against the reverse torque.
    MoveAt(3.0f, -1.0f);
    for (auto* wheel : car.wheels) {
        EXPECT_FLOAT_EQ(wheel->brakeTorque, 0.0f);
        EXPECT_FLOAT_EQ(wheel->motorTorque, -400.0f);
    }
    MoveAt(-30.0f, -1.0f);
    EXPECT_FLOAT_EQ(car.wheels[2]->motorTorque, -400.0f) << "moving backwards: reverse";
}

TEST_F(CustomCarControllerTest, SpeedIsCappedAtTheBoostLimitAndTheAreaLimitOutsideNitro) {
    // MoveAt takes mph, so the km/h value is converted first. The cap at level 0 is 150 + 30 = 180
    // km/h, and only the length of the velocity is compared.
    MoveAt(400.0f / 1.609344f, 0.0f);  // 400 km/h
    EXPECT_NEAR(glm::length(car.body->velocity()) * 3.6f, 180.0f, 0.01f);
    car.controller->SetAreaSpeedLimit(100.0f);
    MoveAt(150.0f / 1.609344f, 0.0f);
    EXPECT_NEAR(glm::length(car.body->velocity()) * 3.6f, 100.0f, 0.01f);
    // During a nitro the area limit of 100 no longer applies. 150 km/h is chosen to lie under the
    // boost limit of 180, so neither cap may change it.
    car.driver->manualBoosting = true;
    MoveAt(150.0f / 1.609344f, 0.0f);
    EXPECT_NEAR(glm::length(car.body->velocity()) * 3.6f, 150.0f, 0.01f);
}

}  // namespace
}  // namespace vehicle_test
