#include "engine/ui/focus_search.hpp"

#include <algorithm>

namespace engine::ui {
namespace {

// How much more a step's own direction weighs than the sideways offset (squared distances).
constexpr float kAlongWeight = 13.0f;

struct Span {
    float low, high;
};
Span Across(const Rect& r, FocusMove move) {
    const bool horizontal = move == FocusMove::Left || move == FocusMove::Right;
    return horizontal ? Span{r.y, r.y + r.height} : Span{r.x, r.x + r.width};
}

// Distances along the step from the start's leading edge to the target's near and far edges.
Span Along(const Rect& from, const Rect& to, FocusMove move) {
    switch (move) {
        case FocusMove::Left:
            return {from.x - (to.x + to.width), from.x - to.x};
        case FocusMove::Right:
            return {to.x - (from.x + from.width), to.x + to.width - (from.x + from.width)};
        case FocusMove::Up:
            return {to.y - (from.y + from.height), to.y + to.height - (from.y + from.height)};
        case FocusMove::Down:
            break;
    }
    return {from.y - (to.y + to.height), from.y - to.y};
}

// The target shares some of the start's width across the step (the next control straight on).
bool InLine(const Rect& from, const Rect& to, FocusMove move) {
    const Span a = Across(from, move), b = Across(to, move);
    return std::min(a.high, b.high) > std::max(a.low, b.low);
}

// Whether `inLine` wins over `offLine` outright: sideways it always does; up and down, when it
// begins before the other ends (a wide control a whole row further on loses to the next row).
bool LineWins(const Rect& from, const Rect& inLine, const Rect& offLine, FocusMove move) {
    if (move == FocusMove::Left || move == FocusMove::Right)
        return true;
    return std::max(Along(from, inLine, move).low, 0.0f) < Along(from, offLine, move).high;
}

float Score(const Rect& from, const Rect& to, FocusMove move) {
    const float along = std::max(Along(from, to, move).low, 0.0f);
    const Vector2 offset = to.center() - from.center();
    const bool horizontal = move == FocusMove::Left || move == FocusMove::Right;
    const float sideways = horizontal ? offset.y : offset.x;
    return kAlongWeight * along * along + sideways * sideways;
}

bool Better(const Rect& from, const Rect& a, const Rect& b, FocusMove move) {
    const bool aLine = InLine(from, a, move), bLine = InLine(from, b, move);
    if (aLine && !bLine && LineWins(from, a, b, move))
        return true;
    if (bLine && !aLine && LineWins(from, b, a, move))
        return false;
    return Score(from, a, move) < Score(from, b, move);
}

}  // namespace

std::optional<std::size_t> NearestInDirection(const Rect& from, std::span<const Rect> targets,
                                              FocusMove move) {
    std::optional<std::size_t> best;
    for (std::size_t i = 0; i < targets.size(); ++i) {
        const Vector2 centre = targets[i].center();
        if (Along(from, {centre.x, centre.y, 0.0f, 0.0f}, move).low <= 0.0f)
            continue;  // not beyond the start's leading edge
        if (!best || Better(from, targets[i], targets[*best], move))
            best = i;
    }
    return best;
}

}  // namespace engine::ui
