#pragma once

namespace engine {
class Node;
class Runtime;
}  // namespace engine

namespace content {

/// Prefab paths of the tuning screen's decal-level effects.
inline constexpr const char* kDecalLevelEffectPrefab = "UI/DecalLevelEffect";
inline constexpr const char* kDecalLevelUnlockEffectPrefab = "UI/DecalLevelUnlockEffect";

/// Registers the tuning screen's prefabs (the two decal-level effects).
void RegisterTuningLayout(engine::Runtime& runtime);

/// The tuning screen ("TuningView"), hidden, under "ViewRoot".
void BuildTuningView(engine::Node& viewRoot);

}  // namespace content
