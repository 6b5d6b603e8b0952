#pragma once

namespace engine {
class Runtime;
}

namespace content {

/// The twenty cars of the car table side by side on a showroom floor, five to a row in table
/// order, each in its decal `decalIndex` (0 the first; a car without one shows its first) at
/// decal level `level`, seen three-quarters from the front by an orthographic camera in the day
/// light: the contact sheet of the cars. Needs the renderer.
void BuildCarSheet(engine::Runtime& runtime, int level, int decalIndex = 0);

}  // namespace content
