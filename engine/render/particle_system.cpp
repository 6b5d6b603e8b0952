/*
 * Emits particles from a node and moves, ages and removes them on the CPU. Update passes the frame
 * time to Simulate, which turns the emission rate into whole particles through Emit and EmitOne,
 * then advances the shared particle list. Awake seeds the random generator before it may start
 * playback, so the first particles already use that seed. SizeOf and ColorOf derive a particle's
 * look from its age and store nothing.
 */
#include "engine/render/particle_system.hpp"

#include <cmath>

#include "engine/core/node.hpp"
#include "engine/core/time.hpp"
#include "engine/render/renderer.hpp"

namespace engine {
namespace {

constexpr float kGravity = 9.81f;  // m/s²

float Draw(Random& random, const RandomRange& range) {
    // A fixed value takes no random number, so it leaves the sequence untouched.
    return range.min == range.max ? range.min : random.NextFloat(range.min, range.max);
}

}  // namespace

void ParticleSystem::Play() {
    // Calling Play during playback does not restart the cycle.
    if (!playing_)
        cycleTime_ = 0.0f;
    playing_ = true;
    emitting_ = true;
}

// Without clear, living particles keep moving and ageing until they expire, since Simulate
// advances them even when stopped.
void ParticleSystem::Stop(bool clear) {
    playing_ = false;
    emitting_ = false;
    emitDebt_ = 0.0f;
    if (clear)
        Clear();
}

void ParticleSystem::Clear() {
    particles_.clear();
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i)
        EmitOne();
}

void ParticleSystem::EmitOne() {
    if (static_cast<int>(particles_.size()) >= maxParticles)
        return;
    // A direction in the cone around +z (or anywhere for a sphere), then into the node's frame.
    Vector3 direction;
    if (shape == Shape::Sphere) {
        // Choosing z evenly, rather than an angle, spreads directions evenly over the sphere
        // instead of crowding the poles.
        const float z = random_.NextFloat(-1.0f, 1.0f);
        const float angle = random_.NextFloat(0.0f, 360.0f) * kDeg2Rad;
        const float ring = std::sqrt(std::max(0.0f, 1.0f - z * z));
        direction = {ring * std::cos(angle), ring * std::sin(angle), z};
    } else {
        // The angle is measured from the axis: 60 degrees gives a cosine of 0.5, so z falls
        // between 0.5 and 1.
        const float cosMax = std::cos(Clamp(shapeAngle, 0.0f, 180.0f) * kDeg2Rad);
        const float z = random_.NextFloat(cosMax, 1.0f);
        const float angle = random_.NextFloat(0.0f, 360.0f) * kDeg2Rad;
        const float ring = std::sqrt(std::max(0.0f, 1.0f - z * z));
        direction = {ring * std::cos(angle), ring * std::sin(angle), z};
    }
    Vector3 offset{0.0f};
    if (shapeRadius > 0.0f) {
        offset = Vector3(random_.NextFloat(-1.0f, 1.0f), random_.NextFloat(-1.0f, 1.0f),
                         random_.NextFloat(-1.0f, 1.0f)) *
                 shapeRadius;
    }
    Particle particle;
    const float speed = Draw(random_, startSpeed);
    // World particles take the node's pose once, at birth, and stay behind when it moves;
    // otherwise they remain in the node's own frame.
    if (simulationSpace == SimulationSpace::World) {
        const Quaternion rotation = node().rotation();
        particle.position = node().position() + rotation * offset;
        particle.velocity = rotation * direction * speed;
    } else {
        particle.position = offset;
        particle.velocity = direction * speed;
    }
    particle.startColor = startColor;
    particle.startSize = Draw(random_, startSize);
    particle.rotation = Draw(random_, startRotation);
    // The minimum keeps the age divisions in SizeOf and ColorOf away from zero.
    particle.lifetime = std::max(0.001f, Draw(random_, startLifetime));
    particles_.push_back(particle);
}

void ParticleSystem::Simulate(float seconds) {
    if (seconds <= 0.0f)
        return;
    if (playing_ && emitting_) {
        cycleTime_ += seconds;
        emitDebt_ += rateOverTime * seconds;
        // The fraction carries over: 30 per second over 0.05 s is 1.5, so one particle appears now
        // and two in the next equal step.
        const int due = static_cast<int>(emitDebt_);
        emitDebt_ -= static_cast<float>(due);
        Emit(due);
        if (!looping && cycleTime_ >= duration)
            emitting_ = false;
    }
    const Vector3 fall{0.0f, -kGravity * gravityModifier, 0.0f};
    // Clamped because a long step would otherwise reverse the motion: drag 5 over 0.3 s gives
    // -0.5.
    const float keep = std::max(0.0f, 1.0f - drag * seconds);
    for (std::size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.age += seconds;
        if (p.age >= p.lifetime) {
            // The last particle fills the gap and the index stays put, so that one is still
            // advanced in this step. List order is not preserved.
            p = particles_.back();
            particles_.pop_back();
            continue;
        }
        p.velocity = (p.velocity + fall * seconds) * keep;
        p.position += (p.velocity + velocityOverLifetime) * seconds;
        ++i;
    }
    // A one-shot system counts as playing until its last particle is gone.
    if (!looping && !emitting_ && particles_.empty())
        playing_ = false;
}

float ParticleSystem::SizeOf(const Particle& particle) const {
    return particle.startSize *
           LerpUnclamped(1.0f, sizeOverLifetimeEnd, Clamp01(particle.age / particle.lifetime));
}

Color ParticleSystem::ColorOf(const Particle& particle) const {
    return particle.startColor *
           Lerp(Color::white, colorOverLifetimeEnd, particle.age / particle.lifetime);
}

void ParticleSystem::Awake() {
    random_.Seed(static_cast<std::uint32_t>(instanceId()) * 2654435761u + 1u);
    if (playOnAwake)
        Play();
}

void ParticleSystem::OnEnable() {
    // Kept so that Update can check drawEachFrame without a lookup every frame.
    renderer_ = runtime().service<Renderer>();
    if (renderer_)
        renderer_->Add(*this);
}

void ParticleSystem::OnDisable() {
    // Looked up again: at shutdown the renderer may already be gone.
    renderer_ = nullptr;
    if (Renderer* renderer = runtime().service<Renderer>())
        renderer->Remove(*this);
}

// When no renderer was found, the simulation still runs.
void ParticleSystem::Update() {
    // Particles are only ever looked at: a renderer that draws no frames leaves them resting.
    if (renderer_ && !renderer_->drawEachFrame)
        return;
    Simulate(Time::deltaTime());
}

}  // namespace engine
