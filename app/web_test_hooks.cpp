// What the browser test asks the running page (tests/web): which screen shows, where a button
// is, what the profile holds. Plain C functions the page calls by name; they only read.
#include <cstdio>
#include <string>
#include <string_view>

#include "engine/core/node.hpp"
#include "engine/core/runtime.hpp"
#include "engine/core/time.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/root.hpp"
#include "game/game_manager.hpp"
#include "ui/ui_manager.hpp"

namespace {

std::string answer;  // the text last handed to the page, valid until the next call

bool Shown(const engine::Node* node) {
    return node && node->activeInHierarchy();
}

// Whether a node's name is `name`, or holds it when `name` starts with '*'.
bool NameMatches(const std::string& nodeName, std::string_view name) {
    if (!name.empty() && name.front() == '*')
        return nodeName.find(name.substr(1)) != std::string::npos;
    return nodeName == name;
}

// The first shown button named `name` below `root`, in tree order.
const engine::Node* FindButton(const engine::Node& root, std::string_view name) {
    for (const auto& child : root.children()) {
        if (!child->activeSelf())
            continue;
        if (NameMatches(child->name(), name) && child->GetComponent<engine::ui::Button>())
            return child.get();
        if (const engine::Node* found = FindButton(*child, name))
            return found;
    }
    return nullptr;
}

const engine::Node* CurrentPopup() {
    if (!UIManager::HasInstance())
        return nullptr;
    const PopupBase* popup = UIManager::instance()->currentPopup.get();
    return popup && Shown(&popup->node()) ? &popup->node() : nullptr;
}

const engine::Node* CurrentView() {
    if (!UIManager::HasInstance())
        return nullptr;
    const ViewBase* view = UIManager::instance()->GetCurrentView();
    return view ? &view->node() : nullptr;
}

// The save notice's card when it shows, in the active scene.
const engine::Node* ShownSaveNotice() {
    const engine::Scene* scene = engine::Runtime::current().scenes().activeScene();
    if (!scene)
        return nullptr;
    for (const auto& root : scene->rootNodes()) {
        if (const engine::Node* notice = root->FindDeep("SaveNotice")) {
            const engine::Node* card = notice->Find("Card");
            return Shown(card) ? card : nullptr;
        }
    }
    return nullptr;
}

}  // namespace

extern "C" {

/// "view|popup|stopped": the node names of the current view and of the popup over it ("" for
/// none), and "stopped" while the game's time stands still (a pause or a tutorial), else "".
const char* apex_web_screen() {
    const engine::Node* view = CurrentView();
    const engine::Node* popup = CurrentPopup();
    answer = (view ? view->name() : "") + "|" + (popup ? popup->name() : "") + "|" +
             (engine::Time::timeScale() == 0.0f ? "stopped" : "");
    return answer.c_str();
}

/// "x y": where the shown button named `name` (or, as "*part", whose name holds `part`) lies on
/// the canvas, in canvas pixels from the top-left, looked for in the current popup and else the
/// current view; "" when none shows.
const char* apex_web_button(const char* name) {
    answer.clear();
    const engine::Node* button = nullptr;
    if (const engine::Node* popup = CurrentPopup())
        button = FindButton(*popup, name);
    if (!button) {
        if (const engine::Node* view = CurrentView(); view && !CurrentPopup())
            button = FindButton(*view, name);
    }
    const auto* root = button ? button->GetComponentInParent<engine::ui::Root>() : nullptr;
    if (root) {
        const engine::Vector2 at = root->WorldToScreen(button->position());
        char text[64];
        std::snprintf(text, sizeof text, "%.1f %.1f", static_cast<double>(at.x),
                      static_cast<double>(at.y));
        answer = text;
    }
    return answer.c_str();
}

/// "coins diamonds races days": the profile's balances, finished races and attendance days.
const char* apex_web_profile() {
    answer.clear();
    if (GameManager::HasInstance()) {
        const User& user = *GameManager::instance()->user;
        answer = std::to_string(user.coin) + " " + std::to_string(user.diamond) + " " +
                 std::to_string(user.raceCount) + " " + std::to_string(user.attendanceCount);
    }
    return answer.c_str();
}

/// The words of the save notice while it shows (what the game tells of a damaged or unwritable
/// save); "" when it does not show.
const char* apex_web_notice() {
    answer.clear();
    if (const engine::Node* card = ShownSaveNotice()) {
        if (const engine::Node* message = card->Find("MessageLabel")) {
            if (const auto* label = message->GetComponent<engine::ui::Label>())
                answer = label->text();
        }
    }
    return answer.c_str();
}

}  // extern "C"
