#pragma once

#include <cstdint>

#include "engine/core/component.hpp"

namespace engine::ui {

/// The base of the components the interface gathers every frame (widgets, panels, 2D
/// colliders), so one cast tells what each is instead of one cast per kind.
class UiComponent : public Component {
  public:
    enum class Kind : std::uint8_t { Widget, Panel, Collider };

    [[nodiscard]] Kind uiKind() const { return kind_; }

  protected:
    explicit UiComponent(Kind kind) : kind_(kind) {}

  private:
    Kind kind_;
};

}  // namespace engine::ui
