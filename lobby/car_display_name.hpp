#pragma once

#include <string>
#include <string_view>

/// The name the player reads for the car called `carName` in the car table ("classicbuggy" ->
/// "Classic Buggy"); the saves keep the table's name. A name the table lacks reads as itself.
[[nodiscard]] std::string CarDisplayName(std::string_view carName);
