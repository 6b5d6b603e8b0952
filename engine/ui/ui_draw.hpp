#pragma once

#include "engine/render/batch2d.hpp"

namespace engine::ui {

class Root;
class UiScene;
struct DrawStats;

/// Appends the widgets of a collected scene to the batch in draw order, in screen pixels:
/// each panel's widgets clipped by the panel (and the clipping panels above it), widgets that
/// lie wholly outside the clip region or are fully transparent skipped. Adds to `stats`.
void DrawUiScene(UiScene& scene, const Root& root, Batch2D& batch, DrawStats& stats);

}  // namespace engine::ui
