/*
 * Keeps scheduled notifications as rows of a database table, so they outlast the object that wrote
 * them. The constructor creates the table and prepares three statements, which Schedule, CancelAll
 * and Pending reuse. Pending turns rows back into structs, so its columns and conversions must
 * mirror what Schedule writes.
 */
#include "engine/platform/notifications.hpp"

#include "engine/core/format.hpp"
#include "engine/core/runtime.hpp"

namespace engine {
namespace {

// Fixed-width fields, largest unit first, make text order equal time order, which the query's
// ORDER BY due relies on. Fractions of a second are dropped.
constexpr const char* kDateFormat = "yyyy-MM-dd HH:mm:ss";

constexpr std::string_view kSchema =
    "CREATE TABLE IF NOT EXISTS notifications("
    " id INTEGER PRIMARY KEY,"
    " due TEXT NOT NULL,"  // local time, yyyy-MM-dd HH:mm:ss
    " title TEXT NOT NULL,"
    " message TEXT NOT NULL,"
    " app_icon INTEGER NOT NULL,"
    " small_icon TEXT NOT NULL,"                      // default or message
    " red REAL, green REAL, blue REAL, alpha REAL)";  // the small icon's colour, 0 to 1

// Pending compares against the same "message" text, so the two must change together; anything else
// reads back as Default.
const char* SmallIconName(NotificationSmallIcon icon) {
    return icon == NotificationSmallIcon::Message ? "message" : "default";
}

}  // namespace

LocalNotifications* Notifications() {
    return Runtime::current().service<LocalNotifications>();
}

StoredNotifications::StoredNotifications(Database& database) : database_(database) {
    database_.Exec(kSchema);
    insert_ = database_.Prepare(
        "INSERT INTO notifications(due, title, message, app_icon, small_icon, red, green, blue,"
        " alpha) VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)");
    deleteAll_ = database_.Prepare("DELETE FROM notifications");
    // Column order here fixes the indexes Pending uses. Notifications due in the same second are
    // ordered by id.
    select_ = database_.Prepare(
        "SELECT due, title, message, app_icon, small_icon, red, green, blue, alpha"
        " FROM notifications ORDER BY due, id");
}

void StoredNotifications::Schedule(const ScheduledNotification& notification) {
    insert_.BindText(1, notification.due.ToString(kDateFormat));
    insert_.BindText(2, notification.title);
    insert_.BindText(3, notification.message);
    insert_.BindInt(4, notification.appIcon ? 1 : 0);
    insert_.BindText(5, SmallIconName(notification.smallIcon));
    // Colour channels 0 to 3 go to parameters 6 to 9. Pending reads them from columns 5 to 8,
    // because parameters count from 1 and columns from 0.
    for (int channel = 0; channel < 4; ++channel)
        insert_.BindDouble(6 + channel, notification.smallIconColor[channel]);
    insert_.Run();
}

void StoredNotifications::CancelAll() {
    deleteAll_.Run();
}

std::vector<ScheduledNotification> StoredNotifications::Pending() const {
    std::vector<ScheduledNotification> pending;
    while (select_.Step() == StepResult::Row) {
        ScheduledNotification n;
        // A due text that does not parse becomes MinValue, so the row is still listed, at the
        // place its text sorts to.
        n.due = DateTime::Parse(select_.ColumnText(0)).value_or(DateTime::MinValue());
        n.title = select_.ColumnText(1);
        n.message = select_.ColumnText(2);
        n.appIcon = select_.ColumnInt(3) != 0;
        n.smallIcon = select_.ColumnText(4) == "message" ? NotificationSmallIcon::Message
                                                         : NotificationSmallIcon::Default;
        for (int channel = 0; channel < 4; ++channel)
            n.smallIconColor[channel] = static_cast<float>(select_.ColumnDouble(5 + channel));
        pending.push_back(std::move(n));
    }
    // The statement is shared between calls, so it is rewound for the next one to start at the
    // first row.
    select_.Reset();
    return pending;
}

std::string NotificationListing(Database& database) {
    // The temporary service creates the table if needed, so a save file without one lists 0. The
    // returned vector outlives that service.
    const std::vector<ScheduledNotification> pending = StoredNotifications(database).Pending();
    std::string text = Format("{0} scheduled notification(s)\n", pending.size());
    for (const ScheduledNotification& n : pending) {
        text += Format("  {0}  {1}: {2}  (icon colour {3:F2} {4:F2} {5:F2} {6:F2})\n",
                       n.due.ToString(kDateFormat), n.title, n.message, n.smallIconColor.x,
                       n.smallIconColor.y, n.smallIconColor.z, n.smallIconColor.w);
    }
    return text;
}

}  // namespace engine
