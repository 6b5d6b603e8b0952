/*
 * Writes the race report as comma-separated text. Open has to succeed before Write has any effect.
 * The header and the format string in Write list the same 21 columns in the same order, so a
 * change to one needs the same change in the other.
 */
#include "app/autoplay_report.hpp"

#include <cerrno>

#include "engine/core/output_file.hpp"
#include "engine/core/runtime.hpp"

namespace apex {

bool RaceReport::Open(const std::string& path) {
    path_ = path;
    file_.reset(std::fopen(path.c_str(), "w"));
    if (!file_)
        return false;
    std::fputs(
        "race,event,round,expected_place,rank,retired,lap_ms,best_ms,paid,coins,diamonds,"
        "opponent_levels,player_levels,spent_coins,resets,rollovers,landings_shown,landings_hit,"
        "boosts_perfect,boosts_good,nitro_fired\n",
        file_.get());
    // Flushing the header now shows at once whether the file takes data, instead of at the first
    // race.
    return std::fflush(file_.get()) == 0;
}

void RaceReport::Write(const RaceReportLine& line) {
    // With no report open, writing a line quietly does nothing.
    if (!file_)
        return;
    std::fprintf(file_.get(), "%d,%s,%s,%d,%d,%d,%d,%d,%s,%d,%d,%s,%s,%d,%d,%d,%d,%d,%d,%d,%d\n",
                 line.race, line.event.c_str(), line.round.c_str(), line.expectedPlace, line.rank,
                 line.retired ? 1 : 0, line.lapMs, line.bestMs, line.paid.c_str(), line.coins,
                 line.diamonds, line.opponentLevels.c_str(), line.playerLevels.c_str(),
                 line.spentCoins, line.resets, line.rollovers, line.landingsShown, line.landingsHit,
                 line.perfectBoosts, line.goodBoosts, line.nitroFired);
    // Line by line, so a full disk is told at the race it struck rather than at the end.
    if (std::fflush(file_.get()) != 0 || std::ferror(file_.get()) != 0)
        engine::OutputFailures::Of(engine::Runtime::current())
            .Note(path_, engine::DescribeWriteError(errno));
}

}  // namespace apex
