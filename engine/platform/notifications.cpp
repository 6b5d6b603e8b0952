#include "engine/platform/notifications.hpp"

#include "engine/core/runtime.hpp"

namespace engine {

LocalNotifications* Notifications() {
    return Runtime::current().service<LocalNotifications>();
}

}  // namespace engine
