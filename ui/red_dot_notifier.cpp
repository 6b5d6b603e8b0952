/*
 * Keeps the list of active keys and mirrors it onto the marker nodes. Raising, clearing and
 * refreshing each rescan the interface tree first, set the exact markers, and end with the family
 * markers, which are worked out from the key list and so must wait until it has changed. The
 * IsActive and GetActiveKeyList queries read the list alone and scan nothing.
 */
#include "ui/red_dot_notifier.hpp"

#include <algorithm>

#include "game/saved_state.hpp"
#include "ui/red_dot_notification.hpp"
#include "ui/scene_lookup.hpp"

namespace {

bool Contains(std::string_view text, std::string_view part) {
    // Matches anywhere, not just at the start: "decal_bee" is part of
    // "unlock_car_decal_bee_yellow". An empty part is found in every text, so an empty sub-key
    // matches as soon as one key is active.
    return text.find(part) != std::string_view::npos;
}

}  // namespace

void RedDotNotifier::OnInitializeSingleton() {
    activeNotificationKeys = LoadRedDotNotificationKeys();
}

void RedDotNotifier::Save() const {
    SaveRedDotNotificationKeys(activeNotificationKeys);
}

void RedDotNotifier::SearchRedDot() {
    // Emptied before the lookup, so without "UI Root" no stale markers remain; keys are still
    // changed and saved then.
    redDotNotifications.clear();
    containSubKeyRedDotNotifications.clear();
    engine::Node* uiRoot = FindNodeInScenes(runtime(), "UI Root");
    if (!uiRoot)
        return;
    for (RedDotNotification* marker : uiRoot->GetComponentsInChildren<RedDotNotification>(true)) {
        if (marker->containSubKey) {
            containSubKeyRedDotNotifications.emplace_back(marker);
        } else {
            redDotNotifications.emplace_back(marker);
        }
    }
}

void RedDotNotifier::RefreshContainSubKeyRedDot() {
    for (const auto& marker : containSubKeyRedDotNotifications) {
        // This can run without a new search, so a marker may have gone since it was collected.
        if (!marker)
            continue;
        // A family marker with no sub-keys is switched off, since any_of over nothing is false.
        const bool on = std::ranges::any_of(
            marker->subKeys, [this](const std::string& sub) { return IsActiveKeySub(sub); });
        marker->node().SetActive(on);
    }
}

void RedDotNotifier::SetExactMarkers(std::string_view key, bool active) {
    for (const auto& marker : redDotNotifications) {
        if (marker && marker->notificationKey == key)
            marker->node().SetActive(active);
    }
}

void RedDotNotifier::AddNotification(std::string_view key) {
    SearchRedDot();
    SetExactMarkers(key, true);
    // Raising an active key again adds no duplicate and saves nothing, but the call above still
    // lights markers that appeared since.
    if (!IsActiveKey(key)) {
        activeNotificationKeys.emplace_back(key);
        Save();
    }
    RefreshContainSubKeyRedDot();
}

void RedDotNotifier::RemoveNotification(std::string_view key) {
    SearchRedDot();
    SetExactMarkers(key, false);
    std::erase(activeNotificationKeys, key);
    Save();
    RefreshContainSubKeyRedDot();
}

bool RedDotNotifier::IsActiveKey(std::string_view key) const {
    return std::ranges::find(activeNotificationKeys, key) != activeNotificationKeys.end();
}

bool RedDotNotifier::IsActiveKeySub(std::string_view subKeyString) const {
    return std::ranges::any_of(activeNotificationKeys, [subKeyString](const std::string& key) {
        return Contains(key, subKeyString);
    });
}

std::vector<std::string> RedDotNotifier::GetActiveKeyListBySubKey(std::string_view subKey) const {
    std::vector<std::string> found;
    std::ranges::copy_if(activeNotificationKeys, std::back_inserter(found),
                         [subKey](const std::string& key) { return Contains(key, subKey); });
    return found;
}

void RedDotNotifier::RefreshRedDot() {
    SearchRedDot();
    for (const auto& marker : redDotNotifications) {
        if (marker)
            marker->node().SetActive(IsActiveKey(marker->notificationKey));
    }
    RefreshContainSubKeyRedDot();
}

void RedDotNotifier::ClearAllNotification() {
    SearchRedDot();
    for (const auto& marker : redDotNotifications) {
        if (marker)
            marker->node().SetActive(false);
    }
    activeNotificationKeys.clear();
    Save();
    RefreshContainSubKeyRedDot();
}
