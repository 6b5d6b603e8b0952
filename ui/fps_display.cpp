#include "ui/fps_display.hpp"

#include <algorithm>

#include "engine/core/format.hpp"
#include "engine/core/time.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/ui_system.hpp"
#include "game/game_manager.hpp"

namespace {

constexpr float kSmoothing = 0.1f;     // share of the new frame time per frame
constexpr int kTextHeightPercent = 2;  // of the screen height

}  // namespace

void FPSDisplay::Start() {
    // The game layer cannot name this component, so the display checks for its manager here:
    // Start runs before the first Update, whichever of the two was added first.
    if (GetComponent<GameManager>() != nullptr)
        setEnabled(false);
}

void FPSDisplay::Update() {
    deltaTime += (engine::Time::unscaledDeltaTime() - deltaTime) * kSmoothing;
}

std::string FPSDisplay::Text() const {
    const int rankTarget =
        GameManager::HasInstance() ? GameManager::instance()->expectedUserRankNextRace : 0;
    const double fps = deltaTime > 0.0f ? 1.0 / deltaTime : 0.0;
    return engine::Format("{0:F1} ms ({1:F0} fps  [RANK_TARGET:{2}])", deltaTime * 1000.0f, fps,
                          rankTarget);
}

void FPSDisplay::LateUpdate() {
    if (!label_)
        label_ = GetComponent<engine::ui::Label>();
    if (!label_)
        return;
    if (const engine::ui::UiSystem* ui = engine::ui::UiSystem::Find()) {
        const int pixels = static_cast<int>(ui->screenSize().y) * kTextHeightPercent / 100;
        label_->setFontSize(std::max(1, static_cast<int>(pixels / ui->pixelScale())));
    }
    label_->setText(Text());
}
