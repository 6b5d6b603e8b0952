/*
 * Turns a car's name into its shape by walking a table of names and builder functions and running
 * the one that matches.
 */
#include "content/cars/car_designs.hpp"

#include <utility>

namespace content {

CarShape ShapeFor(std::string_view name) {
    using Builder = CarShape (*)();
    // The table holds function pointers, so a lookup builds one car and not all twenty. A new car
    // needs a row here as well as its builder.
    static constexpr std::pair<std::string_view, Builder> kBuilders[] = {
        {"buggy", designs::Buggy},
        {"cybertruck", designs::Cybertruck},
        {"trophytruck", designs::TrophyTruck},
        {"classicbuggy", designs::ClassicBuggy},
        {"hatchback", designs::Hatchback},
        {"buggywing", designs::BuggyWing},
        {"bee", designs::Bee},
        {"nemo", designs::Nemo},
        {"retrorally", designs::RetroRally},
        {"buggytruck", designs::BuggyTruck},
        {"sixeyes", designs::SixEyes},
        {"wrangler", designs::Wrangler},
        {"frog", designs::Frog},
        {"monster", designs::Monster},
        {"eldorado", designs::Eldorado},
        {"policecar", designs::PoliceCar},
        {"nuxcar", designs::NuxCar},
        {"delorean", designs::Delorean},
        {"bigmonster", designs::BigMonster},
        {"trailer", designs::Trailer},
    };
    for (const auto& [carName, build] : kBuilders) {
        // The match is exact and case-sensitive.
        if (carName == name)
            return build();
    }
    // A default shape marks an unknown name, so callers should check the body before using it.
    return {};
}

}  // namespace content
