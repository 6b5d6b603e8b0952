#pragma once

#include <functional>
#include <string>

#include "engine/core/node.hpp"
#include "engine/ui/anchor.hpp"
#include "engine/ui/color.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/sprite.hpp"

/// Small builders for laying out interface nodes in code; sizes and positions in UI units of
/// the 1280 x 720 design, y up.
namespace content::ui_parts {

/// A child node at `position` (local).
engine::Node& AddNode(engine::Node& parent, std::string name, engine::Vector2 position = {});

/// A sprite of the default atlas; `sliced` for panels and bars that stretch.
engine::ui::Sprite& AddSprite(engine::Node& parent, std::string name, std::string spriteName,
                              engine::Vector2 size, int depth, engine::Vector2 position = {},
                              bool sliced = false);

struct LabelStyle {
    int fontSize = 26;
    bool bold = true;
    engine::ui::Color color = engine::ui::kWhite;
    engine::ui::TextAlignment alignment = engine::ui::TextAlignment::Center;
    engine::ui::Pivot pivot = engine::ui::Pivot::Center;
};
engine::ui::Label& AddLabel(engine::Node& parent, std::string name, std::string text,
                            engine::Vector2 size, int depth, const LabelStyle& style,
                            engine::Vector2 position = {});

/// Keeps `node` at a side of the screen, moved by `offset`.
engine::ui::Anchor& AnchorTo(engine::Node& node, engine::ui::Anchor::Side side,
                             engine::Vector2 offset = {});

/// Makes `node` a pressable control covering `size` that runs `onClick`.
void MakeButton(engine::Node& node, engine::Vector2 size, std::function<void()> onClick);

}  // namespace content::ui_parts
