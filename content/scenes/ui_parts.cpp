#include "content/scenes/ui_parts.hpp"

#include "engine/ui/button.hpp"
#include "engine/ui/collider2d.hpp"

namespace content::ui_parts {

engine::Node& AddNode(engine::Node& parent, std::string name, engine::Vector2 position) {
    engine::Node& node = parent.AddChild(std::move(name));
    node.setLocalPosition({position, 0.0f});
    return node;
}

engine::ui::Sprite& AddSprite(engine::Node& parent, std::string name, std::string spriteName,
                              engine::Vector2 size, int depth, engine::Vector2 position,
                              bool sliced) {
    engine::Node& node = AddNode(parent, std::move(name), position);
    auto& sprite = node.AddComponent<engine::ui::Sprite>();
    sprite.setSpriteName(std::move(spriteName));
    if (sliced)
        sprite.setType(engine::ui::SpriteType::Sliced);
    sprite.SetDimensions(static_cast<int>(size.x), static_cast<int>(size.y));
    sprite.setDepth(depth);
    return sprite;
}

engine::ui::Label& AddLabel(engine::Node& parent, std::string name, std::string text,
                            engine::Vector2 size, int depth, const LabelStyle& style,
                            engine::Vector2 position) {
    engine::Node& node = AddNode(parent, std::move(name), position);
    auto& label = node.AddComponent<engine::ui::Label>();
    label.SetDimensions(static_cast<int>(size.x), static_cast<int>(size.y));
    label.setPivot(style.pivot);
    label.setFontSize(style.fontSize);
    label.setBold(style.bold);
    label.setColor(style.color);
    label.setAlignment(style.alignment);
    label.setOverflow(engine::ui::Overflow::ShrinkContent);
    label.setMultiLine(false);
    label.setDepth(depth);
    label.setText(std::move(text));
    return label;
}

engine::ui::Anchor& AnchorTo(engine::Node& node, engine::ui::Anchor::Side side,
                             engine::Vector2 offset) {
    auto& anchor = node.AddComponent<engine::ui::Anchor>();
    anchor.side = side;
    anchor.pixelOffset = offset;
    return anchor;
}

void MakeButton(engine::Node& node, engine::Vector2 size, std::function<void()> onClick) {
    auto& collider = node.AddComponent<engine::ui::BoxCollider2D>();
    if (!node.GetComponent<engine::ui::Widget>()) {
        collider.fitWidget = false;
        collider.size = size;
    }
    auto& button = node.AddComponent<engine::ui::Button>();
    button.pressedScale = 0.94f;
    button.AddOnClick(std::move(onClick));
}

}  // namespace content::ui_parts
