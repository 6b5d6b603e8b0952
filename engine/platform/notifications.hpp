#pragma once

#include <string>
#include <vector>

#include "engine/core/date_time.hpp"
#include "engine/math/math.hpp"
#include "engine/store/database.hpp"

namespace engine {

/// The small monochrome icon a notification shows in the status bar.
enum class NotificationSmallIcon { Default, Message };

/// A local notification the phone shows at a given time, even when the game is not running.
struct ScheduledNotification {
    DateTime due;  ///< local time
    std::string title;
    std::string message;
    bool appIcon = true;           ///< shows the application's icon beside the text
    Vector4 smallIconColor{1.0f};  ///< RGBA, 0 to 1
    NotificationSmallIcon smallIcon = NotificationSmallIcon::Default;
};

/// The local notification service. A Runtime service; the game reaches it via `Notifications()`.
/// Scheduled notifications outlive the game going to the background or quitting.
class LocalNotifications {
  public:
    virtual ~LocalNotifications() = default;
    virtual void Schedule(const ScheduledNotification& notification) = 0;
    /// Cancels every pending notification.
    virtual void CancelAll() = 0;
    /// The notifications scheduled and not cancelled, earliest due first.
    [[nodiscard]] virtual std::vector<ScheduledNotification> Pending() const = 0;
};

/// The running game's notification service, or null when none is installed.
[[nodiscard]] LocalNotifications* Notifications();

/// The desktop's notifications: kept in the table "notifications" of the game's save file, where
/// `apex-sprint --notifications` lists them. The database must outlive the service.
class StoredNotifications final : public LocalNotifications {
  public:
    explicit StoredNotifications(Database& database);

    void Schedule(const ScheduledNotification& notification) override;
    void CancelAll() override;
    [[nodiscard]] std::vector<ScheduledNotification> Pending() const override;

  private:
    Database& database_;
    Statement insert_;
    Statement deleteAll_;
    mutable Statement select_;
};

/// The scheduled notifications of a save file as lines of text: due time, title and message.
[[nodiscard]] std::string NotificationListing(Database& database);

}  // namespace engine
