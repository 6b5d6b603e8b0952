#pragma once

#include <optional>
#include <string>

#include "engine/core/date_time.hpp"

/// What the lobby's first show of a day does, from the saved moment the daily popups last
/// opened and the local time now.
enum class DailyAutoShow {
    FirstRun,  ///< never shown: count day 1, attendance reward, then the lobby
    NewDay,    ///< a later calendar day (or an unreadable moment): count a day, open the popups
    SameDay,   ///< nothing to show today (also a clock turned back a little)
    Restamp,   ///< the saved moment lies far ahead (the clock was set far forward and back):
               ///< keep now as the moment, count nothing
};

/// A saved moment further ahead than this counts as a clock set wrong rather than a clock
/// turned back for a day or across midnight.
inline constexpr int kFutureToleranceDays = 2;

/// Fair for every clock change: one count per calendar day reached, never twice for one day. A
/// clock turned back (a day, or an hour across midnight) waits until it passes the saved moment
/// and the date changes; forward by a day, a month or ten years counts once; back from far in
/// the future re-stamps today so the player waits one day instead of years.
[[nodiscard]] DailyAutoShow DecideDailyAutoShow(const std::optional<std::string>& saved,
                                                engine::DateTime now);
