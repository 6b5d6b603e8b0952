#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/object.hpp"
#include "engine/core/runtime.hpp"
#include "engine/render/batch2d.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/events.hpp"

namespace engine::ui {

class Atlas;
class Font;
class LayoutElement;
class Root;

/// What the last draw produced.
struct DrawStats {
    int drawCalls = 0;  ///< batches handed to the renderer
    int widgets = 0;    ///< widgets that produced geometry
    int vertices = 0;
};

/// The interface module: keeps the roots, lays out anchors and grids, dispatches pointer
/// events, and at the end of each frame fills the 2D batch the renderer draws over the 3D
/// frame (clearing it first). Also holds the atlas and fonts that widgets use when they name
/// none. A Runtime service, installed with InstallUi; it runs as a system after the cameras
/// and before rendering. The screen size follows the renderer's (engine::Screen) unless set.
class UiSystem final : public System {
  public:
    static constexpr int kSystemOrder = 250;

    explicit UiSystem(Runtime& runtime);
    ~UiSystem() override;

    /// The service of the current runtime, or null when the interface is not installed.
    [[nodiscard]] static UiSystem* Find();
    [[nodiscard]] static UiSystem* Find(const Runtime& runtime);

    void SetDefaultAtlas(std::shared_ptr<Atlas> atlas);
    [[nodiscard]] const std::shared_ptr<Atlas>& defaultAtlas() const { return atlas_; }
    void SetFonts(std::shared_ptr<Font> regular, std::shared_ptr<Font> bold);
    [[nodiscard]] const std::shared_ptr<Font>& regularFont() const { return regular_; }
    [[nodiscard]] const std::shared_ptr<Font>& boldFont() const { return bold_; }

    /// Fixes the screen size in pixels (every root scales to it) instead of following the
    /// renderer's.
    void SetScreenSize(Vector2 pixels);
    [[nodiscard]] Vector2 screenSize() const { return screenSize_; }
    /// Screen pixels per UI unit of the first root (1 without a root); text is rasterised at it.
    [[nodiscard]] float pixelScale() const;

    /// Queues a pointer report; queued reports are dispatched at the start of the next frame,
    /// after the frame's touches and mouse from engine Input (when it is installed).
    void QueuePointer(const PointerEvent& event) { queued_.push_back(event); }
    /// Dispatches a pointer report now.
    void Dispatch(const PointerEvent& event);
    /// The node of the top-most interface collider under a screen point, or null: the 2D ray
    /// cast that filters touches landing on the interface.
    [[nodiscard]] Node* Raycast(Vector2 screenPoint);
    [[nodiscard]] EventSystem& events() { return events_; }

    /// Positions anchored widgets and re-packs grids that asked for it, under every root.
    void Layout();
    /// Lays out and fills the batch now (EndFrame does this every frame).
    void Draw();
    /// EndFrame fills the batch; off for a run that shows no picture, where it only lays out
    /// (positions stay right for hit tests and for whatever reads them).
    bool drawEachFrame = true;
    [[nodiscard]] const DrawStats& stats() const { return stats_; }
    /// The batch filled: the renderer's when one is installed, else one of its own.
    [[nodiscard]] Batch2D& batch();

    void Register(Root& root);
    void Unregister(Root& root);
    /// Components that take part in the layout pass (see LayoutElement).
    void RegisterLayout(Component& component);
    void UnregisterLayout(Component& component);
    [[nodiscard]] std::vector<Root*> roots() const;

    void BeginFrame() override;
    void EndFrame() override;

  private:
    /// A registered layout element as the pass needs it, worked out when the order is rebuilt.
    /// The pointers stay valid while the hierarchy revision does: a destroy changes it.
    struct LayoutEntry {
        Component* component;
        LayoutElement* element;
        const Root* root;  // the nearest root above it; null outside every root
        int depth;         // ancestors: parents are laid out before their children
    };

    void FollowScreen();
    /// Rebuilds layoutOrder_ when an element or root came or went or the hierarchy changed.
    void RefreshLayoutOrder();
    /// This frame's touches, or the primary mouse button when there are none, as reports.
    void ReadInput();

    Runtime& runtime_;
    Batch2D ownBatch_;
    std::shared_ptr<Atlas> atlas_;
    std::shared_ptr<Font> regular_;
    std::shared_ptr<Font> bold_;
    Vector2 screenSize_{1280.0f, 720.0f};
    bool fixedScreenSize_ = false;
    std::vector<Ref<Root>> roots_;
    std::vector<Ref<Component>> layouts_;   // in the order they joined
    std::vector<LayoutEntry> layoutOrder_;  // by depth, in joining order within a depth
    std::uint64_t layoutRevision_ = 0;      // Node::hierarchyRevision() it was built at
    bool layoutOrderStale_ = true;
    std::vector<PointerEvent> queued_;
    Vector2 lastMouse_{-1.0f};
    EventSystem events_;
    DrawStats stats_;
};

/// Adds the interface to a runtime: the UiSystem service and its frame hooks. It draws into the
/// renderer's interface batch, whether the renderer is installed before or after.
UiSystem& InstallUi(Runtime& runtime);

}  // namespace engine::ui
