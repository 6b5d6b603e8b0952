#include "content/scenes/save_notice_layout.hpp"

#include "content/scenes/ui_parts.hpp"
#include "engine/core/component.hpp"
#include "engine/core/time.hpp"
#include "engine/ui/panel.hpp"
#include "game/damaged_saves.hpp"

namespace content {
namespace {

using engine::Vector2;
using engine::ui::Anchor;
using namespace ui_parts;

// Above the popups and toasts, below the touch cover that blocks everything while an ad runs.
constexpr int kNoticeDepth = 900;
constexpr float kShowSeconds = 12.0f;
constexpr Vector2 kCardSize{820.0f, 200.0f};
const engine::ui::Color kTitleColor = engine::ui::Color::Rgb8(255, 208, 81);

/// Shows the pending save notice once when its scene starts.
class SaveNotice final : public engine::Component {
  public:
    engine::Node* card = nullptr;
    engine::ui::Label* message = nullptr;

    void Start() override {
        DamagedSaves& saves = DamagedSaves::Current();
        if (!saves.noticePending())
            return;
        message->setText(saves.TakeNotice());
        card->SetActive(true);
        shownFor_ = 0.0f;
    }
    void Update() override {
        if (!card->activeSelf())
            return;
        // Unscaled: a paused race does not keep the notice up for ever.
        shownFor_ += engine::Time::unscaledDeltaTime();
        if (shownFor_ >= kShowSeconds)
            Close();
    }
    void Close() { card->SetActive(false); }

  private:
    float shownFor_ = 0.0f;
};

}  // namespace

void BuildSaveNotice(engine::Node& uiRoot) {
    engine::Node& node = AddNode(uiRoot, "SaveNotice");
    AnchorTo(node, Anchor::Side::Top, {0.0f, -210.0f});
    node.AddComponent<engine::ui::Panel>().setDepth(kNoticeDepth);
    auto& notice = node.AddComponent<SaveNotice>();

    auto& back = AddSprite(node, "Card", "panel_card_dark", kCardSize, 0, {}, true);
    engine::Node& card = back.node();
    AddSprite(card, "Icon", "icon_lock", {56.0f, 56.0f}, 1, {-360.0f, 52.0f});
    AddLabel(card, "TitleLabel", "Saved game", {600.0f, 44.0f}, 2,
             {30, true, kTitleColor, engine::ui::TextAlignment::Left, engine::ui::Pivot::Left},
             {-316.0f, 54.0f});
    auto& message = AddLabel(
        card, "MessageLabel", "", {740.0f, 120.0f}, 2,
        {20, false, engine::ui::kWhite, engine::ui::TextAlignment::Left, engine::ui::Pivot::Left},
        {-370.0f, -24.0f});
    message.setOverflow(engine::ui::Overflow::ShrinkContent);
    message.setMultiLine(true);
    // Only the close button takes touches: the screens below stay usable around the card.
    auto& close = AddSprite(card, "CloseButton", "icon_close", {40.0f, 40.0f}, 3, {378.0f, 68.0f});
    MakeButton(close.node(), {64.0f, 64.0f}, [&notice] { notice.Close(); });

    notice.card = &card;
    notice.message = &message;
    card.SetActive(false);
}

}  // namespace content
