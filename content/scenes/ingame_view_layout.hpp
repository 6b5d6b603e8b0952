#pragma once

namespace engine {
class Node;
}

namespace content {

/// The race view "IngameView" under `viewRoot` (hidden until the start steps show it), laid out
/// on the 1280 x 720 design and anchored to the screen's sides: the rank, lap and round name at
/// the left, the running and best lap times and the pause button at the right, the race's
/// single-touch controls and gauges, the countdown, and the reset, retire and finish panels in
/// the middle. Also the race's follow camera rig "IngameCameraRig" (off until a race shows).
void BuildIngameView(engine::Node& viewRoot);

}  // namespace content
