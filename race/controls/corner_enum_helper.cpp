/*
 * Maps corner types to icons through one small table searched in order, and blends colours along a
 * ramp for gauges. Both lookups have a fallback, so an unlisted corner or an empty ramp still
 * gives a usable value.
 */
#include "race/controls/corner_enum_helper.hpp"

#include <cmath>

namespace CornerEnumHelper {
namespace {

struct CornerIcon {
    CornerType type;
    std::string_view sprite;
    bool flip;
};
constexpr CornerIcon kIcons[] = {
    {CornerType::RIGHT_45, "corner_1", false},    {CornerType::RIGHT_90, "corner_2", false},
    {CornerType::RIGHT_120, "corner_3", false},   {CornerType::RIGHT_180, "corner_4", false},
    {CornerType::RIGHT_ROUND, "corner_5", false}, {CornerType::LEFT_45, "corner_1", true},
    {CornerType::LEFT_90, "corner_2", true},      {CornerType::LEFT_120, "corner_3", true},
    {CornerType::LEFT_180, "corner_4", true},     {CornerType::LEFT_ROUND, "corner_5", true},
};

const CornerIcon* Find(CornerType cornerType) {
    for (const CornerIcon& icon : kIcons) {
        if (icon.type == cornerType)
            return &icon;
    }
    return nullptr;
}

}  // namespace

std::string_view GetCornerSpriteName(CornerType cornerType) {
    const CornerIcon* icon = Find(cornerType);
    return icon != nullptr ? icon->sprite : std::string_view{};
}

bool GetCornerSpriteFlip(CornerType cornerType) {
    const CornerIcon* icon = Find(cornerType);
    return icon != nullptr && icon->flip;
}

}  // namespace CornerEnumHelper

engine::ui::Color ChangeSpriteColorByValue::GetSpriteColor(float val) const {
    if (colors.empty())
        return engine::ui::kGrey;
    // Scales val to a position between colours: with three colours, 0.25 gives 0.5, halfway from
    // the first to the second.
    const float x = val * static_cast<float>(colors.size() - 1);
    const float floor = std::floor(x);
    // Negative values must leave before the cast, since converting them to an unsigned index is
    // undefined.
    if (floor < 0.0f)
        return colors.front();
    const auto i = static_cast<std::size_t>(floor);
    // At val 1 or above there is no next colour to blend with, so the last one is returned.
    if (i + 1 < colors.size())
        return engine::ui::Lerp(colors[i], colors[i + 1], x - floor);
    return colors.back();
}
