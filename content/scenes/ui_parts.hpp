#pragma once

#include <functional>
#include <string>

#include "engine/core/node.hpp"
#include "engine/ui/anchor.hpp"
#include "engine/ui/color.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/panel.hpp"
#include "engine/ui/sprite.hpp"

/// Small builders for laying out interface nodes in code; sizes and positions in UI units of
/// the 1280 x 720 design, y up.
namespace content::ui_parts {

/// Dark blue ink of text on light cards and buttons.
inline constexpr engine::ui::Color kCardInk = engine::ui::Color::Rgb8(27, 38, 68);
/// Pale gold of counts, gauges and maxed levels on dark panels.
inline constexpr engine::ui::Color kPaleGold = engine::ui::Color::Rgb8(255, 214, 102);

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
/// A dark ink rim around a label's letters: light text on a bright button face or a light window
/// reads at about 2:1 alone. Returns the label.
engine::ui::Label& AddInkRim(engine::ui::Label& label);

/// Keeps `node` at a side of the screen, moved by `offset`.
engine::ui::Anchor& AnchorTo(engine::Node& node, engine::ui::Anchor::Side side,
                             engine::Vector2 offset = {});

/// Makes `node` a pressable control covering `size` that runs `onClick`.
void MakeButton(engine::Node& node, engine::Vector2 size, std::function<void()> onClick);

/// A child node kept at `side` of the screen, moved by `offset`: the root of a panel or a row.
engine::Node& AddAnchoredNode(engine::Node& parent, std::string name, engine::ui::Anchor::Side side,
                              engine::Vector2 offset);

/// The see-through dark backing of a panel ("Bg", sliced, drawn first): `alpha` of it covers.
engine::ui::Sprite& AddBacking(engine::Node& panel, engine::Vector2 size,
                               engine::Vector2 position = {}, float alpha = 0.82f);

/// A selection frame (sliced "frame_select") of `size` around what lies under it.
engine::Node& AddFrame(engine::Node& parent, std::string name, engine::Vector2 size, int depth,
                       engine::Vector2 position = {});
/// The same frame, hidden until an effect pops it (a purchase, an upgrade, a change of paint).
engine::Node& AddEffectFrame(engine::Node& parent, std::string name, engine::Vector2 size,
                             int depth, engine::Vector2 position = {});

/// A round blue button 84 units across with an icon: the arrows that step through the cars.
engine::Node& AddArrowButton(engine::Node& parent, std::string name, std::string icon,
                             engine::Vector2 position, std::function<void()> onClick);

/// A strip that scrolls sideways, drawn by its own panel at `depth` and softly clipped to
/// `clipSize` around its centre; the node a list view fills with its items.
engine::Node& AddHorizontalScroll(engine::Node& parent, std::string name, engine::Vector2 clipSize,
                                  int depth, engine::Vector2 position = {});

/// A lobby screen's view node `name` under "ViewRoot", drawn by its own panel at `depth`: while
/// current it shows the header (with the daily missions, awards and settings buttons) and the
/// footer, and answers the back key. The caller hides the node once its children are built.
template <class View>
View& AddMenuView(engine::Node& viewRoot, std::string name, int depth) {
    engine::Node& root = AddNode(viewRoot, std::move(name));
    root.AddComponent<engine::ui::Panel>().setDepth(depth);
    auto& view = root.AddComponent<View>();
    view.header = true;
    view.footer = true;
    view.headerButtonOption = {.dailyMission = true, .awards = true, .setting = true};
    view.useBackKey = true;
    return view;
}

}  // namespace content::ui_parts
