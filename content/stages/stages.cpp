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
    // The grand prix's stage and the one before it: a new grand prix plays another event, and a
    // whole stage with its colliders' trees is tens of megabytes.
    const std::shared_ptr<StageCache> cache = MakeStageCache(kKeptStages, dressing);
    for (const StageDescription& stage : StageDescriptions())
        RegisterStage(resources, stage, attach, cache);
    RegisterTestStage(resources, attach);
    RegisterGarage(resources);
}

}  // namespace content
