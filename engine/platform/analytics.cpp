/*
 * Stores analytics events as rows of one table in the game's database and sums them up as text.
 * The service creates the table and prepares its insert and trim statements once, then reuses them
 * for each logged event. A dependency check is only parked when requested; the next BeginFrame
 * delivers the answer. The summary works on a database alone, with no service object needed.
 */
#include "engine/platform/analytics.hpp"

#include <utility>

#include "engine/core/clock.hpp"
#include "engine/core/format.hpp"

namespace engine {
namespace {

// The rows are only ever summed up on this device (--analytics); the newest 10,000, a few
// hundred kilobytes, cover several hundred races (about 13 rows each), and the save no longer
// grows without bound on a phone's storage. Trimmed every 100 rows, not at each.
constexpr int kKeptRows = 10'000;
constexpr int kRowsBetweenTrims = 100;

// The value column has no declared type, so SQLite keeps each value as it was bound. Ids grow with
// insertion, which lets the trim treat the lowest ids as the oldest rows.
constexpr std::string_view kSchema =
    "CREATE TABLE IF NOT EXISTS analytics_events("
    " id INTEGER PRIMARY KEY,"
    " time TEXT NOT NULL,"  // local time, yyyy-MM-dd HH:mm:ss.fff
    " name TEXT NOT NULL,"
    " parameter_name TEXT,"  // NULL for an event without a parameter
    " parameter_type TEXT,"  // int, long, double or string
    " value)";

}  // namespace

std::string_view ToString(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available:
            return "Available";
        case DependencyStatus::UnavailableDisabled:
            return "UnavailableDisabled";
        case DependencyStatus::UnavailableInvalid:
            return "UnavailableInvalid";
        case DependencyStatus::UnavailableMissing:
            return "UnavailableMissing";
        case DependencyStatus::UnavailablePermission:
            return "UnavailablePermission";
        case DependencyStatus::UnavailableUpdateRequired:
            return "UnavailableUpdateRequired";
        case DependencyStatus::UnavailableUpdating:
            return "UnavailableUpdating";
        case DependencyStatus::UnavailableOther:
            return "UnavailableOther";
    }
    // Reached only by a value outside the enumerators; with no default case, compilers can warn
    // when a new enumerator is not handled.
    return "UnavailableOther";
}

AnalyticsService* Analytics() {
    return Runtime::current().service<AnalyticsService>();
}

StoredAnalytics::StoredAnalytics(Database& database)
    : status(database.isOpen() ? DependencyStatus::Available : DependencyStatus::UnavailableOther),
      database_(database) {
    // The table must exist before the statements below are prepared, because SQLite resolves table
    // names at that point.
    database_.Exec(kSchema);
    insert_ = database_.Prepare(
        "INSERT INTO analytics_events(time, name, parameter_name, parameter_type, value)"
        " VALUES(?1, ?2, ?3, ?4, ?5)");
    // With a highest id of 10,100 this deletes ids up to 100 and leaves 10,000 rows. On an empty
    // table MAX is NULL, so nothing matches.
    trim_ = database_.Prepare(Format(
        "DELETE FROM analytics_events WHERE id <= (SELECT MAX(id) FROM analytics_events) - {0}",
        kKeptRows));
}

void StoredAnalytics::CheckAndFixDependencies(std::function<void(DependencyStatus)> continuation) {
    // One slot only: a second request before the next BeginFrame replaces the first.
    pending_ = std::move(continuation);
}

void StoredAnalytics::BeginFrame() {
    // The slot is emptied before the call, so a continuation may request another check, which then
    // waits for the following frame.
    if (auto continuation = std::exchange(pending_, nullptr))
        continuation(status);
}

void StoredAnalytics::LogEvent(std::string_view name,
                               const std::optional<AnalyticsParameter>& parameter) {
    insert_.BindText(1, Clock::LocalNow().ToString("yyyy-MM-dd HH:mm:ss.fff"));
    insert_.BindText(2, name);
    if (parameter) {
        insert_.BindText(3, parameter->name);
        // The type name is stored beside the value because int and long both become SQLite
        // integers.
        std::visit(
            [this](const auto& value) {
                using T = std::decay_t<decltype(value)>;
                if constexpr (std::is_same_v<T, int>) {
                    insert_.BindText(4, "int");
                    insert_.BindInt(5, value);
                } else if constexpr (std::is_same_v<T, std::int64_t>) {
                    insert_.BindText(4, "long");
                    insert_.BindInt64(5, value);
                } else if constexpr (std::is_same_v<T, double>) {
                    insert_.BindText(4, "double");
                    insert_.BindDouble(5, value);
                } else {
                    insert_.BindText(4, "string");
                    insert_.BindText(5, value);
                }
            },
            parameter->value);
    }
    insert_.Run();
    if (++rowsSinceTrim_ >= kRowsBetweenTrims) {
        rowsSinceTrim_ = 0;
        trim_.Run();
    }
}

std::string AnalyticsSummary(Database& database) {
    // Lets a database that never logged an event report zero.
    database.Exec(kSchema);
    Statement total = database.Prepare("SELECT COUNT(*) FROM analytics_events");
    const int count = total.Step() == StepResult::Row ? total.ColumnInt(0) : 0;
    std::string text = Format("{0} analytics event(s)\n", count);
    Statement byName = database.Prepare(
        "SELECT name, COUNT(*) AS times FROM analytics_events GROUP BY name"
        " ORDER BY times DESC, name");
    while (byName.Step() == StepResult::Row) {
        std::string times = std::to_string(byName.ColumnInt(1));
        // Right-aligns counts to six characters: "42" gets four spaces. The size test keeps the
        // unsigned subtraction from wrapping on longer counts.
        times.insert(0, times.size() < 6 ? 6 - times.size() : 0, ' ');
        text += "  " + times + "  " + byName.ColumnText(0) + "\n";
    }
    return text;
}

}  // namespace engine
