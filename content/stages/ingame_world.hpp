#pragma once

namespace engine {
class Camera;
}

namespace content {

/// The main camera ("Main Camera", tagged "MainCamera") with its camera brain, which follows
/// the active virtual camera rig, and a post-processing profile; it sees 800 m.
engine::Camera& AddMainCamera();

/// The 3D side of the "Ingame" scene, ready for the lobby to load a stage into: the persistent
/// LightMapSwitcher with the nine lighting sets (made once per run) and the main camera that
/// the lobby's and the race's camera rigs drive.
void BuildIngameWorld();

}  // namespace content
