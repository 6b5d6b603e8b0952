#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/always_on_component.hpp"

class RedDotNotification;

/// Keeps the set of active red-dot keys ("DailyMissionButton", "unlock_car_decal_bee_yellow",
/// ...), saves it under "red_dot_notification_keys" so the dots survive restarts, and switches the
/// `RedDotNotification` markers below "UI Root" to match. Game code only raises and clears keys.
///
/// Markers come and go with views, popups and list items, so every operation that touches dots
/// searches the interface tree first (a full scan: call on player actions and screen changes, not
/// every frame). Keys compare case-sensitively.
class RedDotNotifier final : public AlwaysOnComponent<RedDotNotifier> {
  public:
    /// The active keys in the order raised, without duplicates.
    std::vector<std::string> activeNotificationKeys;
    /// Exact-key and family markers found by the last search.
    std::vector<engine::Ref<RedDotNotification>> redDotNotifications;
    std::vector<engine::Ref<RedDotNotification>> containSubKeyRedDotNotifications;

    /// Raises `key`: its markers turn on; a new key is appended and the list saved.
    void AddNotification(std::string_view key);
    /// Clears `key`: its markers turn off; the list is saved even when the key was not active.
    void RemoveNotification(std::string_view key);
    [[nodiscard]] bool IsActiveKey(std::string_view key) const;
    /// Some active key contains `subKeyString`.
    [[nodiscard]] bool IsActiveKeySub(std::string_view subKeyString) const;
    /// Every active key that contains `subKey`, in list order.
    [[nodiscard]] std::vector<std::string> GetActiveKeyListBySubKey(std::string_view subKey) const;
    /// Sets every marker from the active keys.
    void RefreshRedDot();
    /// Clears every key and saves the empty list.
    void ClearAllNotification();

    /// Collects the markers below "UI Root", inactive ones included.
    void SearchRedDot();
    /// Sets the family markers: on exactly when a sub-key is part of an active key.
    void RefreshContainSubKeyRedDot();

  protected:
    /// Reads the saved keys; missing or empty text starts with none, and a damaged list is set
    /// aside (see `LoadRedDotNotificationKeys`) and starts with none.
    void OnInitializeSingleton() override;

  private:
    void SetExactMarkers(std::string_view key, bool active);
    void Save() const;
};
