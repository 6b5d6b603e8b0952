#pragma once

#include <type_traits>

#include "engine/core/component.hpp"
#include "engine/core/object.hpp"

class CustomCarAIControl;
class NitroBoostUI;
struct RaceActionHistory;

/// What the single-touch controls need from the race that runs them. The race view
/// ("IngameView") implements it; the controls sit below the race and never see the view itself.
/// All calls happen on the main thread during the race view's life.
class RaceControlHost {
  public:
    virtual ~RaceControlHost() = default;

    /// The countdown is over and the cars drive.
    [[nodiscard]] virtual bool raceStarted() const = 0;
    /// The finish panel shows (the corner guide then reports the wheel as held).
    [[nodiscard]] virtual bool finishPanelActive() const = 0;
    /// The player's driver; null before the race view has its cars.
    [[nodiscard]] virtual CustomCarAIControl* userDriver() const = 0;
    /// The race's counters for missions and analytics, new each race.
    [[nodiscard]] virtual RaceActionHistory& raceActionHistory() = 0;
    /// Charges the nitro gauge with 1.5 × `increaseAmount` (every charge that goes through the
    /// race is worth half as much again).
    virtual void UpdateNitroBoost(float increaseAmount) = 0;
    /// The screen's boost effect for `forceTime` seconds: motion blur, the boost overlay,
    /// "se_manual_boost_use" and the speed needle's shake.
    virtual void ShowBoostEffect(float forceAmount, float forceTime) = 0;
    /// The player's driver gets a manual boost of `forceAmount` m/s² for `forceTime` seconds
    /// (it ignores the area speed limits), with the boost effect.
    virtual void NitroBoost(float forceAmount, float forceTime) = 0;
};

/// A weak reference to the component that implements RaceControlHost: empty once that
/// component is destroyed (a scene load), so a control never calls a race that is gone.
class RaceHostRef {
  public:
    RaceHostRef() = default;
    /// `host` must also be an engine::Component (the race view is).
    template <class T>
    requires std::is_base_of_v<engine::Component, T> && std::is_base_of_v<RaceControlHost, T>
    RaceHostRef(T& host) : component_(static_cast<engine::Component*>(&host)) {}

    [[nodiscard]] RaceControlHost* get() const {
        return dynamic_cast<RaceControlHost*>(component_.get());
    }
    RaceControlHost* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    /// Looks the host up in `component` (for example the UI manager's current view); empty when
    /// it is no race.
    [[nodiscard]] static RaceHostRef From(engine::Component* component) {
        RaceHostRef ref;
        if (dynamic_cast<RaceControlHost*>(component) != nullptr)
            ref.component_ = component;
        return ref;
    }

  private:
    engine::Ref<engine::Component> component_;
};
