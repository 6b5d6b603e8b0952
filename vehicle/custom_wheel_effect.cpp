#include "vehicle/custom_wheel_effect.hpp"

void CustomWheelEffect::EmitTyreSmoke() {
    skidding_ = true;
}

void CustomWheelEffect::EndSkidTrail() {
    skidding_ = false;
}

void CustomWheelEffect::PlayAudio() {
    playingAudio_ = true;
}

void CustomWheelEffect::StopAudio() {
    playingAudio_ = false;
}

void CustomWheelEffect::EmitSteerEffect() {}
