/*
 * Fills the attendance reward cells, pays today's reward and runs the entrance and collect
 * animations. Show hands each cell its table entry through Init, and the cell whose day is today
 * calls GrantToday while it is being set up. The collect button therefore pays nothing: it only
 * plays the effects, refreshes the header and closes the popup. The popup's counted_ flag links
 * the two paths, telling OnDisable whether the header was already brought up to date.
 */
#include "daily/daily_reward_popup.hpp"

#include "engine/core/format.hpp"
#include "engine/core/node.hpp"
#include "engine/core/sequence.hpp"
#include "engine/store/key_value_store.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/sprite.hpp"
#include "engine/ui/tween.hpp"
#include "game/game_event_hooks.hpp"
#include "game/game_manager.hpp"
#include "game/save_transaction.hpp"
#include "game/saved_state.hpp"
#include "game/static_game_data.hpp"
#include "ui/currency_effect_manager.hpp"
#include "ui/tween_restart.hpp"
#include "ui/ui_manager.hpp"

namespace {

constexpr int kBigJewelDay = 7;
constexpr float kEntranceDelay = 0.5f;  // seconds before the first day comes in
constexpr float kEntranceStep = 0.1f;   // seconds between the days
constexpr float kCountDelay = 0.3f;     // from the burst to the header's count-up
constexpr float kCloseDelay = 0.9f;     // from the count-up to the close

void RestartTweenOn(engine::Node& node) {
    if (auto* tween = node.GetComponent<engine::ui::Tweener>())
        RestartForward(*tween);
}

bool OwnsCarNamed(const User& user, std::string_view name) {
    for (const auto& car : user.userCarList) {
        if (car->name == name)
            return true;
    }
    return false;
}

}  // namespace

void DailyRewardObject::Init(std::shared_ptr<DailyReward> reward, int today) {
    dailyReward = std::move(reward);
    // A car name takes precedence: if a reward also holds a currency, only the car is shown here
    // and only the car is granted in GrantToday.
    const bool carReward = dailyReward && !dailyReward->carName.empty();
    if (!dailyReward || (!carReward && !dailyReward->currency)) {
        node().SetActive(false);
        return;
    }
    node().SetActive(true);
    const DailyReward& day = *dailyReward;
    if (!carReward) {
        if (currencyIconSprite) {
            // Day 7 uses a fixed icon whatever its currency type; the other days take the icon
            // from the type.
            currencyIconSprite->setSpriteName(
                day.day == kBigJewelDay
                    ? std::string("icon_juwelgroup_Big")
                    : std::string(Currency::GetCurrencyIconSpriteName(day.currency->type)));
            currencyIconSprite->MakePixelPerfect();
        }
        if (amountLabel)
            amountLabel->setText(engine::FormatNumber(day.currency->amount, 0));
    } else if (carSprite) {
        carSprite->setSpriteName(engine::Format("img_{0}", day.carName));
    }
    SetActive(currencyIconSprite ? &currencyIconSprite->node() : nullptr, !carReward);
    SetActive(amountLabel ? &amountLabel->node() : nullptr, !carReward);
    SetActive(carSprite ? &carSprite->node() : nullptr, carReward);
    // Exactly one of the three marks applies. With today = 3, day 2 is passed, day 3 is current
    // and day 4 is still to come.
    SetActive(prevDay.get(), day.day < today);
    SetActive(currentDay.get(), day.day == today);
    SetActive(nextDay.get(), day.day > today);
    if (getButton)
        getButton->SetActive(day.day == today);
    if (getEffect)
        getEffect->SetActive(false);
    if (day.day == today)
        DailyRewardPopup::GrantToday(day, today);
}

void DailyRewardObject::OnClickReceive() {
    if (!getButton || !getButton->activeInHierarchy())
        return;
    // Hiding the button before the sequence starts makes a second press fail the check above, so
    // the sequence runs once per Init.
    getButton->SetActive(false);
    StartSequence(CollectAndClose());
}

engine::Sequence DailyRewardObject::CollectAndClose() {
    if (getEffect) {
        getEffect->SetActive(true);
        RestartTweenOn(*getEffect);
    }
    // A car reward skips this block and closes after 0.9 s, leaving counted_ false; a currency
    // reward takes 0.3 + 0.9 = 1.2 s.
    if (dailyReward->carName.empty() && dailyReward->currency) {
        UIManager& ui = *UIManager::instance();
        if (CurrencyEffectManager* effects = ui.currencyEffectManager.get()) {
            const engine::Vector3 from =
                currencyIconSprite ? currencyIconSprite->node().position() : node().position();
            effects->ShowCurrencyEffect(from, *dailyReward->currency);
        }
        GameEvents::PlaySound("se_get_reward");
        co_await engine::Wait(kCountDelay);
        ui.UpdateCurrency(true);
        // The current popup is looked up after the wait, and the cast leaves a popup of another
        // type, or none, unmarked.
        if (auto* popup = dynamic_cast<DailyRewardPopup*>(ui.currentPopup.get()))
            popup->MarkCounted();
    }
    co_await engine::Wait(kCloseDelay);
    if (PopupBase* popup = UIManager::instance()->currentPopup.get())
        popup->OnClickClose();
}

bool DailyRewardPopup::GrantToday(const DailyReward& reward, int today) {
    engine::KeyValueStore& store = SavedStore();
    // The count only grows, so a day below the paid one means a fresh profile (a data reset).
    if (today <= 0 || today == store.GetInt(kPaidDayKey, 0))
        return false;
    GameManager& game = *GameManager::instance();
    // Stays alive until the function returns, so the paid day and the gift are written within one
    // transaction.
    SaveTransaction transaction;
    store.SetInt(kPaidDayKey, today);
    if (reward.carName.empty()) {
        if (reward.currency)
            game.IncreaseCurrencySilence(*reward.currency);
        return true;
    }
    // A car the player already has is not added or selected again, yet the day stays marked as
    // paid and the result is true.
    if (OwnsCarNamed(*game.user, reward.carName))
        return true;
    for (const auto& car : StaticGameData::carDataList()) {
        if (car->name != reward.carName)
            continue;
        // The choice is part of the gift: saved with it, not left to the next save.
        game.AddAndSelectUserCar(*car);
        break;
    }
    return true;
}

// Finds the entry by its day field, not its position, and needs no open popup. The paid-day check
// in GrantToday still applies.
bool DailyRewardPopup::GrantDay(int today) {
    for (const auto& reward : StaticGameData::dailyRewards()) {
        if (reward && reward->day == today)
            return GrantToday(*reward, today);
    }
    return false;
}

void DailyRewardPopup::Show() {
    // Left true from an earlier collect, this would make OnDisable skip its refresh.
    counted_ = false;
    PopupBase::Show();
    const int today = GameManager::instance()->user->attendanceCount;
    const auto& rewards = StaticGameData::dailyRewards();
    for (std::size_t i = 0; i < dailyRewardObjects.size(); ++i) {
        DailyRewardObject* day = dailyRewardObjects[i].get();
        if (!day)
            continue;
        // Cells pair with rewards by index. Cells beyond the end of the table get null and hide
        // themselves.
        day->Init(i < rewards.size() ? rewards[i] : nullptr, today);
        if (auto* tween = day->node().GetComponent<engine::ui::Tweener>())
            tween->ResetToBeginning();
    }
    GameEvents::LogEvent(engine::Format("daily_reward_{0}", today));
    // Ends an entrance still running from an earlier Show, so two never drive the same tweens.
    StopSequence(entranceSequence_);
    entranceSequence_ = StartSequence(PlayEntrance());
}

engine::Sequence DailyRewardPopup::PlayEntrance() {
    co_await engine::Wait(kEntranceDelay);
    for (const auto& day : dailyRewardObjects) {
        // Hidden or missing cells use up their step too, so each cell's start depends only on its
        // index: the first at about 0.6 s, the seventh at about 1.2 s.
        co_await engine::Wait(kEntranceStep);
        if (day && day->node().activeSelf()) {
            if (auto* tween = day->node().GetComponent<engine::ui::Tweener>())
                tween->PlayForward();
        }
    }
}

void DailyRewardPopup::OnDisable() {
    if (!counted_ && UIManager::HasInstance())
        UIManager::instance()->UpdateCurrency(false);
}
