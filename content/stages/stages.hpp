#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "content/stages/stage_builder.hpp"
#include "content/stages/track_file.hpp"

namespace content {

/// A track file compiled into the game (content/stages/tracks/*.track).
struct TrackFile {
    std::string_view name;  ///< "stage06.track"
    std::string_view text;
};

/// Every compiled-in track file, by file name.
[[nodiscard]] const std::vector<TrackFile>& TrackFiles();

/// The four events' stages, read from their track files (parsed once per process).
/// Throws TrackFileError for a file that cannot be built.
[[nodiscard]] const std::vector<StageDescription>& StageDescriptions();

/// How many of the events' stages keep their meshes between loads (StageCache).
inline constexpr std::size_t kKeptStages = 1;

/// Registers "Stage/<name>" for every track file's stage, "Stage/TestStage" and the garage
/// ("Stage/Garage"). `attach` gives each trigger volume its race component.
/// `dressing` says whether the events' stages get their scenery (StageDressing).
void RegisterStages(engine::Resources& resources, const TriggerFactory& attach,
                    StageDressing dressing = StageDressing::Dressed);

}  // namespace content
