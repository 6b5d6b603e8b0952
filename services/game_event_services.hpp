#pragma once

namespace engine {
class Runtime;
}

/// Lets the game state's announcements reach the services: its sounds play through the
/// SoundManager and its analytics events go through the SdkManager (each created on first use).
/// Called once at start-up.
void ConnectGameEventsToServices(engine::Runtime& runtime);
