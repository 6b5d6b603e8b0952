#pragma once

#include "engine/core/component.hpp"
#include "engine/core/object.hpp"

namespace engine {
class Node;
namespace ui {
class Label;
class Sprite;
}  // namespace ui
}  // namespace engine

/// The full-screen "video" of the desktop's ads. While a rewarded ad or the offer wall's video
/// plays, a screen above the whole interface shows a moving picture and the seconds left, and
/// for a rewarded ad a close button (closing before the end earns nothing). Built on its own
/// interface root, drawn after the scene's, when a video starts; removed when it ends. Does
/// nothing without the interface or the local ad services. Lives on the SdkManager's node.
class AdVideoView final : public engine::Component {
  public:
    void Update() override;

  private:
    void Build(bool closable);

    engine::Ref<engine::Node> overlay_;
    engine::Ref<engine::ui::Label> countdown_;
    engine::Ref<engine::ui::Sprite> picture_;
    bool closable_ = false;
};
