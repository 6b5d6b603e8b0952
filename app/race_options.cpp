/*
 * Replay options are handled twice: first before the game is built, to refuse a bad tape and adopt
 * its seed, then on the finished runtime, where the tape is read again and handed over for
 * playing.
 */
#include "app/race_options.hpp"

#include <filesystem>

#include "engine/core/runtime.hpp"
#include "game/runtime_service.hpp"
#include "race/auto_player.hpp"
#include "race/race_settings.hpp"
#include "race/race_tape.hpp"
#include "ui/debug_menu.hpp"

namespace apex {

bool PrepareReplay(Options& options, std::string& error) {
    if (options.replay.empty())
        return true;
    // With an error code, a recording file that does not exist yet gives false here instead of
    // throwing.
    std::error_code different;
    if (!options.record.empty() &&
        std::filesystem::equivalent(options.replay, options.record, different)) {
        error = options.replay +
                ": --record names the same file; the tape would be overwritten "
                "while it is read";
        return false;
    }
    const auto tape = ReadRaceTape(options.replay, error);
    if (!tape)
        return false;
    // Must happen before GameHost is built, since its runtime takes the seed from the options.
    options.seed = tape->seed;
    return true;
}

void InstallRaceOptions(engine::Runtime& runtime, const Options& options) {
    ServiceOf<RaceSettings>(runtime).debugKeys = options.debugMenu;
    ServiceOf<DebugMenu>(runtime).shown = options.debugMenu;
    if (options.record.empty() && options.replay.empty())
        return;
    RaceTape& tape = RaceTape::Install(runtime);
    if (!options.record.empty())
        tape.Record(options.record, options.seed);
    std::string error;
    // When only recording, this is empty and the automatic player keeps its touches.
    if (auto replay = options.replay.empty() ? std::nullopt : ReadRaceTape(options.replay, error)) {
        // The recorded touches replace the automatic player's.
        if (RaceTouchPlayer* player = runtime.service<RaceTouchPlayer>())
            player->enabled = false;
        tape.Replay(std::move(*replay));
    }
}

}  // namespace apex
