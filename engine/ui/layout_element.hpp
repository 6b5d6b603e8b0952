#pragma once

namespace engine::ui {

class Root;

/// A component that places or sizes nodes (anchors, grids). The interface system calls every
/// active one under a root, parents before children, at the start of each frame and again just
/// before drawing, so layout follows screen size changes and content changes made this frame.
class LayoutElement {
  public:
    virtual ~LayoutElement() = default;
    virtual void ApplyLayout(const Root& root) = 0;
};

}  // namespace engine::ui
