/*
 * Builds the recurring pieces of the daily popups from the node, sprite and label helpers of
 * ui_parts. AddPopupNode comes first, its node is the parent for AddWindow, and the window in turn
 * takes the buttons. AddIconTextButton builds on AddTextButton and then moves and narrows its
 * label. The tween helpers differ in how they leave their tween: AddPulse doesn't disable it,
 * while AddEntrance does and returns it to the caller.
 */
#include "content/scenes/daily_layout_parts.hpp"

#include "content/scenes/ui_parts.hpp"
#include "engine/ui/collider2d.hpp"
#include "engine/ui/panel.hpp"
#include "engine/ui/tweens.hpp"

namespace content::daily_parts {

using engine::Vector2;
using engine::ui::Color;
using namespace ui_parts;

// The node is returned still active, so a caller that wants the popup closed at the start must
// hide it after filling it.
engine::Node& AddPopupNode(engine::Node& popupRoot, const std::string& name) {
    engine::Node& node = AddNode(popupRoot, name);
    node.AddComponent<engine::ui::Panel>().setDepth(kDailyPopupDepth);
    auto& dim = AddSprite(node, "Dim", "white", {1280.0f, 720.0f}, 0);
    dim.setColor(engine::ui::kBlack.WithAlpha(0.55f));
    AnchorTo(dim.node(), engine::ui::Anchor::Side::Center).stretch =
        engine::ui::Anchor::Stretch::Both;
    dim.node().AddComponent<engine::ui::BoxCollider2D>();
    return node;
}

engine::Node& AddWindow(engine::Node& popup, const std::string& title, Vector2 size) {
    engine::Node& window = AddNode(popup, "Window", {0.0f, -24.0f});
    AddSprite(window, "Frame", "panel_window", size, 1, {}, true);
    // The title bar is centred on the window's top edge, so half of its 64 units stick out above
    // the frame. For a height of 560, top is 280 and the bar reaches 312.
    const float top = 0.5f * size.y;
    AddSprite(window, "TitleBar", "button_blue", {420.0f, 64.0f}, 2, {0.0f, top}, true);
    AddInkRim(AddLabel(window, "Title", title, {400.0f, 50.0f}, 3, {36, true}, {0.0f, top + 2.0f}));
    return window;
}

engine::Node& AddCloseButton(engine::Node& window, Vector2 position,
                             std::function<void()> onClick) {
    auto& button =
        AddSprite(window, "CloseButton", "button_red", {64.0f, 64.0f}, 4, position, true);
    AddSprite(button.node(), "Icon", "icon_close", {34.0f, 34.0f}, 5);
    MakeButton(button.node(), {64.0f, 64.0f}, std::move(onClick));
    return button.node();
}

engine::Node& AddTextButton(engine::Node& parent, const std::string& name, const char* sprite,
                            const std::string& text, Vector2 size, Vector2 position,
                            std::function<void()> onClick) {
    auto& button = AddSprite(parent, name, sprite, size, 4, position, true);
    // Text size and label box follow the button. At 160 x 64 the box is 136 x 44 and the size 26,
    // as the cast cuts 26.88 down.
    AddInkRim(AddLabel(button.node(), "Label", text, {size.x - 24.0f, size.y - 20.0f}, 5,
                       {static_cast<int>(size.y * 0.42f), true}, {0.0f, 2.0f}));
    // An empty std::function tests false, so passing nullptr gives a picture with a label and no
    // click action.
    if (onClick)
        MakeButton(button.node(), size, std::move(onClick));
    return button.node();
}

engine::Node& AddIconTextButton(engine::Node& parent, const std::string& name, const char* sprite,
                                const char* icon, float iconSize, const std::string& text,
                                Vector2 size, Vector2 position, std::function<void()> onClick) {
    constexpr float kEdge = 14.0f;  // units from the button's ends to the icon and to the text
    constexpr float kGap = 6.0f;    // between the icon and the text
    engine::Node& button = AddTextButton(parent, name, sprite, text, size, position, onClick);
    const float left = -size.x * 0.5f + kEdge;
    AddSprite(button, "Icon", icon, {iconSize, iconSize}, 6, {left + iconSize * 0.5f, 0.0f});
    // For a button 250 wide and an icon of 40, left is -111 and the text runs from -65 to 111,
    // which makes the label 176 wide and centred on 23.
    const float textLeft = left + iconSize + kGap, textRight = size.x * 0.5f - kEdge;
    // Relies on AddTextButton naming its label "Label". The result is used untested, so the two
    // names must stay in step.
    engine::Node* label = button.Find("Label");
    label->setLocalPosition({(textLeft + textRight) * 0.5f, 2.0f, 0.0f});
    label->GetComponent<engine::ui::Label>()->setWidth(static_cast<int>(textRight - textLeft));
    return button;
}

void AddPulse(engine::Node& node) {
    auto& pulse = node.AddComponent<engine::ui::TweenScale>();
    pulse.from = engine::Vector3(1.0f);
    pulse.to = engine::Vector3(1.06f, 1.06f, 1.0f);
    pulse.duration = 0.6f;
    pulse.style = engine::ui::Tweener::Style::PingPong;
}

engine::ui::TweenScale& AddEntrance(engine::Node& node, float fromScale) {
    auto& tween = node.AddComponent<engine::ui::TweenScale>();
    tween.from = engine::Vector3(fromScale, fromScale, 1.0f);
    tween.to = engine::Vector3(1.0f);
    tween.duration = 0.25f;
    tween.ignoreTimeScale = false;
    tween.setEnabled(false);
    return tween;
}

}  // namespace content::daily_parts
