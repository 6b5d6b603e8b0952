#include "ui/narrow_screen_scale.hpp"

#include "engine/core/node.hpp"
#include "engine/ui/root.hpp"

void NarrowScreenScale::ApplyLayout(const engine::ui::Root& root) {
    const float wanted = root.visibleRect().width < narrowerThan ? scale : 1.0f;
    // Set only on a change: a new scale makes everything below work out its matrices again.
    if (node().localScale() != engine::Vector3(wanted, wanted, 1.0f))
        node().setLocalScale({wanted, wanted, 1.0f});
}
