/*
 * Turns wheel slip into smoke, spray, skid marks and sound requests. EmitTyreSmoke is called while
 * the wheel slips and opens a mark if none is being laid; EndSkidTrail closes it and hands it to a
 * parent node that all wheels share. The skidding_ flag links the two, so repeated calls neither
 * start a second mark nor end one twice.
 */
#include "vehicle/custom_wheel_effect.hpp"

#include "engine/core/node.hpp"
#include "engine/physics/wheel_collider.hpp"
#include "engine/render/particle_system.hpp"
#include "vehicle/custom_car_audio.hpp"

void CustomWheelEffect::Start() {
    if (skidParticles)
        skidParticles->Stop();
    if (steeringParticle)
        steeringParticle->Stop();
    m_WheelCollider = GetComponent<engine::WheelCollider>();
    playingAudio_ = false;
    if (!detachedParent_)
        detachedParent_ = &engine::Node::Create("Skid Trails - Detached");
}

float CustomWheelEffect::Radius() const {
    // Without a collider the radius is 0, so smoke and marks sit at the node's own position.
    return m_WheelCollider ? m_WheelCollider->radius : 0.0f;
}

void CustomWheelEffect::EmitTyreSmoke() {
    if (engine::ParticleSystem* smoke = skidParticles.get()) {
        smoke->node().setPosition(node().position() - node().up() * Radius());
        smoke->Emit(1);
    }
    // Tested before a mark is started below, so the call that opens a mark emits no spray from
    // here.
    if (steeringParticle && skidding_)
        steeringParticle->Emit(1);
    if (!skidding_)
        StartSequence(StartSkidTrail());
}

engine::Sequence CustomWheelEffect::StartSkidTrail() {
    skidding_ = true;
    engine::Node& trail = engine::Node::Create("SkidTrail");
    if (SkidTrailTemplate)
        SkidTrailTemplate(trail);
    m_SkidTrail = &trail;
    // The copy is made at once here; the wait is kept for templates that arrive later.
    while (!m_SkidTrail)
        co_await engine::NextFrame();
    m_SkidTrail->SetParent(&node(), false);
    m_SkidTrail->setLocalPosition({0.0f, -Radius(), 0.0f});
}

void CustomWheelEffect::EndSkidTrail() {
    if (!skidding_)
        return;
    skidding_ = false;
    engine::Node* trail = m_SkidTrail.get();
    m_SkidTrail = nullptr;
    if (!trail)
        return;
    if (!detachedParent_)
        detachedParent_ = &engine::Node::Create("Skid Trails - Detached");
    engine::Node* parent = detachedParent_.get();
    // The oldest marks go first once the road holds its share.
    int kept = 0;
    // Children already awaiting destruction are still listed, so they are left out of the count.
    for (const auto& child : parent->children())
        kept += child->destroyPending() ? 0 : 1;
    for (const auto& child : parent->children()) {
        // Makes room before the new mark joins: with 48 kept, one is destroyed, leaving 47, and
        // the new one brings it back to 48.
        if (kept < MAX_DETACHED_SKID_TRAILS)
            break;
        if (!child->destroyPending()) {
            engine::Object::Destroy(child.get());
            --kept;
        }
    }
    trail->SetParent(parent, true);
    engine::Object::Destroy(trail, SKID_TRAIL_LIFETIME);
}

void CustomWheelEffect::EmitSteerEffect() {
    if (steeringParticle)
        steeringParticle->Emit(1);
}

void CustomWheelEffect::PlayAudio() {
    CustomCarAudio::Instance()->PlaySkid();
    playingAudio_ = true;
}

void CustomWheelEffect::StopAudio() {
    CustomCarAudio::Instance()->StopSkid();
    playingAudio_ = false;
}
