/*
 * Eases a panel's node to a target by an exponential step per frame, going through the node's
 * ScrollView when it has one so that the scroll bars follow. Begin sets the spring up and Update
 * runs it until arrival.
 */
#include "engine/ui/spring_panel.hpp"

#include <cmath>

#include "engine/core/node.hpp"
#include "engine/core/time.hpp"
#include "engine/ui/panel.hpp"
#include "engine/ui/scroll_view.hpp"

namespace engine::ui {

void MovePanel(Node& panelNode, const Vector3& delta) {
    if (ScrollView* scroll = panelNode.GetComponent<ScrollView>()) {
        scroll->MoveRelative(delta);
        return;
    }
    panelNode.setLocalPosition(panelNode.localPosition() + delta);
    if (Panel* panel = panelNode.GetComponent<Panel>())
        panel->setClipOffset(panel->clipOffset() - Vector2(delta));
}

SpringPanel& SpringPanel::Begin(Node& panelNode, const Vector3& target, float strength) {
    SpringPanel* spring = panelNode.GetComponent<SpringPanel>();
    if (!spring)
        spring = &panelNode.AddComponent<SpringPanel>();
    spring->target = target;
    spring->strength = strength;
    // Drops the callback of an earlier run; set a new one after Begin returns.
    spring->onFinished = nullptr;
    spring->setEnabled(true);
    return *spring;
}

void SpringPanel::Update() {
    const Vector3 current = node().localPosition();
    // Strength 13 and dt 0.02 cover 1 - e^-0.26, about 23% of the remaining way.
    const float t = 1.0f - std::exp(-strength * Time::unscaledDeltaTime());
    Vector3 next = current + (target - current) * t;
    const bool arrived = glm::length(target - next) < 0.01f;
    if (arrived)
        next = target;
    MovePanel(node(), next - current);
    if (arrived) {
        // Disabled before the callback, so a callback that calls Begin again leaves the spring
        // running.
        setEnabled(false);
        if (onFinished)
            onFinished();
    }
}

}  // namespace engine::ui
