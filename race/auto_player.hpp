#pragma once

// Players that touch the screen for the player, through the real input layer: each is an input
// source that, at the start of every frame, looks at the race view as the last frame showed it
// and pushes touches. They read only what a player sees on screen (the dial's needle and zone,
// the boost needle and its buttons, the landing button's pulse, the nitro button), never the
// simulation. Between races, and in screens other than the race, they do nothing.
//
//     engine::InputState& input = engine::InstallInput(runtime);
//     auto& player = runtime.AddService<AutoPlayer>();
//     input.AddSource(player);

#include <cstdint>

#include "engine/input/input.hpp"
#include "engine/math/math.hpp"

class IngameView;

/// What the players share: finding the race and touching its controls.
class RaceTouchPlayer : public engine::InputSource {
  public:
    /// Off: the player touches nothing (a replay plays the touches instead).
    bool enabled = true;

    void Feed(engine::InputState& state) final;

  protected:
    /// One frame's look at the race; `state` takes the touches.
    virtual void Play(IngameView& view, engine::InputState& state) = 0;
    /// Puts finger 1 down on `node`'s place on screen; it lifts in the next frame.
    void Tap(engine::InputState& state, const engine::Node& node);
    /// Finger 0 held (or lifted) at a free place of the screen: the one touch of the corners.
    void Hold(engine::InputState& state, bool down);
    [[nodiscard]] bool holding() const { return holding_; }
    /// The view's screen point of `node`, pixels from the top-left.
    [[nodiscard]] static engine::Vector2 ScreenPoint(const engine::Node& node);

  private:
    bool holding_ = false;
    bool tapDown_ = false;
    engine::Vector2 tapAt_{0.0f};
};

/// A good player: holds through corners with the needle kept inside the zone, taps the boost
/// while the needle crosses the perfect zone, taps the landing button while it pulses, and
/// fires the nitro as soon as it is charged. Used by --autoplay.
class AutoPlayer final : public RaceTouchPlayer {
  protected:
    void Play(IngameView& view, engine::InputState& state) override;

  private:
    bool boostTapped_ = false;    ///< this boost gauge has had its tap
    bool landingTapped_ = false;  ///< this landing has had its tap
};

/// A player who never touches the race: the car steers under the corner guide's weak default
/// and takes no boost. Tutorials are still closed (they stop the race until tapped).
class NoTouchPlayer final : public RaceTouchPlayer {
  protected:
    void Play(IngameView& view, engine::InputState& state) override;
};

/// A careless player: a touch at a random moment about once a second, held a random short
/// while, at the centre of the screen or on a control that shows.
class CarelessPlayer final : public RaceTouchPlayer {
  public:
    explicit CarelessPlayer(std::uint32_t seed = 1) : state_(seed ? seed : 1) {}

  protected:
    void Play(IngameView& view, engine::InputState& state) override;

  private:
    [[nodiscard]] float Next();  ///< 0 to 1
    std::uint32_t state_;
    int holdFrames_ = 0;
};
