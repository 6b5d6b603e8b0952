#include "engine/ui/focus_search.hpp"

#include <cmath>

namespace engine::ui {
namespace {

// The unit step of a move in UI space (y up).
Vector2 StepOf(FocusMove move) {
    switch (move) {
        case FocusMove::Left:
            return {-1.0f, 0.0f};
        case FocusMove::Right:
            return {1.0f, 0.0f};
        case FocusMove::Up:
            return {0.0f, 1.0f};
        case FocusMove::Down:
            break;
    }
    return {0.0f, -1.0f};
}

// Centres closer than this along the step count as level with the start (UI units).
constexpr float kLevel = 1.0f;
constexpr float kSidewaysWeight = 2.0f;

}  // namespace

std::optional<std::size_t> NearestInDirection(const Rect& from, std::span<const Rect> targets,
                                              FocusMove move) {
    const Vector2 step = StepOf(move);
    const Vector2 start = from.center();
    std::optional<std::size_t> best;
    float bestScore = 0.0f;
    for (std::size_t i = 0; i < targets.size(); ++i) {
        const Vector2 offset = targets[i].center() - start;
        const float along = glm::dot(offset, step);
        if (along < kLevel)
            continue;
        const float sideways = std::abs(offset.x * step.y - offset.y * step.x);
        const float score = along + kSidewaysWeight * sideways;
        if (!best || score < bestScore) {
            best = i;
            bestScore = score;
        }
    }
    return best;
}

}  // namespace engine::ui
