#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/random.hpp"
#include "engine/render/color.hpp"
#include "engine/render/material.hpp"

namespace engine {

class Renderer;

/// A value drawn uniformly between `min` and `max` for each new particle.
struct RandomRange {
    float min = 1.0f;
    float max = 1.0f;
};

/// One live particle, in world space (or the node's space when simulating locally).
struct Particle {
    Vector3 position{0.0f};
    Vector3 velocity{0.0f};  ///< metres per second
    Color startColor;
    float startSize = 1.0f;  ///< metres
    float rotation = 0.0f;   ///< degrees about the view axis
    float age = 0.0f;        ///< seconds
    float lifetime = 1.0f;   ///< seconds
};

/// Camera-facing particles (tyre smoke, sprays, sparks). A system emits continuously at
/// `rateOverTime` while playing, or in bursts by Emit(n); each particle flies from the node's
/// position in a cone around the node's forward (or a sphere), slows by `drag`, falls by
/// `gravityModifier` and grows and fades over its life. It advances by the scaled frame time in
/// Update, so a paused game freezes it, as does a renderer that draws no frames. Its random numbers
/// are its own: particles never change the game's random sequence.
class ParticleSystem : public Component {
  public:
    enum class Shape : std::uint8_t { Cone, Sphere };
    enum class SimulationSpace : std::uint8_t { Local, World };

    // Main.
    float duration = 5.0f;  ///< seconds of emission per cycle
    bool looping = true;
    bool playOnAwake = true;
    RandomRange startLifetime{1.0f, 1.0f};  ///< seconds
    RandomRange startSpeed{5.0f, 5.0f};     ///< metres per second
    RandomRange startSize{1.0f, 1.0f};      ///< metres
    RandomRange startRotation{0.0f, 0.0f};  ///< degrees
    Color startColor = Color::white;
    float gravityModifier = 0.0f;  ///< times 9.81 m/s² downwards
    float drag = 0.0f;             ///< fraction of velocity lost per second
    int maxParticles = 1000;
    SimulationSpace simulationSpace = SimulationSpace::World;
    // Emission and shape.
    float rateOverTime = 10.0f;  ///< particles per second while playing
    Shape shape = Shape::Cone;
    float shapeAngle = 25.0f;  ///< cone half angle, degrees
    float shapeRadius = 0.0f;  ///< metres around the node the particles start within
    // Over lifetime: linear from the start to the end value.
    float sizeOverLifetimeEnd = 1.0f;                    ///< size multiplier at the end of life
    Color colorOverLifetimeEnd{1.0f, 1.0f, 1.0f, 0.0f};  ///< colour multiplier at the end
    Vector3 velocityOverLifetime{0.0f};                  ///< metres per second added, world axes
    /// Drawn with this material ("Particle" shader, usually alpha-blended); null draws white.
    std::shared_ptr<Material> material;

    void Play();
    /// Stops emitting; live particles finish their lives unless `clear`.
    void Stop(bool clear = false);
    void Clear();
    /// Emits `count` particles at once (whether or not the system is playing).
    void Emit(int count);
    /// Advances the system by `seconds`.
    void Simulate(float seconds);
    [[nodiscard]] bool isPlaying() const { return playing_; }
    [[nodiscard]] bool isEmitting() const { return playing_ && emitting_; }
    [[nodiscard]] int particleCount() const { return static_cast<int>(particles_.size()); }
    [[nodiscard]] const std::vector<Particle>& particles() const { return particles_; }
    /// Reseeds the system's own random numbers (same seed, same particles).
    void SetRandomSeed(std::uint32_t seed) { random_.Seed(seed); }

    /// Size and colour of a particle at its age.
    [[nodiscard]] float SizeOf(const Particle& particle) const;
    [[nodiscard]] Color ColorOf(const Particle& particle) const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

  private:
    void EmitOne();

    std::vector<Particle> particles_;
    Random random_;
    Renderer* renderer_ = nullptr;  // while enabled: the renderer that draws it
    float cycleTime_ = 0.0f;
    float emitDebt_ = 0.0f;
    bool playing_ = false;
    bool emitting_ = false;
};

}  // namespace engine
