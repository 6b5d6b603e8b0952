/*
 * Measures the frame rate over short windows of real time and shows it on a small tab.
 * InstallFrameRateCounter builds a root that survives scene loads, with the label below it and the
 * component on the root itself, because KeepOnTop looks for the root on its own node. Each Update
 * first restores the drawing order, then counts the frame.
 */
#include "app/frame_rate_counter.hpp"

#include <cmath>

#include "content/scenes/ui_parts.hpp"
#include "engine/core/runtime.hpp"
#include "engine/core/time.hpp"
#include "engine/ui/panel.hpp"
#include "engine/ui/root.hpp"
#include "engine/ui/ui_system.hpp"

namespace apex {
namespace {

// Above every screen, popup and the scene fade (2000): the figure stays readable throughout.
constexpr int kCounterOrder = 2100;
constexpr engine::Vector2 kTabSize{92.0f, 26.0f};

}  // namespace

std::string FrameRateCounter::Text() const {
    return framesPerSecond_ > 0 ? std::to_string(framesPerSecond_) + " fps" : "-- fps";
}

void FrameRateCounter::Update() {
    KeepOnTop();
    ++frames_;
    // Unscaled time keeps the figure true when the game slows or pauses its own clock.
    elapsed_ += engine::Time::unscaledDeltaTime();
    if (elapsed_ < kWindowSeconds)
        return;
    // 31 frames in 0.51 seconds give 60.8, shown as 61. A single frame of three seconds rounds to
    // 0, which Text shows as "-- fps".
    framesPerSecond_ = static_cast<int>(std::lround(static_cast<float>(frames_) / elapsed_));
    frames_ = 0;
    elapsed_ = 0.0f;
    if (!label_)
        label_ = node().GetComponentInChildren<engine::ui::Label>();
    if (label_)
        label_->setText(Text());
}

void FrameRateCounter::KeepOnTop() {
    // Interface roots draw in the order they were switched on; each scene load brings new ones.
    const engine::ui::UiSystem* ui = engine::ui::UiSystem::Find(runtime());
    auto* root = GetComponent<engine::ui::Root>();
    if (!ui || !root || ui->roots().empty() || ui->roots().back() == root)
        return;
    // Switching the root off and on moves it to the end of the order. The test above skips this
    // while it is already last, so it happens only after another root has come in.
    root->setEnabled(false);
    root->setEnabled(true);
}

FrameRateCounter& InstallFrameRateCounter() {
    namespace parts = content::ui_parts;
    engine::Node& root = engine::Node::Create("FrameRateCounter");
    engine::DontDestroyOnLoad(root);
    root.AddComponent<engine::ui::Root>();
    engine::Node& tab = parts::AddNode(root, "Tab");
    auto& panel = tab.AddComponent<engine::ui::Panel>();
    panel.setDepth(kCounterOrder);
    panel.setSortingOrder(kCounterOrder);
    // Half the tab's size plus a small margin: 92 by 26 gives an offset of 50 and 16 from the
    // corner.
    parts::AnchorTo(tab, engine::ui::Anchor::Side::BottomLeft,
                    {kTabSize.x * 0.5f + 4.0f, kTabSize.y * 0.5f + 3.0f});
    parts::AddSprite(tab, "Back", "panel_dark", kTabSize, 0, {}, true);
    parts::AddLabel(tab, "Label", "-- fps", kTabSize, 1,
                    {.fontSize = 18, .color = engine::ui::Color::Rgb8(140, 255, 120)});
    return root.AddComponent<FrameRateCounter>();
}

}  // namespace apex
