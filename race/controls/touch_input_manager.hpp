#pragma once

#include <functional>
#include <map>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/input/input.hpp"
#include "engine/math/math.hpp"

/// One finger's touch as the race sees it; positions in screen pixels (origin top-left).
struct TouchInfo {
    int fingerId = 0;  ///< the engine's finger id; 1 for the mouse
    engine::TouchPhase phase = engine::TouchPhase::Began;
    engine::Vector2 startPos{0.0f};   ///< where the touch began
    engine::Vector2 beforePos{0.0f};  ///< the position before the last update
    /// The press callback consumed the touch: its moves and release are not reported.
    bool expired = false;

    [[nodiscard]] engine::Vector2 currentPos() const { return _currentPos; }
    /// Moves the touch; the old position becomes `beforePos`.
    void setCurrentPos(engine::Vector2 position) {
        beforePos = _currentPos;
        _currentPos = position;
    }
    [[nodiscard]] engine::Vector2 updateDelta() const { return _currentPos - beforePos; }
    [[nodiscard]] engine::Vector2 delta() const { return _currentPos - startPos; }
    [[nodiscard]] float deltaDistance() const;
    /// The touch moved more than TOUCH_DRAG_THRESHOLD pixels from where it began.
    [[nodiscard]] bool dragProcessed() const;

    void UpdateTouchInfo(const engine::Touch& touch) {
        UpdateTouchInfo(touch.fingerId, touch.position, touch.phase);
    }
    /// A began phase restarts the record at `current`.
    void UpdateTouchInfo(int id, engine::Vector2 current, engine::TouchPhase touchPhase);

  private:
    engine::Vector2 _currentPos{0.0f};
};

/// Turns the engine's touches (or, when there are none, the primary mouse button) into press,
/// move and release callbacks, one TouchInfo per finger. Space and gamepad A reach it as a
/// touch at the screen's centre (the platform layer makes them one). A press on an interface
/// collider can be filtered out; a press callback that returns true consumes its touch.
/// Runs once per frame in Update.
class TouchInputManager final : public engine::Component {
  public:
    using PressCallback = std::function<bool(const TouchInfo&)>;
    using TouchCallback = std::function<void(const TouchInfo&)>;

    static inline float TOUCH_DRAG_THRESHOLD = 40.0f;  ///< pixels that make a touch a drag

    std::vector<PressCallback> onPressed;  ///< the last one's result decides `expired`
    std::vector<TouchCallback> onReleased;
    std::vector<TouchCallback> onMoved;
    std::map<int, TouchInfo> touchInfoes;
    int currentTouchID = -1;
    TouchInfo* currentTouch = nullptr;  ///< only while a touch is processed, null between frames
    /// When true, presses are never filtered by interface colliders.
    bool ignoreTouchOnPress2dCollider = false;

    /// Adds the given callbacks to their lists (earlier ones stay).
    void AddTrackingTouchInput(bool ignore2dColliderOnPress, PressCallback pressed = {},
                               TouchCallback released = {}, TouchCallback moved = {});
    void ClearTouchInput();
    void ClearTouchInfo() { touchInfoes.clear(); }
    void RemoveTouchInfo(int id) { touchInfoes.erase(id); }
    /// The record of finger `id`, created when absent.
    TouchInfo& GetTouchInfo(int id) { return touchInfoes[id]; }
    /// A press at `screenPos` lands on an interface collider (and presses are filtered).
    [[nodiscard]] bool IsHit2dCollision(engine::Vector2 screenPos) const;
    void TouchUpdate();

  protected:
    void Update() override { TouchUpdate(); }

  private:
    bool CallPressed(const TouchInfo& info);
    void CallReleased(const TouchInfo& info);
    void CallMoved(const TouchInfo& info);
    void MouseUpdate();
};
