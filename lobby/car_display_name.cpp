/*
 * Looks the name up in a fixed table of pairs, row by row, and falls back to the name itself when
 * no row matches.
 */
#include "lobby/car_display_name.hpp"

#include <utility>

std::string CarDisplayName(std::string_view carName) {
    static constexpr std::pair<std::string_view, std::string_view> kNames[] = {
        {"buggy", "Buggy"},
        {"cybertruck", "Cyber Truck"},
        {"trophytruck", "Trophy Truck"},
        {"classicbuggy", "Classic Buggy"},
        {"hatchback", "Hatchback"},
        {"buggywing", "Buggy Wing"},
        {"bee", "Bee"},
        {"nemo", "Nemo"},
        {"retrorally", "Retro Rally"},
        {"buggytruck", "Buggy Truck"},
        {"sixeyes", "Six Eyes"},
        {"wrangler", "Wrangler"},
        {"frog", "Frog"},
        {"monster", "Monster"},
        {"eldorado", "Eldorado"},
        {"policecar", "Police Car"},
        {"nuxcar", "Nux Car"},
        {"delorean", "Delorean"},
        {"bigmonster", "Big Monster"},
        {"trailer", "Trailer"},
    };
    // The comparison is exact and case-sensitive: "classicbuggy" gives "Classic Buggy", while
    // "ClassicBuggy" or an empty name matches no row and comes back unchanged.
    for (const auto& [name, shown] : kNames) {
        if (name == carName)
            return std::string(shown);
    }
    return std::string(carName);
}
