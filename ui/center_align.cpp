/*
 * Measures the widgets in the node's own space and shifts the node by the opposite of their
 * middle.
 */
#include "ui/center_align.hpp"

#include "engine/core/node.hpp"
#include "engine/core/time.hpp"
#include "engine/ui/widget_bounds.hpp"

void CenterAlign::Center() {
    const engine::ui::WidgetBounds bounds =
        engine::ui::CalculateRelativeWidgetBounds(node(), node());
    if (!bounds.valid)
        return;
    // The bounds don't depend on where the node stands, so repeating this doesn't drift: widgets
    // spanning x 0 to 80 put the node at -40 each time.
    node().setLocalPosition({-bounds.center().x, node().localPosition().y, 0.0f});
}

void CenterAlign::Update() {
    if (!RecenterOnUpdate && ContinuesUpdateDuration <= 0.0f)
        return;
    RecenterOnUpdate = false;
    if (ContinuesUpdateDuration > 0.0f)
        ContinuesUpdateDuration -= engine::Time::deltaTime();
    Center();
}
