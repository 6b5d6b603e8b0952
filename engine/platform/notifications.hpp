#pragma once

#include <string>
#include <vector>

#include "engine/core/date_time.hpp"

namespace engine {

/// A local notification the phone shows at a given time even when the game is closed.
struct ScheduledNotification {
    DateTime due;  ///< local time
    std::string title;
    std::string message;
    std::string iconColor;  ///< "#RRGGBB"
    std::string kind;       ///< channel/category, e.g. "reminder"
};

/// The local notification service. A Runtime service; the game reaches it via `Notifications()`.
class LocalNotifications {
  public:
    virtual ~LocalNotifications() = default;
    virtual void Schedule(const ScheduledNotification& notification) = 0;
    /// Cancels every pending notification.
    virtual void CancelAll() = 0;
    [[nodiscard]] virtual std::vector<ScheduledNotification> Pending() const = 0;
};

/// The running game's notification service, or null when none is installed.
[[nodiscard]] LocalNotifications* Notifications();

}  // namespace engine
