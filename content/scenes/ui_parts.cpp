/*
 * Shared builders that create a node, attach its components and return a reference so the caller
 * can adjust the result. The node, sprite and label builders are the base; backings, frames and
 * arrow buttons are composed from them, and MakeButton adds input to a node that already exists.
 * They keep no state of their own, and the parent owns what is created. Components are added anew
 * on each call, so anchoring or making a button of the same node twice would stack them.
 */
#include "content/scenes/ui_parts.hpp"

#include "engine/ui/button.hpp"
#include "engine/ui/collider2d.hpp"
#include "engine/ui/scroll_view.hpp"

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
    // The casts drop fractions, so a side of 44.08 becomes 44.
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
    // The pivot decides which point of the text box lies at the node's position, so a pivot other
    // than Center shifts the box relative to `position`.
    label.setPivot(style.pivot);
    label.setFontSize(style.fontSize);
    label.setBold(style.bold);
    label.setColor(style.color);
    label.setAlignment(style.alignment);
    // Text too long for its box is shrunk instead of spilling over, which makes `size` a hard
    // limit and the font size an upper bound.
    label.setOverflow(engine::ui::Overflow::ShrinkContent);
    // Single line is the default for all labels built here; a caller that wants wrapping turns it
    // on with the returned reference.
    label.setMultiLine(false);
    label.setDepth(depth);
    label.setText(std::move(text));
    return label;
}

engine::ui::Label& AddInkRim(engine::ui::Label& label) {
    label.setEffect(engine::ui::TextEffect::Outline, kCardInk.WithAlpha(0.9f), {1.5f, 1.5f});
    return label;
}

engine::ui::Anchor& AnchorTo(engine::Node& node, engine::ui::Anchor::Side side,
                             engine::Vector2 offset) {
    // The offset is stored on the anchor, not on the node's local position, and callers can still
    // set further fields such as `stretch` on the result.
    auto& anchor = node.AddComponent<engine::ui::Anchor>();
    anchor.side = side;
    anchor.pixelOffset = offset;
    return anchor;
}

void MakeButton(engine::Node& node, engine::Vector2 size, std::function<void()> onClick) {
    auto& collider = node.AddComponent<engine::ui::BoxCollider2D>();
    // A node with a widget keeps the collider's default fitting and `size` goes unused. Only a
    // bare node needs the explicit size, so add the sprite or label before calling this, or the
    // collider will not follow it.
    if (!node.GetComponent<engine::ui::Widget>()) {
        collider.fitWidget = false;
        collider.size = size;
    }
    auto& button = node.AddComponent<engine::ui::Button>();
    button.pressedScale = 0.94f;
    button.AddOnClick(std::move(onClick));
}

engine::Node& AddAnchoredNode(engine::Node& parent, std::string name, engine::ui::Anchor::Side side,
                              engine::Vector2 offset) {
    // No position is passed, because placement is left to the anchor and its offset.
    engine::Node& node = AddNode(parent, std::move(name));
    AnchorTo(node, side, offset);
    return node;
}

engine::ui::Sprite& AddBacking(engine::Node& panel, engine::Vector2 size, engine::Vector2 position,
                               float alpha) {
    auto& backing = AddSprite(panel, "Bg", "panel_dark", size, 0, position, true);
    // White leaves the sprite's own colours unchanged, so only the opacity varies.
    backing.setColor(engine::ui::kWhite.WithAlpha(alpha));
    return backing;
}

engine::Node& AddFrame(engine::Node& parent, std::string name, engine::Vector2 size, int depth,
                       engine::Vector2 position) {
    return AddSprite(parent, std::move(name), "frame_select", size, depth, position, true).node();
}

engine::Node& AddEffectFrame(engine::Node& parent, std::string name, engine::Vector2 size,
                             int depth, engine::Vector2 position) {
    engine::Node& frame = AddFrame(parent, std::move(name), size, depth, position);
    // Starts inactive, so the caller has to keep the returned node to be able to show it.
    frame.SetActive(false);
    return frame;
}

engine::Node& AddArrowButton(engine::Node& parent, std::string name, std::string icon,
                             engine::Vector2 position, std::function<void()> onClick) {
    const engine::Vector2 kSize{84.0f, 84.0f};
    auto& button =
        AddSprite(parent, std::move(name), "button_circle_blue", kSize, 3, position, true);
    // The icon is a child of the button, one depth above its face, so it moves and scales together
    // with it when pressed.
    AddSprite(button.node(), "Icon", std::move(icon), {44.0f, 44.0f}, 4);
    MakeButton(button.node(), kSize, std::move(onClick));
    return button.node();
}

engine::Node& AddHorizontalScroll(engine::Node& parent, std::string name, engine::Vector2 clipSize,
                                  int depth, engine::Vector2 position) {
    engine::Node& strip = AddNode(parent, std::move(name), position);
    auto& clip = strip.AddComponent<engine::ui::Panel>();
    clip.setDepth(depth);
    clip.setClipping(engine::ui::Clipping::SoftClip);
    // The region is a centre followed by a size: zero offset centres the window on the strip's own
    // node, so `position` marks the middle of the visible area and not its left edge.
    clip.setBaseClipRegion({0.0f, 0.0f, clipSize.x, clipSize.y});
    strip.AddComponent<engine::ui::ScrollView>().movement =
        engine::ui::ScrollView::Movement::Horizontal;
    return strip;
}

}  // namespace content::ui_parts
