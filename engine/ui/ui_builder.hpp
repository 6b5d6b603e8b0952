#pragma once

#include <functional>
#include <string>

#include "engine/math/math.hpp"
#include "engine/ui/color.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/panel.hpp"
#include "engine/ui/sprite.hpp"

namespace engine {
class Node;
}

namespace engine::ui {

class Button;

// Short ways to build screens in code. Each makes a child node of `parent` at `position`
// (local UI units) with the widget and returns it; everything can be changed afterwards.

struct SpriteDef {
    std::string sprite;
    Vector2 position{0.0f};
    Vector2 size{0.0f};  ///< UI units; 0 takes the sprite's own size
    SpriteType type = SpriteType::Simple;
    Color color = kWhite;
    int depth = 0;
    Pivot pivot = Pivot::Center;
};
Sprite& CreateSprite(Node& parent, std::string name, const SpriteDef& def);

struct LabelDef {
    std::string text;
    Vector2 position{0.0f};
    int fontSize = 24;  ///< UI units
    bool bold = false;
    Color color = kWhite;
    /// UI units; 0 sizes the label to its text, otherwise the text shrinks to fit.
    Vector2 size{0.0f};
    TextAlignment alignment = TextAlignment::Center;
    TextEffect effect = TextEffect::None;
    Color effectColor = kBlack;
    int depth = 0;
    Pivot pivot = Pivot::Center;
};
Label& CreateLabel(Node& parent, std::string name, const LabelDef& def);

struct ButtonDef {
    std::string sprite = "button_blue";  ///< drawn sliced
    std::string text;                    ///< shown on a child label named "Label"
    Vector2 position{0.0f};
    Vector2 size{220.0f, 84.0f};  ///< UI units
    int depth = 0;                ///< the label draws at depth + 1
    int fontSize = 30;
    Color textColor = kWhite;
    std::function<void()> onClick;
};
/// A sliced sprite with a collider, a Button and (with text) a bold outlined label.
Button& CreateButton(Node& parent, std::string name, const ButtonDef& def);

struct PanelDef {
    Vector2 position{0.0f};
    int depth = 0;
    int sortingOrder = 0;
    /// Clip window (centre and size, local units); no clipping when the size is 0.
    Vector4 clipRegion{0.0f};
    Vector2 softness{4.0f, 4.0f};
};
Panel& CreatePanel(Node& parent, std::string name, const PanelDef& def);

}  // namespace engine::ui
