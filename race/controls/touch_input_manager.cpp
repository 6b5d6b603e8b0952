/*
 * Polls the input once per frame, brings the record of the finger concerned up to date and then
 * passes that record to the registered callbacks. The mouse is read when the engine reports no
 * touches, and uses the same records and callback lists. A record outlives its touch and is
 * restarted by the next press with the same id.
 */
#include "race/controls/touch_input_manager.hpp"

#include "engine/ui/ui_system.hpp"

float TouchInfo::deltaDistance() const {
    return glm::length(_currentPos - startPos);
}

// Measured in a straight line from the start, so a finger that returns towards its start stops
// counting as a drag. Exactly 40 pixels is not yet a drag.
bool TouchInfo::dragProcessed() const {
    return deltaDistance() > TouchInputManager::TOUCH_DRAG_THRESHOLD;
}

void TouchInfo::UpdateTouchInfo(int id, engine::Vector2 current, engine::TouchPhase touchPhase) {
    fingerId = id;
    phase = touchPhase;
    if (touchPhase == engine::TouchPhase::Began) {
        // A record is reused for later touches of the same finger, so the start point and the
        // consumed mark of the previous touch must be replaced here.
        startPos = current;
        expired = false;
    }
    setCurrentPos(current);
}

void TouchInputManager::AddTrackingTouchInput(bool ignore2dColliderOnPress, PressCallback pressed,
                                              TouchCallback released, TouchCallback moved) {
    // There is one flag for the whole manager: the latest call decides it for callbacks added
    // earlier as well.
    ignoreTouchOnPress2dCollider = ignore2dColliderOnPress;
    if (pressed)
        onPressed.push_back(std::move(pressed));
    if (released)
        onReleased.push_back(std::move(released));
    if (moved)
        onMoved.push_back(std::move(moved));
}

void TouchInputManager::ClearTouchInput() {
    onPressed.clear();
    onReleased.clear();
    onMoved.clear();
}

bool TouchInputManager::IsHit2dCollision(engine::Vector2 screenPos) const {
    if (ignoreTouchOnPress2dCollider)
        return false;
    engine::ui::UiSystem* ui = engine::ui::UiSystem::Find();
    return ui != nullptr && ui->Raycast(screenPos) != nullptr;
}

bool TouchInputManager::CallPressed(const TouchInfo& info) {
    // Each callback overwrites the result of the one before, so with results true, false the touch
    // is not consumed. With no callbacks it stays false.
    bool consumed = false;
    // A callback may register more callbacks; walk by index over the list as it is now.
    for (std::size_t i = 0; i < onPressed.size(); ++i)
        consumed = onPressed[i](info);
    return consumed;
}

void TouchInputManager::CallReleased(const TouchInfo& info) {
    for (std::size_t i = 0; i < onReleased.size(); ++i)
        onReleased[i](info);
}

void TouchInputManager::CallMoved(const TouchInfo& info) {
    for (std::size_t i = 0; i < onMoved.size(); ++i)
        onMoved[i](info);
}

void TouchInputManager::TouchUpdate() {
    if (engine::Input::touchCount() == 0) {
        MouseUpdate();
        return;
    }
    using engine::TouchPhase;
    for (int index = 0; index < engine::Input::touchCount(); ++index) {
        const engine::Touch touch = engine::Input::GetTouch(index);
        currentTouchID = touch.fingerId;
        // The reference stays valid when other fingers are added, since std::map does not move its
        // entries. A callback must not erase this record while it is being processed.
        TouchInfo& info = GetTouchInfo(touch.fingerId);
        currentTouch = &info;
        info.UpdateTouchInfo(touch);
        switch (info.phase) {
            case TouchPhase::Moved:
            case TouchPhase::Stationary:
                if (!info.expired)
                    CallMoved(info);
                break;
            case TouchPhase::Ended:
            case TouchPhase::Canceled:
                if (!info.expired)
                    CallReleased(info);
                break;
            case TouchPhase::Began:
                if (!IsHit2dCollision(info.currentPos()))
                    info.expired = CallPressed(info);
                break;
        }
        currentTouch = nullptr;
    }
}

void TouchInputManager::MouseUpdate() {
    constexpr int kMouseFinger = 1;
    const engine::Vector2 position = engine::Input::mousePosition();
    TouchInfo& info = GetTouchInfo(kMouseFinger);
    currentTouchID = kMouseFinger;
    currentTouch = &info;
    // The press is tested before the held state, so a new press restarts the record as Began
    // before any move is reported.
    if (engine::Input::GetMouseButtonDown(0)) {
        info.UpdateTouchInfo(kMouseFinger, position, engine::TouchPhase::Began);
        info.expired = CallPressed(info);
    } else if (engine::Input::GetMouseButton(0)) {
        // The mouse has no stationary phase here: a held button reports a move every frame, even
        // when the pointer rests.
        info.UpdateTouchInfo(kMouseFinger, position, engine::TouchPhase::Moved);
        CallMoved(info);
    } else if (engine::Input::GetMouseButtonUp(0)) {
        info.UpdateTouchInfo(kMouseFinger, position, engine::TouchPhase::Ended);
        CallReleased(info);
    }
    currentTouch = nullptr;
}
