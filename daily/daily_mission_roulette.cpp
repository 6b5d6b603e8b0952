#include "daily/daily_mission_roulette.hpp"

#include <cmath>

#include "engine/core/format.hpp"
#include "engine/core/node.hpp"
#include "engine/core/sequence.hpp"
#include "engine/ui/center_on_child.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/spring_panel.hpp"
#include "engine/ui/sprite.hpp"
#include "engine/ui/tween.hpp"
#include "game/game_event_hooks.hpp"
#include "game/game_manager.hpp"
#include "game/static_game_data.hpp"
#include "ui/currency_effect_manager.hpp"
#include "ui/tween_restart.hpp"
#include "ui/ui_manager.hpp"

namespace {

constexpr float kOpenDelay = 0.2f;    // seconds before the strip starts rolling
constexpr float kSettleDelay = 0.5f;  // seconds the strip rests before the win is read
constexpr float kUnselectedScale = 0.8f;
constexpr int kStartFocus = 50;  // the middle of the 100-slot strip
// Copies of the strip's last slots before its first and of its first slots after its last:
// the list view never scrolls past its ends, so without them the slots at the ends could not
// come to the centre (they would never win, and their neighbours would win twice as often),
// and the turn from the last slot to the first would race back across the whole strip.
constexpr int kWrapSlots = 3;

engine::ui::Color ToColor(const engine::Vector4& colour) {
    return {colour.x, colour.y, colour.z, colour.w};
}

}  // namespace

void RouletteRewardObject::Initialize() {
    if (initialized)
        return;
    initialized = true;
    bgSprite = node().GetComponent<engine::ui::Sprite>();
    if (engine::Node* icon = node().Find("IconSprite"))
        iconSprite = icon->GetComponent<engine::ui::Sprite>();
    if (engine::Node* amount = node().Find("AmountLabel"))
        amountLabel = amount->GetComponent<engine::ui::Label>();
    effectSprite = node().Find("Effect");
}

void RouletteRewardObject::SetReward(std::shared_ptr<Currency> slotReward) {
    Initialize();
    reward = std::move(slotReward);
    if (iconSprite)
        iconSprite->setSpriteName(std::string(Currency::GetCurrencyIconSpriteName(reward->type)));
    if (amountLabel)
        amountLabel->setText(engine::FormatNumber(reward->amount, 0));
    if (effectSprite)
        effectSprite->SetActive(false);
    SetState(false);
}

void RouletteRewardObject::SetState(bool selected) {
    if (bgSprite)
        bgSprite->setColor(ToColor(selected ? StaticGameData::customColor_Yellow
                                            : StaticGameData::customColor_Gray));
    node().setLocalScale(engine::Vector3(selected ? 1.0f : kUnselectedScale));
}

void RouletteRewardObject::FinalSelected() {
    if (effectSprite)
        effectSprite->SetActive(true);
    if (auto* tween = node().GetComponent<engine::ui::Tweener>())
        RestartForward(*tween);
}

void DailyMissionRoulette::Initialize() {
    if (initialized)
        return;
    for (const auto& rate : StaticGameData::allClearDailyMissionRewardRates()) {
        // A weight of 2.5 fills 3 slots; none for a weight of 0 or less.
        const int copies = rate->rate > 0.0f ? static_cast<int>(std::ceil(rate->rate)) : 0;
        for (int copy = 0; copy < copies; ++copy)
            rewards.push_back(rate->reward);
    }
    StaticGameData::Shuffle(rewards);
    listView.OnGetItemCount = [this] { return rewards.empty() ? 0 : SlotCount() + 2 * kWrapSlots; };
    listView.OnUpdateItem = [this](int index, engine::Node& slot) {
        auto* object = slot.GetComponent<RouletteRewardObject>();
        if (!object)
            object = &slot.AddComponent<RouletteRewardObject>();
        const int wrapped = (index - kWrapSlots + SlotCount()) % SlotCount();
        object->SetReward(rewards[static_cast<std::size_t>(wrapped)]);
    };
    listView.Init();
    Focus(kStartFocus);
    initialized = true;
}

void DailyMissionRoulette::Focus(int slot) {
    listView.SetFocus(slot + kWrapSlots, false);
}

void DailyMissionRoulette::Shift(engine::Vector3 from, int listIndex) {
    engine::Node* strip = listView.m_ScrollViewNode.get();
    if (!strip)
        return;
    listView.SetFocus(listIndex, false);
    if (auto* spring = strip->GetComponent<engine::ui::SpringPanel>())
        engine::ui::MovePanel(*strip, spring->target - from);
}

void DailyMissionRoulette::SnapToStart() {
    if (engine::Node* strip = listView.m_ScrollViewNode.get())
        Shift(strip->localPosition(), kWrapSlots);
}

void DailyMissionRoulette::TurnOver() {
    engine::Node* strip = listView.m_ScrollViewNode.get();
    auto* spring = strip ? strip->GetComponent<engine::ui::SpringPanel>() : nullptr;
    if (!spring)
        return;
    // From the last slot to the copy of it before the first: the same picture, one turn back;
    // the spring keeps its way to go.
    Shift(spring->target, kWrapSlots - 1);
}

bool DailyMissionRoulette::ShowRoulette(std::function<void()> onCloseAction) {
    const User& user = *GameManager::instance()->user;
    const bool earned =
        user.allClearMission->progressCount >= StaticGameData::allClearMission()->require;
    if (spinning_ || !earned || user.allClearMission->rewardReceived)
        return false;
    Initialize();
    if (stopButton)
        stopButton->SetActive(false);
    if (closeButton)
        closeButton->SetActive(false);
    onClose = std::move(onCloseAction);
    node().SetActive(true);
    spinning_ = true;
    StartSequence(Spin());
    return true;
}

engine::Sequence DailyMissionRoulette::Spin() {
    co_await engine::Wait(kOpenDelay);
    if (stopButton)
        stopButton->SetActive(true);
    // Every spin starts from slot 0, at rest.
    SnapToStart();
    int slot = 0;
    float delay = kRollStep;
    const auto step = [this, &slot] {
        Focus(slot);
        slot = (slot + 1) % SlotCount();
        if (slot == 0)
            TurnOver();
        GameEvents::PlaySound("se_mission_slot");
    };
    while (stopButton && stopButton->activeSelf()) {
        step();
        co_await engine::Wait(delay);
    }
    while (true) {
        delay += kSlowStepAdd;
        step();
        co_await engine::Wait(delay);
        if (delay > kSlowStepLast)
            break;
    }
    if (centerOnChild)
        centerOnChild->Recenter();
    co_await engine::NextFrame();
    co_await engine::Wait(kSettleDelay);
    // The win is the slot the strip came to rest on, not the last slot focused (that one only
    // stands in when nothing centres the strip).
    engine::Node* centred = centerOnChild ? centerOnChild->centeredObject() : nullptr;
    if (!centred)
        centred = listView.GetItem((slot + SlotCount() - 1) % SlotCount() + kWrapSlots);
    if (auto* winner = centred ? centred->GetComponent<RouletteRewardObject>() : nullptr)
        Pay(*winner);
    spinning_ = false;
    if (closeButton)
        closeButton->SetActive(true);
}

void DailyMissionRoulette::Pay(RouletteRewardObject& winner) {
    winner.SetState(true);
    winner.FinalSelected();
    const Currency& reward = *winner.reward;
    UIManager::instance()->ShowCurrencyNotifiy(reward);
    GameManager::instance()->ReceiveAllClearReward(reward);
    lastReward_ = winner.reward;
    if (CurrencyEffectManager* effects = UIManager::instance()->currencyEffectManager.get())
        effects->ShowCurrencyEffect(node().position(), reward);
}

void DailyMissionRoulette::OnClickStop() {
    if (stopButton)
        stopButton->SetActive(false);
}

void DailyMissionRoulette::OnClickClose() {
    if (onClose)
        onClose();
    node().SetActive(false);
}

void DailyMissionRoulette::OnDisable() {
    // The spin ends with the panel (or the popup around it); nothing was paid.
    spinning_ = false;
}
