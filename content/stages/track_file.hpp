#pragma once

#include <array>
#include <stdexcept>
#include <string>
#include <string_view>

#include "content/stages/track_description.hpp"

namespace content {

/// What a stage's surroundings look like.
enum class Landscape { Desert, Grassland };

/// Which place of its landscape a stage is: its own ground colours, barriers, landmark and props.
enum class Scenery { Canyon, Flats, Farm, Meadows };

/// A stage as its track file describes it: one place and the four rounds raced there.
struct StageDescription {
    std::string name;  ///< the asset name, "Stage06"
    std::string title;
    Landscape landscape = Landscape::Desert;
    Scenery scenery = Scenery::Canyon;  ///< the landscape's first when the file names none
    std::array<TrackDescription, 4> rounds;
};

/// A track file that cannot be built; the message names the file and the line.
class TrackFileError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

/// Reads a track file (see content/stages/tracks/README.md for the words it knows) and checks
/// that every round is a lap that closes. Throws TrackFileError at the first fault, as
/// "file:line: what is wrong".
[[nodiscard]] StageDescription ParseTrackFile(std::string_view text, const std::string& file);

}  // namespace content
