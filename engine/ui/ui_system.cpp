/*
 * Runs the interface through a frame: it lays out, turns touches, mouse and queued reports into
 * pointer events, and later lays out again and fills the 2D batch. Roots and layout elements
 * register themselves here and are held as Ref, so entries whose object is gone are skipped or
 * erased. Hit tests and drawing both collect a new UiScene per root, in registration order for
 * drawing and in reverse for hits. Layout comes before either within a frame, since both depend on
 * the positions it sets.
 */
#include "engine/ui/ui_system.hpp"

#include <algorithm>

#include "engine/core/node.hpp"
#include "engine/input/input.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/screen.hpp"
#include "engine/ui/atlas.hpp"
#include "engine/ui/font.hpp"
#include "engine/ui/layout_element.hpp"
#include "engine/ui/root.hpp"
#include "engine/ui/ui_draw.hpp"
#include "engine/ui/ui_scene.hpp"

namespace engine::ui {
namespace {

PointerPhase PhaseOf(TouchPhase phase) {
    switch (phase) {
        case TouchPhase::Began:
            return PointerPhase::Began;
        case TouchPhase::Moved:
            return PointerPhase::Moved;
        case TouchPhase::Stationary:
            return PointerPhase::Stationary;
        case TouchPhase::Ended:
            return PointerPhase::Ended;
        case TouchPhase::Canceled:
            return PointerPhase::Canceled;
    }
    // Reached only by a value outside the enumerators; it ends the pointer as a cancel rather than
    // a release.
    return PointerPhase::Canceled;
}

// How many ancestors a node has: parents are laid out before their children.
int Depth(const Node& node) {
    int depth = 0;
    for (const Node* n = node.parent(); n; n = n->parent())
        ++depth;
    return depth;
}

}  // namespace

namespace {

// The last answer of Find, for the runtime it was found in: every label asks each frame, and a
// service lookup compares type names. A system clears it when it goes with its runtime.
struct FoundSystem {
    const Runtime* runtime = nullptr;
    UiSystem* system = nullptr;
};
FoundSystem found;

}  // namespace

UiSystem::UiSystem(Runtime& runtime) : runtime_(runtime) {}

UiSystem::~UiSystem() {
    // Without this the cache would keep pointing at a destroyed system. A cached answer that
    // belongs to another runtime's system is left alone.
    if (found.system == this)
        found = {};
}

void LayoutElement::Enlist(Component& self) {
    if (UiSystem* ui = UiSystem::Find(self.runtime()))
        ui->RegisterLayout(self);
}

void LayoutElement::Delist(Component& self) {
    if (UiSystem* ui = UiSystem::Find(self.runtime()))
        ui->UnregisterLayout(self);
}

UiSystem* UiSystem::Find() {
    return Runtime::exists() ? Find(Runtime::current()) : nullptr;
}

UiSystem* UiSystem::Find(const Runtime& owner) {
    const Runtime* runtime = &owner;
    // A miss is not kept as an answer: while found.system is null the lookup is repeated, so a
    // system installed after the first call is still found.
    if (found.runtime != runtime || !found.system)
        found = {runtime, runtime->service<UiSystem>()};
    return found.system;
}

void UiSystem::SetDefaultAtlas(std::shared_ptr<Atlas> atlas) {
    atlas_ = std::move(atlas);
}

void UiSystem::SetFonts(std::shared_ptr<Font> regular, std::shared_ptr<Font> bold) {
    regular_ = std::move(regular);
    // Reads regular_ after it was assigned above, so a missing bold font falls back to the new
    // regular one.
    bold_ = bold ? std::move(bold) : regular_;
}

Batch2D& UiSystem::batch() {
    // Asked on each call instead of stored, so a renderer installed later is picked up.
    Renderer* renderer = Renderer::Of(runtime_);
    return renderer ? renderer->batch2D() : ownBatch_;
}

void UiSystem::FollowScreen() {
    if (!fixedScreenSize_) {
        screenSize_ =
            Vector2(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
    }
}

void UiSystem::SetScreenSize(Vector2 pixels) {
    fixedScreenSize_ = true;
    // At least one pixel each way, so (0, 600) becomes (1, 600). Only enabled roots are told now;
    // one enabled later gets the size in Register or Layout.
    screenSize_ = glm::max(pixels, Vector2(1.0f));
    for (Root* root : roots())
        root->SetScreenSize(screenSize_);
}

float UiSystem::pixelScale() const {
    // Takes the first root that still exists, enabled or not, unlike roots().
    for (const Ref<Root>& root : roots_) {
        if (root)
            return root->pixelScale();
    }
    return 1.0f;
}

void UiSystem::Register(Root& root) {
    FollowScreen();
    root.SetScreenSize(screenSize_);
    // Registering again keeps the root's earlier place, which decides what draws on top.
    if (std::find(roots_.begin(), roots_.end(), Ref<Root>(root)) == roots_.end())
        roots_.emplace_back(root);
    layoutOrderStale_ = true;
}

void UiSystem::Unregister(Root& root) {
    std::erase_if(roots_, [&](const Ref<Root>& r) { return !r || r.get() == &root; });
    layoutOrderStale_ = true;
}

std::vector<Root*> UiSystem::roots() const {
    std::vector<Root*> live;
    for (const Ref<Root>& root : roots_) {
        if (root && root->isActiveAndEnabled())
            live.push_back(root.get());
    }
    return live;
}

Node* UiSystem::Raycast(Vector2 screenPoint) {
    // Later roots draw on top, so they are asked first.
    const std::vector<Root*> live = roots();
    UiScene scene;
    for (auto it = live.rbegin(); it != live.rend(); ++it) {
        scene.Collect(**it);
        if (Node* hit = scene.HitTest((*it)->ScreenToWorld(screenPoint)))
            return hit;
    }
    return nullptr;
}

void UiSystem::Dispatch(const PointerEvent& event) {
    events_.Process(
        event, [this](Vector2 p) { return Raycast(p); }, pixelScale());
}

void UiSystem::RegisterLayout(Component& component) {
    if (std::find(layouts_.begin(), layouts_.end(), Ref<Component>(component)) == layouts_.end())
        layouts_.emplace_back(component);
    layoutOrderStale_ = true;
}

void UiSystem::UnregisterLayout(Component& component) {
    std::erase_if(layouts_, [&](const Ref<Component>& c) { return !c || c.get() == &component; });
    layoutOrderStale_ = true;
}

void UiSystem::RefreshLayoutOrder() {
    // Depths and nearest roots depend only on the tree and on who is registered, so the sorted
    // list is reused until one of the two changes.
    if (!layoutOrderStale_ && layoutRevision_ == Node::hierarchyRevision())
        return;
    std::erase_if(layouts_, [](const Ref<Component>& c) { return !c; });
    layoutOrder_.clear();
    for (const Ref<Component>& c : layouts_) {
        if (auto* element = dynamic_cast<LayoutElement*>(c.get())) {
            layoutOrder_.push_back(
                {c.get(), element, c->node().GetComponentInParent<Root>(), Depth(c->node())});
        }
    }
    // Stable, so elements of equal depth keep the order in which they joined.
    std::stable_sort(layoutOrder_.begin(), layoutOrder_.end(),
                     [](const LayoutEntry& a, const LayoutEntry& b) { return a.depth < b.depth; });
    layoutRevision_ = Node::hierarchyRevision();
    layoutOrderStale_ = false;
}

void UiSystem::Layout() {
    FollowScreen();
    // Stands in for elements that have no root above them; with no enabled root either, such
    // elements are skipped this pass.
    const Root* firstLive = nullptr;
    for (const Ref<Root>& root : roots_) {
        if (root && root->isActiveAndEnabled()) {
            root->SetScreenSize(screenSize_);
            if (!firstLive)
                firstLive = root.get();
        }
    }
    RefreshLayoutOrder();
    // The elements active now; an element may change the hierarchy or (de)activate others, so
    // the pass keeps to this list and asks for roots afresh once the hierarchy changed.
    std::vector<LayoutEntry> pass;
    pass.reserve(layoutOrder_.size());
    for (const LayoutEntry& entry : layoutOrder_) {
        if (entry.component->isActiveAndEnabled())
            pass.push_back(entry);
    }
    for (const LayoutEntry& entry : pass) {
        const Root* root = layoutRevision_ == Node::hierarchyRevision()
                               ? entry.root
                               : entry.component->node().GetComponentInParent<Root>();
        // A layout element outside every root (a grid of 3D objects) still lays out.
        if (root || firstLive)
            entry.element->ApplyLayout(root ? *root : *firstLive);
    }
}

void UiSystem::Draw() {
    Layout();
    Batch2D& target = batch();
    target.Clear();
    stats_ = {};
    UiScene scene;
    for (Root* root : roots()) {
        scene.Collect(*root);
        DrawUiScene(scene, *root, target, stats_);
    }
    // Counted once after the last root, since all roots share the one batch.
    stats_.drawCalls = static_cast<int>(target.batches().size());
}

void UiSystem::ReadInput() {
    const InputState* input = runtime_.service<InputState>();
    if (!input)
        return;
    if (!input->touches().empty()) {
        for (const Touch& touch : input->touches()) {
            Dispatch({touch.position, PhaseOf(touch.phase), touch.fingerId});
        }
        // Any touch silences the mouse for this frame, so a press is not reported twice where
        // touches also drive the mouse. lastMouse_ keeps its value meanwhile.
        return;
    }
    // The mouse is finger 1, as the touch input counts it.
    const Vector2 mouse = input->mousePosition();
    // Press and release are tested separately, so a click that starts and ends within one frame
    // gives Began and then Ended. A press that also moved gives Began alone, because Moved and
    // Hover are sent only when no press or release was reported in their branch.
    const bool moved = mouse != lastMouse_;
    lastMouse_ = mouse;
    if (input->MouseButtonDown(0))
        Dispatch({mouse, PointerPhase::Began, 1});
    else if (input->MouseButton(0) && moved)
        Dispatch({mouse, PointerPhase::Moved, 1});
    if (input->MouseButtonUp(0))
        Dispatch({mouse, PointerPhase::Ended, 1});
    else if (!input->MouseButton(0) && moved)
        Dispatch({mouse, PointerPhase::Hover, 1});
}

void UiSystem::BeginFrame() {
    // Positions must be current before the hit tests that the events below make.
    Layout();
    ReadInput();
    // The queue is moved out first, so a handler that calls QueuePointer during the loop adds to
    // the next frame's queue and does not invalidate the iteration. The clear that follows gives
    // the moved-from vector a known empty state.
    std::vector<PointerEvent> events = std::move(queued_);
    queued_.clear();
    for (const PointerEvent& event : events)
        Dispatch(event);
}

void UiSystem::EndFrame() {
    if (drawEachFrame)
        Draw();
    else
        Layout();
}

UiSystem& InstallUi(Runtime& runtime) {
    // The service must exist first, as the runtime's system list is given a reference to it.
    UiSystem& ui = runtime.AddService<UiSystem>(runtime);
    runtime.AddSystem(ui, UiSystem::kSystemOrder);
    return ui;
}

}  // namespace engine::ui
