#pragma once

namespace engine {
class Component;
}

namespace engine::ui {

class Root;

/// A component that places or sizes nodes (anchors, grids). The interface system calls every
/// active one under a root, parents before children, at the start of each frame and again just
/// before drawing, so layout follows screen size changes and content changes made this frame.
/// Implementations call Enlist in OnEnable and Delist in OnDisable.
class LayoutElement {
  public:
    virtual ~LayoutElement() = default;
    virtual void ApplyLayout(const Root& root) = 0;

  protected:
    /// Joins (or leaves) the interface system's layout pass.
    void Enlist(Component& self);
    void Delist(Component& self);
};

}  // namespace engine::ui
