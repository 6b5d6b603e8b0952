#pragma once

#include "engine/core/component.hpp"
#include "engine/ui/layout_element.hpp"

/// Shrinks its node to `scale` while the screen is narrower than `narrowerThan` UI units (a 4:3
/// one) and gives it back its own size on a wider one: two side panels laid out for 16:9 then
/// still stand side by side.
class NarrowScreenScale final : public engine::Component, public engine::ui::LayoutElement {
  public:
    float narrowerThan = 0.0f;
    float scale = 1.0f;

    void ApplyLayout(const engine::ui::Root& root) override;
    void OnEnable() override { Enlist(*this); }
    void OnDisable() override { Delist(*this); }
};
