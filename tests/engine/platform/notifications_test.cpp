/*
 * Checks that scheduled notifications live in the database file, not in the object that scheduled
 * them. The test schedules two in an inner scope, opens the same file again and reads them back
 * through a second StoredNotifications.
 */
#include "engine/platform/notifications.hpp"

#include <gtest/gtest.h>

#include "tests/support/temp_directory.hpp"

namespace engine {
namespace {

TEST(NotificationsTest, ScheduledOnesAreKeptInTheSaveFileUntilCancelled) {
    TempDirectory dir;
    const DateTime now = *DateTime::FromCivil(2026, 12, 23, 23, 59);
    ScheduledNotification reminder{*DateTime::FromCivil(2026, 12, 24, 12, 0),
                                   "Daily Reward",
                                   "Get Today's Reward!",
                                   true,
                                   Vector4(0.0f, 0.6f, 1.0f, 1.0f),
                                   NotificationSmallIcon::Message};
    ScheduledNotification earlier = reminder;
    // 23:59 plus one hour is 00:59 on the 24th, past midnight but still before the reminder at
    // noon.
    earlier.due = now.AddHours(1);
    earlier.smallIcon = NotificationSmallIcon::Default;
    {
        Database database;
        database.Open(dir / "game.db", now);
        StoredNotifications notifications(database);
        notifications.Schedule(reminder);
        // Scheduled last though due first, so the order of Pending() cannot come from insertion.
        notifications.Schedule(earlier);
    }
    // The first database and service are destroyed by now, so what follows has to come from the
    // file.
    Database database;
    database.Open(dir / "game.db", now);
    StoredNotifications notifications(database);
    const std::vector<ScheduledNotification> pending = notifications.Pending();
    // Must stop the test on failure, since the lines below index both entries.
    ASSERT_EQ(pending.size(), 2u);
    EXPECT_EQ(pending[0].due, earlier.due) << "earliest first";
    EXPECT_EQ(pending[0].smallIcon, NotificationSmallIcon::Default);
    const ScheduledNotification& kept = pending[1];
    EXPECT_EQ(kept.due, reminder.due);
    EXPECT_EQ(kept.title, "Daily Reward");
    EXPECT_EQ(kept.message, "Get Today's Reward!");
    EXPECT_TRUE(kept.appIcon);
    EXPECT_EQ(kept.smallIconColor, Vector4(0.0f, 0.6f, 1.0f, 1.0f));
    EXPECT_EQ(kept.smallIcon, NotificationSmallIcon::Message);
    EXPECT_EQ(NotificationListing(database),
              "2 scheduled notification(s)\n"
              "  2026-12-24 00:59:00  Daily Reward: Get Today's Reward!  (icon colour 0.00 "
              "0.60 1.00 1.00)\n"
              "  2026-12-24 12:00:00  Daily Reward: Get Today's Reward!  (icon colour 0.00 "
              "0.60 1.00 1.00)\n");
    notifications.CancelAll();
    EXPECT_TRUE(notifications.Pending().empty());
}

}  // namespace
}  // namespace engine
