#include "content/stages/stages.hpp"

#include "content/stages/garage.hpp"
#include "content/stages/test_stage.hpp"

namespace content {

const std::vector<StageDescription>& StageDescriptions() {
    static const std::vector<StageDescription> stages = [] {
        std::vector<StageDescription> parsed;
        for (const TrackFile& file : TrackFiles())
            parsed.push_back(ParseTrackFile(file.text, std::string(file.name)));
        return parsed;
    }();
    return stages;
}

void RegisterStages(engine::Resources& resources, const TriggerFactory& attach,
                    StageDressing dressing) {
    // The grand prix's stage alone: a whole stage with its colliders' trees is tens of megabytes
    // (a window's copies on the GPU as many again), and a new grand prix mostly plays another
    // event, whose stage is built anew (its colliders' trees are read from the disk cache).
    const std::shared_ptr<StageCache> cache = MakeStageCache(kKeptStages, dressing);
    for (const StageDescription& stage : StageDescriptions())
        RegisterStage(resources, stage, attach, cache);
    RegisterTestStage(resources, attach);
    RegisterGarage(resources);
}

}  // namespace content
