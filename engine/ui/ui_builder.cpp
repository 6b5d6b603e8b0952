/*
 * Builds ready-made interface nodes from plain definition structs. Each function adds a child node
 * at the given position, attaches the component and copies the definition into it; a button is
 * composed from the sprite and label functions. The returned references point to components on the
 * new nodes.
 */
#include "engine/ui/ui_builder.hpp"

#include <cmath>

#include "engine/core/node.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/collider2d.hpp"

namespace engine::ui {
namespace {

Node& Place(Node& parent, std::string name, Vector2 position) {
    Node& node = parent.AddChild(std::move(name));
    node.setLocalPosition({position, 0.0f});
    return node;
}

// Widget dimensions are whole units, so 83.6 becomes 84.
int Units(float v) {
    return static_cast<int>(std::lround(v));
}

}  // namespace

Sprite& CreateSprite(Node& parent, std::string name, const SpriteDef& def) {
    Sprite& sprite = Place(parent, std::move(name), def.position).AddComponent<Sprite>();
    sprite.setSpriteName(def.sprite);
    sprite.setType(def.type);
    sprite.setColor(def.color);
    sprite.setDepth(def.depth);
    sprite.setPivot(def.pivot);
    // Both sides must be positive; {200, 0} also takes the sprite's own size.
    if (def.size.x > 0.0f && def.size.y > 0.0f) {
        sprite.SetDimensions(Units(def.size.x), Units(def.size.y));
    } else {
        // A sliced sprite is switched to Simple while MakePixelPerfect runs and then switched
        // back; other types keep theirs throughout.
        sprite.setType(def.type == SpriteType::Sliced ? SpriteType::Simple : def.type);
        sprite.MakePixelPerfect();
        sprite.setType(def.type);
    }
    return sprite;
}

Label& CreateLabel(Node& parent, std::string name, const LabelDef& def) {
    Label& label = Place(parent, std::move(name), def.position).AddComponent<Label>();
    label.setBold(def.bold);
    label.setFontSize(def.fontSize);
    label.setColor(def.color);
    label.setAlignment(def.alignment);
    label.setEffect(def.effect, def.effectColor);
    label.setDepth(def.depth);
    label.setPivot(def.pivot);
    if (def.size.x > 0.0f && def.size.y > 0.0f) {
        label.setOverflow(Overflow::ShrinkContent);
        label.SetDimensions(Units(def.size.x), Units(def.size.y));
    } else {
        label.setOverflow(Overflow::ResizeFreely);
    }
    // The text is set last, when font size, overflow mode and dimensions are already in place.
    label.setText(def.text);
    return label;
}

Button& CreateButton(Node& parent, std::string name, const ButtonDef& def) {
    Sprite& background = CreateSprite(
        parent, std::move(name),
        {def.sprite, def.position, def.size, SpriteType::Sliced, kWhite, def.depth, Pivot::Center});
    // Collider, Button and label all hang on the background's node, so they move and scale with
    // it.
    Node& node = background.node();
    node.AddComponent<BoxCollider2D>();
    Button& button = node.AddComponent<Button>();
    button.pressedScale = 0.95f;
    if (def.onClick)
        button.AddOnClick(def.onClick);
    if (!def.text.empty()) {
        LabelDef text;
        text.text = def.text;
        text.fontSize = def.fontSize;
        text.bold = true;
        text.color = def.textColor;
        // Leaves a margin of 12 units left and right and 6 above and below: 220 x 84 gives 196 x
        // 72. If either result is not positive, as with a size of 0, the label sizes itself to its
        // text instead.
        text.size = {def.size.x - 24.0f, def.size.y - 12.0f};
        text.effect = TextEffect::Outline;
        text.effectColor = Color{0.0f, 0.0f, 0.0f, 0.35f};
        text.depth = def.depth + 1;
        CreateLabel(node, "Label", text);
    }
    return button;
}

Panel& CreatePanel(Node& parent, std::string name, const PanelDef& def) {
    Panel& panel = Place(parent, std::move(name), def.position).AddComponent<Panel>();
    panel.setDepth(def.depth);
    panel.setSortingOrder(def.sortingOrder);
    // z and w hold the region's width and height; unless both are positive the panel's clipping
    // settings are left untouched.
    if (def.clipRegion.z > 0.0f && def.clipRegion.w > 0.0f) {
        panel.setClipping(Clipping::SoftClip);
        panel.setBaseClipRegion(def.clipRegion);
        panel.setClipSoftness(def.softness);
    }
    return panel;
}

}  // namespace engine::ui
