/*
 * Feeds the speed dial and the progress bar plain numbers and checks where needle and marker end
 * up; no frames run, as each update call moves its gauge itself.
 */
#include "race/controls/race_gauges.hpp"

#include "tests/race/controls/controls_fixture.hpp"

namespace controls_test {
namespace {

class RaceGaugesTest : public ControlsTest {};

TEST_F(RaceGaugesTest, SpeedNeedleSettlesOnTheDialAndMovesATenthPerFrame) {
    engine::Node& node = AddNode("SpeedGauge");
    auto& gauge = node.AddComponent<SpeedGauge>();
    gauge.needle = &node.AddChild("Needle");
    gauge.SetMaxSpeed(200.0f);
    const struct {
        // 135 - 180 * speed / 200: 100 gives 45. For 400 that would be -225, but the dial stops at
        // -135.
        float speed, angle;
    } marks[] = {{0.0f, 135.0f}, {200.0f, -45.0f}, {400.0f, -135.0f}, {100.0f, 45.0f}};
    for (const auto& mark : marks) {
        for (int i = 0; i < 200; ++i)
            gauge.UpdateSpeed(mark.speed);
        EXPECT_NEAR(gauge.angle, mark.angle, 1e-3f) << mark.speed;
    }
    // Relies on the last row above leaving the needle at 45, with 90 degrees to go to -45.
    gauge.UpdateSpeed(200.0f);
    EXPECT_NEAR(gauge.angle, 45.0f - 9.0f, 1e-4f) << "a tenth of the 90 degrees to go";
    const float z = gauge.needle->localEulerAngles().z;
    EXPECT_NEAR(z > 180.0f ? z - 360.0f : z, 36.0f, 1e-3f);
}

TEST_F(RaceGaugesTest, ProgressMarkerSlidesBetweenItsEndsUnclamped) {
    engine::Node& node = AddNode("Progress");
    auto& bar = node.AddComponent<RaceProgress>();
    bar.currentPoint = &node.AddChild("Marker");
    bar.currentPoint->setLocalPosition({0.0f, 7.0f, 0.0f});
    bar.minX = -100.0f;
    bar.maxX = 300.0f;
    // -100 + 0.5 * 400 = 100, with the marker's y of 7 untouched.
    bar.UpdateProgress(0.5f);
    EXPECT_EQ(bar.currentPoint->localPosition(), engine::Vector3(100.0f, 7.0f, 0.0f));
    bar.UpdateProgress(1.25f);
    EXPECT_EQ(bar.currentPoint->localPosition().x, 400.0f);
}

}  // namespace
}  // namespace controls_test
