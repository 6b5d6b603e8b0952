#pragma once

#include <string>

/// What a display car shows (lobby, shop, tuning and decal buttons): which model, which paint,
/// and whether it is in colour or greyed out as locked.
struct ShowCar {
    std::string carId;    ///< names the model "Cars/<carId>" ("rally_bee")
    std::string carName;  ///< names the body node "Mesh/<carName>/Body" ("bee")
    std::string
        decalName;  ///< with `decalLevel`, names the paint "CarMaterial/<carId>_<decal>_<level>"
    int decalLevel = 0;
    bool unlock = false;  ///< false shows the car grey
};
