#pragma once

#include <functional>
#include <string>

#include "engine/core/node.hpp"
#include "engine/math/math.hpp"

namespace engine::ui {
class TweenScale;
}

/// Pieces the daily popups share: a popup node over a dimmed screen, a window with a title, text
/// buttons, and the tweens that bring them in. Sizes in UI units of the 1280 x 720 design.
namespace content::daily_parts {

/// Draw depths of the popups' own panels (popups draw at 100-599, below the flying icons).
inline constexpr int kDailyPopupDepth = 120;
inline constexpr int kRouletteDepth = 160;

/// A hidden-later popup node under "PopupRoot": its own panel and a dim that takes every touch
/// that misses the popup's buttons.
engine::Node& AddPopupNode(engine::Node& popupRoot, const std::string& name);
/// The popup's window ("Window") with a title strip.
engine::Node& AddWindow(engine::Node& popup, const std::string& title, engine::Vector2 size);
/// A round close button ("CloseButton").
engine::Node& AddCloseButton(engine::Node& window, engine::Vector2 position,
                             std::function<void()> onClick);
/// A sliced button with a centred bold label ("Label"); no action when `onClick` is empty.
engine::Node& AddTextButton(engine::Node& parent, const std::string& name, const char* sprite,
                            const std::string& text, engine::Vector2 size, engine::Vector2 position,
                            std::function<void()> onClick);
/// A text button with an icon ("Icon", `iconSize` units square) at its left end and the label
/// in the room right of it, so a long text shrinks instead of running under the icon.
engine::Node& AddIconTextButton(engine::Node& parent, const std::string& name, const char* sprite,
                                const char* icon, float iconSize, const std::string& text,
                                engine::Vector2 size, engine::Vector2 position,
                                std::function<void()> onClick);
/// A gentle pulse on a button that asks to be pressed.
void AddPulse(engine::Node& node);
/// A scale-in tween from `fromScale`, left for the popup to play.
engine::ui::TweenScale& AddEntrance(engine::Node& node, float fromScale);

}  // namespace content::daily_parts
