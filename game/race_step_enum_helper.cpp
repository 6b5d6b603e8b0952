/*
 * Finds a step's display name by its numeric position, and its successor by walking the member
 * order of the JSON enum table.
 */
#include "game/race_step_enum_helper.hpp"

#include <array>

namespace {
constexpr std::array<std::string_view, 4> kDisplayNames{"Qualifier 1/2", "Qualifier 2/2",
                                                        "Semi Final", "Final"};
}

std::optional<std::string_view> RaceStepEnumHelper::GetRaceStepName(RaceStep step) {
    // A negative step turns into a huge index here, so the single bound check rejects it too.
    const auto index = static_cast<std::size_t>(step);
    if (index >= kDisplayNames.size())
        return std::nullopt;
    return kDisplayNames[index];
}

RaceStep RaceStepEnumHelper::Next(RaceStep step) {
    const auto& members = Halcyon::Json::EnumTableOf<RaceStep>().Members();
    // Stopping one short keeps i + 1 in range.
    for (std::size_t i = 0; i + 1 < members.size(); ++i) {
        if (members[i].first == step)
            return members[i + 1].first;
    }
    // After the last member, and for a number that names none, the first.
    return members.front().first;
}
