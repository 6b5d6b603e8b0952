/*
 * Compares the saved moment with the local time in a fixed order of checks.
 */
#include "lobby/daily_auto_show.hpp"

DailyAutoShow DecideDailyAutoShow(const std::optional<std::string>& saved, engine::DateTime now) {
    if (!saved || saved->empty())
        return DailyAutoShow::FirstRun;
    const std::optional<engine::DateTime> last = engine::DateTime::Parse(*saved);
    if (!last)
        return DailyAutoShow::NewDay;  // the earliest possible moment
    if (*last < now && last->date() < now.date())
        return DailyAutoShow::NewDay;
    // Three days ahead gives Restamp; exactly two days ahead is still SameDay.
    if (*last > now.AddDays(kFutureToleranceDays))
        return DailyAutoShow::Restamp;
    return DailyAutoShow::SameDay;
}
