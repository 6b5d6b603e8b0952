#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/core/component.hpp"

namespace engine {

/// Plays named animation states. A state is a length in seconds and a function that poses the
/// scene for a normalised time in [0, 1]; the animator calls it every frame while the state plays
/// and once with 1 when it ends. Runs on scaled time unless `unscaledTime`.
class Animator final : public Component {
  public:
    struct State {
        float length = 1.0f;  ///< seconds
        std::function<void(float normalizedTime)> pose;
    };

    void AddState(std::string name, State state) { states_[std::move(name)] = std::move(state); }
    /// Starts a state from its beginning; an unknown name is ignored.
    void Play(std::string_view name);
    [[nodiscard]] bool IsPlaying() const { return playing_ != nullptr; }
    [[nodiscard]] const std::string& currentState() const { return current_; }

    bool unscaledTime = false;

    void Update() override;

  private:
    std::map<std::string, State, std::less<>> states_;
    std::string current_;
    const State* playing_ = nullptr;
    float elapsed_ = 0.0f;
};

}  // namespace engine
