/*
 * Drives one state at a time: Play poses it at 0, then each Update adds frame time and poses it
 * again until it reaches 1.
 */
#include "engine/core/animator.hpp"

#include <algorithm>

#include "engine/core/time.hpp"

namespace engine {

void Animator::Play(std::string_view name) {
    const auto found = states_.find(name);
    if (found == states_.end())
        return;
    current_ = found->first;
    playing_ = &found->second;
    elapsed_ = 0.0f;
    if (playing_->pose)
        playing_->pose(0.0f);
}

void Animator::Update() {
    if (!playing_)
        return;
    elapsed_ += unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
    const float t = playing_->length > 0.0f ? std::min(1.0f, elapsed_ / playing_->length) : 1.0f;
    const State* state = playing_;
    // Cleared before the final pose, so a pose that calls Play keeps the state it starts.
    if (t >= 1.0f)
        playing_ = nullptr;
    if (state->pose)
        state->pose(t);
}

}  // namespace engine
