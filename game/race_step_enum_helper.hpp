#pragma once

#include <optional>
#include <string_view>

#include "game/game_enums.hpp"

/// Display names and order of the grand-prix steps.
struct RaceStepEnumHelper {
    /// "Qualifier 1/2", "Qualifier 2/2", "Semi Final", "Final"; nothing outside the enumeration.
    [[nodiscard]] static std::optional<std::string_view> GetRaceStepName(RaceStep step);
    /// The following step; after FINAL, QUALIFIER_1_2.
    [[nodiscard]] static RaceStep Next(RaceStep step);
};
