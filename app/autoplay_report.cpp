/*
 * Turns each recorded race into one CSV row, under a header whose column order the row format has
 * to match.
 */
#include "app/autoplay_report.hpp"

namespace apex {

bool RaceReport::Open(const std::string& path) {
    // A failed open leaves file_ null.
    file_.reset(std::fopen(path.c_str(), "w"));
    if (!file_)
        return false;
    std::fputs(
        "race,event,round,expected_place,rank,retired,lap_ms,best_ms,paid,coins,diamonds,"
        "opponent_levels,player_levels,spent_coins\n",
        file_.get());
    std::fflush(file_.get());
    return true;
}

void RaceReport::Write(const RaceReportLine& line) {
    // With no file open the row is dropped, so the caller need not ask whether a report was
    // wanted.
    if (!file_)
        return;
    std::fprintf(file_.get(), "%d,%s,%s,%d,%d,%d,%d,%d,%s,%d,%d,%s,%s,%d\n", line.race,
                 line.event.c_str(), line.round.c_str(), line.expectedPlace, line.rank,
                 line.retired ? 1 : 0, line.lapMs, line.bestMs, line.paid.c_str(), line.coins,
                 line.diamonds, line.opponentLevels.c_str(), line.playerLevels.c_str(),
                 line.spentCoins);
    std::fflush(file_.get());
}

}  // namespace apex
