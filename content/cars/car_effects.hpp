#pragma once

namespace engine {
class Node;
}
class CustomCarController;

namespace content {

struct CarShape;
struct CarClassSettings;

/// The car's visible feedback, on the nodes BuildCar made: on each wheel collider's node its
/// CustomWheelEffect gets tyre smoke (rear wheels), a spray (front wheels) and the skid-mark
/// template; "Mesh/<name>/Body/BrakeLight" glows over the tail lamps; cars with front guards get
/// "Mesh/<name>/Mudguard_FL" and "_FR" turning with the steering; "Lights" holds the head light
/// (a spot light and the lamps' glow) and the tail light, all off until the lobby switches them.
void AddCarEffects(engine::Node& car, engine::Node& meshes, engine::Node& body,
                   const CarShape& shape, const CarClassSettings& settings,
                   CustomCarController& controller);

}  // namespace content
