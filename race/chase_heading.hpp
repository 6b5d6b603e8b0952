#pragma once

/// The heading the chase camera sits behind, in degrees about world up. It follows the car's
/// heading through corners with a short lag, but turns at most `maxTurnRate`: a car spinning
/// round does not whip the camera round with it, and once the car points down the track again
/// the camera comes back behind it.
struct ChaseHeading {
    float yaw = 0.0f;            ///< degrees
    float dampTime = 0.3f;       ///< seconds to close 99 % of a gap
    float maxTurnRate = 150.0f;  ///< degrees per second; a hard corner turns the car ~60

    /// Straight behind the car at once (the grid, a put-back).
    void Snap(float carYaw) { yaw = carYaw; }
    /// One step of `dt` seconds towards `carYaw` (degrees).
    void Step(float carYaw, float dt);
};
