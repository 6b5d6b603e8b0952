/*
 * Runs the tuning screen: choosing a car, its decal and decal level, and raising upgrades by
 * currency or by ad. The triple selectedCar, currentDecalIndex and currentDecalLevel is what is on
 * display, which may be a locked choice; the saved choice lives in GameManager and changes only
 * for unlocked ones. Handlers change this state first and then call the Update methods, which
 * redraw from it. Paid and ad upgrades meet in Upgrade, which refreshes everything that depends on
 * the total level. An opened decal level passes through unlockingLevel_ until FinishLevelUnlock
 * posts its red dot.
 */
#include "lobby/tuning_view.hpp"

#include <string>

#include "engine/core/format.hpp"
#include "engine/core/node.hpp"
#include "engine/core/resources.hpp"
#include "engine/core/runtime.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/sprite.hpp"
#include "engine/ui/tween.hpp"
#include "engine/ui/tweens.hpp"
#include "game/currency.hpp"
#include "game/game_manager.hpp"
#include "game/static_game_data.hpp"
#include "lobby/car_display_name.hpp"
#include "lobby/car_shop_garage.hpp"
#include "lobby/car_shop_item.hpp"
#include "lobby/screen_call.hpp"
#include "lobby/tuning_buttons.hpp"
#include "lobby/tuning_upgrade.hpp"
#include "services/sdk_manager.hpp"
#include "services/sound_manager.hpp"
#include "ui/button_sound.hpp"
#include "ui/footer_ui.hpp"
#include "ui/red_dot_notifier.hpp"
#include "ui/rewarded_ad_request.hpp"
#include "ui/ui_manager.hpp"
#include "vehicle/car_stats_controller.hpp"

namespace {

/// The stat an upgrade sets, at `level`, with its unit: what the bar beside it says.
std::string StatText(CarStatsController& stats, const UpgradeKindData& kind, int level) {
    // The probe must be given the level before its stat is read. The cast drops decimals, so 12.9
    // reads as 12.
    stats.SetLevel(kind.type, level);
    return engine::Format(kind.statText, static_cast<int>(stats.UpgradedStat(kind.type)));
}

}  // namespace

// Null without a car or for an index outside its decals. The pointer belongs to the car, so it
// must not be kept after selectedCar changes.
const CarDecalData* TuningView::currentDecal() const {
    if (!selectedCar || currentDecalIndex < 0 ||
        currentDecalIndex >= static_cast<int>(selectedCar->carDecals.size()))
        return nullptr;
    return selectedCar->carDecals[static_cast<std::size_t>(currentDecalIndex)].get();
}

// Clears the ad flags so that a request left over from an earlier visit cannot block the ad
// buttons or count as watched. Enter is paired with the Leave in Hide.
void TuningView::Show() {
    watchedFullAd = false;
    adPending_ = false;
    ShopGarage::Open().Enter();
    // Created on the first Show and reused afterwards; it exists only to compute the stat texts.
    if (!statsProbe)
        statsProbe = &node().AddChild("StatsProbe").AddComponent<CarStatsController>();
    ViewBase::Show();
    ShowSelectedCar();
}

void TuningView::Hide() {
    FinishLevelUnlock();  // a level that opened just before leaving still gets its dot
    ShopGarage::Open().Leave();
    ViewBase::Hide();
}

// Draws the displayed paint, locked or not, and also makes this car the player's selected one. A
// car without a valid decal is drawn with an empty decal name.
void TuningView::UpdateGarageRenderCar() {
    const CarDecalData* decal = currentDecal();
    if (!selectedCar)
        return;
    ShopGarage::Open().ShowCar(selectedCar->carId(), selectedCar->name,
                               decal ? std::string_view(decal->decalName) : std::string_view(),
                               currentDecalLevel, true);
    GameManager::instance()->SetSelectedUserCar(selectedCar->carId());
    if (carNameLabel)
        carNameLabel->setText(CarDisplayName(selectedCar->name));
}

// Redraws every row, not only the upgraded one, because one purchase can change which other prices
// are affordable and where the ad offer sits. Rows and kinds are matched by index, and the loop
// stops at the shorter list.
void TuningView::UpdateUpgradeButton() {
    GameManager& game = *GameManager::instance();
    const std::vector<bool> offers = AdUpgradeOffers(game);
    const auto& kinds = StaticGameData::upgradeKinds();
    for (std::size_t i = 0; i < kinds.size() && i < upgrades.size(); ++i) {
        UpgradeRow& row = upgrades[i];
        const UpgradeType type = kinds[i].type;
        const int level = game.GetUpgradeLevel(type);
        if (row.levelLabel)
            row.levelLabel->setText(engine::Format("Lv. {0}", level));
        // Multiplies before dividing, since the integer level / maximum would be 0 until the top.
        // The floor of 8 keeps a sliver of bar visible at level 0.
        if (row.statBar)
            row.statBar->setWidth(
                std::max(8, kStatBarWidth * level / std::max(1, MaxUpgradeLevel(type))));
        if (row.statLabel && statsProbe)
            row.statLabel->setText(StatText(*statsProbe, kinds[i], level));
        const std::shared_ptr<Currency> price = NextUpgradePrice(game, type);
        // Exactly one of the three shows: the price button, the ad button, or the maximum mark
        // when there is no next price.
        SetActive(row.upgradeButton, price && !offers[i]);
        SetActive(row.adUpgradeButton, price && offers[i]);
        SetActive(row.maxObject, !price);
        if (!price)
            continue;
        if (row.iconSprite)
            row.iconSprite->setSpriteName(
                std::string(Currency::GetCurrencyIconSpriteName(price->type)));
        if (row.priceLabel)
            row.priceLabel->setText(engine::Format("{0:N0}", price->amount));
        // Half alpha is only a hint; the refusal itself happens in PayUpgrade.
        if (row.buttonSprite)
            row.buttonSprite->setAlpha(game.LackOfCurrency(*price) ? 0.5f : 1.0f);
    }
}

void TuningView::OnClickUpgrade(UpgradeType type) {
    // Only the speed button answers a refused press by ear, as it always has.
    if (PayUpgrade(*GameManager::instance(), type))
        Upgrade(type);
    if (type == UpgradeType::SPEED)
        PlayButtonSound();
}

// Plays the effects for a level that has already been raised, so call it only after PayUpgrade or
// AdUpgrade returned true.
void TuningView::Upgrade(UpgradeType type) {
    const std::size_t row = UpgradeRowOf(type);
    // Covers both a type missing from the kinds and a screen with fewer rows than kinds.
    if (row < upgrades.size() && upgrades[row].upgradeEffect)
        PlayPop(*upgrades[row].upgradeEffect);
    UpgradeEnd();
}

void TuningView::UpgradeEnd() {
    UpdateUpgradeButton();
    UpdateDecalSelectState();
    ShowDecalLevelUpgrade();
    if (upgradeEffect)
        PlayPop(*upgradeEffect);
    SoundManager::Instance()->PlaySound("se_upgrade");
    ShopGarage::Open().PopCar();
    if (UIManager::instance()->footerUI)
        UIManager::instance()->footerUI->UpdateHighLight();
}

// Runs after each upgrade and plays a progress effect on the next locked level. With thresholds 0,
// 10, 30 and a total of exactly 10, level 3 gets this effect while level 2 gets the unlock effect
// from ShowDecalLevelUnlock.
void TuningView::ShowDecalLevelUpgrade() {
    const DecalLevelGauge gauge = DecalGauge(GameManager::instance()->GetTotalUpgradeLevel());
    if (gauge.nextLevel > 0) {
        const auto& button = decalLevelSelectButtons[static_cast<std::size_t>(gauge.nextLevel - 1)];
        engine::Node* effect =
            button ? runtime().resources().Instantiate(levelEffectTemplate, &button->node())
                   : nullptr;
        if (auto* tween =
                effect ? effect->GetComponentInChildren<engine::ui::Tweener>() : nullptr) {
            const engine::Ref<engine::Node> shown(effect);
            // Holds a reference that is tested first, because the effect may already be gone when
            // the tween ends.
            tween->AddOnFinished([shown] {
                if (shown)
                    engine::Object::Destroy(shown.get());
            });
        }
    }
    ShowDecalLevelUnlock();
}

void TuningView::ShowDecalLevelUnlock() {
    const int opened = DecalLevelJustOpened(GameManager::instance()->GetTotalUpgradeLevel());
    if (opened == 0)
        return;
    // Settles a level still being animated before its number is overwritten; otherwise its red dot
    // would be lost.
    FinishLevelUnlock();
    unlockingLevel_ = opened;
    const auto& button = decalLevelSelectButtons[static_cast<std::size_t>(opened - 1)];
    engine::Node* effect =
        button ? runtime().resources().Instantiate(levelUnlockEffectTemplate, &button->node())
               : nullptr;
    auto* fade = effect ? effect->GetComponentInChildren<engine::ui::TweenAlpha>() : nullptr;
    if (!fade) {
        FinishLevelUnlock();  // no effect to wait for: the dot shows at once
        return;
    }
    unlockEffect_ = effect;
    const engine::Ref<TuningView> view(this);
    fade->AddOnFinished([view] {
        // Posts the dot once the fade is over, unless Hide or another unlock has done so already.
        if (view)
            view->FinishLevelUnlock();
    });
}

// Can be called at any time: the tween's end, Hide and a following unlock may all reach it, and
// the first one wins. The level is copied and cleared up front, so later calls return at once and
// the dot is added a single time.
void TuningView::FinishLevelUnlock() {
    if (unlockingLevel_ == 0)
        return;
    const int level = unlockingLevel_;
    unlockingLevel_ = 0;
    if (unlockEffect_)
        engine::Object::Destroy(unlockEffect_.get());
    unlockEffect_ = {};
    RedDotNotifier::instance()->AddNotification(engine::Format("unlock_decal_level_{0}", level));
}

// Starts an ad for one level, and the type travels in the callbacks because several rows share
// this method. Closing the ad leads to a check of whether it was earned; a failure to show grants
// the level directly.
void TuningView::OnClickAdUpgrade(UpgradeType type) {
    PlayButtonSound();
    const GameManager& game = *GameManager::instance();
    if (adPending_ || game.GetUpgradeLevel(type) >= MaxUpgradeLevel(type))
        return;
    // Set before the request starts, so further presses are ignored until UpgradeByAd or an
    // unrewarded close clears it.
    adPending_ = true;
    const engine::Ref<TuningView> self(this);
    RewardedAdRequest{
        .onUserEarnedReward = ScreenCall(*this, &TuningView::OnUserEarnedReward),
        .onAdClosed =
            [self, type] {
                if (self)
                    self->AdClosed(type);
            },
        .onAdFailedShow =
            [self, type] {
                if (self)
                    self->UpgradeByAd(type);
            },
    }
        .Start(*this, SdkManager::AdUnitIdType::UPGRADE);
}

void TuningView::AdClosed(UpgradeType type) {
    StartSequence(AfterOnAdClosed(type));
}

engine::Sequence TuningView::AfterOnAdClosed(UpgradeType type) {
    co_await engine::Wait(0.2f);
    // Read after the wait, so a reward reported up to 0.2 s after the close still counts. The flag
    // is consumed here, or the next ad would count as watched even if it was cut short.
    if (watchedFullAd) {
        watchedFullAd = false;
        UpgradeByAd(type);
    } else {
        adPending_ = false;
        UIManager::instance()->TouchCover(false);
    }
}

// Releases the pending flag and the touch cover before trying the upgrade, so the screen is usable
// again even when AdUpgrade refuses at the maximum.
void TuningView::UpgradeByAd(UpgradeType type) {
    adPending_ = false;
    UIManager::instance()->TouchCover(false);
    SdkManager::Instance()->LogEvent(std::string("upgrade_by_ad_") +
                                     StaticGameData::upgradeKind(type).name);
    if (AdUpgrade(*GameManager::instance(), type))
        Upgrade(type);
}

void TuningView::UpdateDecalSlot() {
    for (std::size_t i = 0; i < decalSelectButtons.size(); ++i) {
        CarDecalSelectButton* button = decalSelectButtons[i].get();
        if (!button)
            continue;
        // Buttons beyond the car's decals are hidden; the rest show their paint at level 1
        // whatever level is on display.
        const bool has = selectedCar && i < selectedCar->carDecals.size();
        button->node().SetActive(has);
        if (has)
            button->UpdateCar(selectedCar, selectedCar->carDecals[i]->decalName, 1);
    }
    RedDotNotifier::instance()->RefreshRedDot();
}

void TuningView::UpdateDecalSelectState() {
    const auto race = GameManager::instance()->GetSelectedUserCar();
    for (std::size_t i = 0; i < decalSelectButtons.size(); ++i) {
        // Two separate marks: the decal being looked at, and the one saved for racing. They differ
        // while a locked decal is previewed.
        if (decalSelectButtons[i])
            decalSelectButtons[i]->UpdateSelectState(
                static_cast<int>(i) == currentDecalIndex,
                race && static_cast<int>(i) == race->selectedDecalIndex);
    }
    const int total = GameManager::instance()->GetTotalUpgradeLevel();
    for (std::size_t i = 0; i < decalLevelSelectButtons.size(); ++i) {
        const int level = static_cast<int>(i) + 1;
        if (decalLevelSelectButtons[i])
            decalLevelSelectButtons[i]->UpdateSelectState(level, level == currentDecalLevel,
                                                          DecalLevelOpen(level, total));
    }
    const DecalLevelGauge gauge = DecalGauge(total);
    // The width is kept at 1 or more, and an empty gauge is hidden instead of being drawn at width
    // 0.
    if (levelUnlockGaugeSprite) {
        levelUnlockGaugeSprite->setWidth(std::max(1, gauge.width));
        levelUnlockGaugeSprite->node().SetActive(gauge.width > 0);
    }
    if (nextLevelArrow) {
        nextLevelArrow->SetActive(gauge.arrow);
        // Only x moves; y and z stay as the layout set them.
        engine::Vector3 at = nextLevelArrow->localPosition();
        at.x = gauge.arrowX;
        nextLevelArrow->setLocalPosition(at);
    }
    const bool open = DecalLevelOpen(currentDecalLevel, total);
    SetActive(decalLevelUnlockRoot, !open);
    // Shows progress towards the displayed level, not the next one: with a total of 12 and a
    // threshold of 30 for that level it reads 12/30.
    if (!open && levelUnlockProgressLabel) {
        const auto& thresholds = StaticGameData::carDecalLevelUnlockUpgradeSum();
        levelUnlockProgressLabel->setText(engine::Format(
            "{0}/{1}", total, thresholds[static_cast<std::size_t>(currentDecalLevel - 1)]));
    }
}

void TuningView::UpdateDecalUnlockDisplay() {
    const CarDecalData* decal = currentDecal();
    const bool locked = decal && !decal->unlock();
    SetActive(decalUnlockDisplay, locked);
    // Past this point decal is known to be non-null, since a missing decal does not count as
    // locked.
    if (!locked)
        return;
    SetActive(decalUnlockFinalWin, decal->unlockCondition == CarUnlockCondition::FINAL_WIN_COUNT);
    SetActive(decalUnlockStepWin, decal->unlockCondition == CarUnlockCondition::WIN_RACE_COUNT);
    if (decalUnlockLabel)
        decalUnlockLabel->setText(
            engine::Format("{0}/{1}", decal->achieveConditionCount, decal->unlockRequireCount));
}

// Pressing the decal already shown does nothing. A locked decal is still displayed along with its
// unlock condition, but it is not saved as the car's choice.
void TuningView::OnClickDecal(int index) {
    if (!selectedCar || index == currentDecalIndex ||
        index >= static_cast<int>(selectedCar->carDecals.size()))
        return;
    currentDecalIndex = index;
    const CarDecalData& decal = *selectedCar->carDecals[static_cast<std::size_t>(index)];
    // Each decal carries its own level, so the displayed level changes together with the decal.
    currentDecalLevel = decal.selectedLevel;
    if (decal.unlock()) {
        GameManager::instance()->SelectDecal(*selectedCar, index);
    }
    UpdateGarageRenderCar();
    UpdateDecalSelectState();
    UpdateDecalUnlockDisplay();
    if (decalChangeEffect)
        PlayPop(*decalChangeEffect);
    PlayButtonSound();
    // Seeing the decal clears its dot. CarStepDots parses keys of this same form, so the two must
    // change together.
    RedDotNotifier::instance()->RemoveNotification(
        engine::Format("unlock_car_decal_{0}_{1}", selectedCar->name, decal.decalName));
}

// The range check protects the threshold lookup in UpdateDecalSelectState, which indexes by level
// - 1. An open level is saved on the car's selected decal; a locked one is only previewed.
void TuningView::UpdateSelectDecalLevel(int level) {
    if (!selectedCar || level < 1 || level > 5)
        return;
    GameManager& game = *GameManager::instance();
    if (DecalLevelOpen(level, game.GetTotalUpgradeLevel())) {
        if (const auto decal = selectedCar->selectedDecal()) {
            game.SelectDecalLevel(*decal, level);
        }
    }
    currentDecalLevel = level;
    UpdateGarageRenderCar();
    UpdateDecalUnlockDisplay();
    UpdateDecalSlot();
    UpdateDecalSelectState();
    if (levelChangeEffect)
        PlayPop(*levelChangeEffect);
    PlayButtonSound();
    // Must be spelled like the key FinishLevelUnlock adds, or the dot would stay on.
    RedDotNotifier::instance()->RemoveNotification(engine::Format("unlock_decal_level_{0}", level));
}

void TuningView::OnClickNextCar() {
    GameManager::instance()->SetNextUserCar();
    AfterCarStep();
}

void TuningView::OnClickPrevCar() {
    GameManager::instance()->SetPrevUserCar();
    AfterCarStep();
}

// The step has already changed the selection in GameManager, so the screen simply reloads from
// there.
void TuningView::AfterCarStep() {
    ShowSelectedCar();
    PlayButtonSound();
}

// Replaces any preview with the saved choice, and sets the three display fields before the Update
// methods read them. A stored decal level of 0 is shown as 1; without a car, index 0 and level 1
// stand in.
void TuningView::ShowSelectedCar() {
    selectedCar = GameManager::instance()->GetSelectedUserCar();
    currentDecalIndex = selectedCar ? selectedCar->selectedDecalIndex : 0;
    currentDecalLevel = selectedCar ? std::max(1, selectedCar->decalLevel()) : 1;
    UpdateGarageRenderCar();
    UpdateDecalSlot();
    UpdateDecalSelectState();
    UpdateDecalUnlockDisplay();
    UpdateUpgradeButton();
    UpdateCarListExplore();
}

// The arrows need at least two cars. Their dots are added or removed on each call, so a dot from
// the previously selected car does not linger.
void TuningView::UpdateCarListExplore() {
    const GameManager& game = *GameManager::instance();
    const auto& cars = game.user->userCarList;
    const int count = static_cast<int>(cars.size());
    SetActive(nextCarButton, count > 1);
    SetActive(prevCarButton, count > 1);
    RedDotNotifier& redDots = *RedDotNotifier::instance();
    // The binding goes by position, so it relies on CarStepRedDots declaring next before prev;
    // swapping those fields would silently swap the arrows.
    const auto [next, prev] = CarStepDots(cars, game.user->selectedCarIndex,
                                          redDots.GetActiveKeyListBySubKey("unlock_car_decal"));
    if (next)
        redDots.AddNotification("tuning_next_car");
    else
        redDots.RemoveNotification("tuning_next_car");
    if (prev)
        redDots.AddNotification("tuning_prev_car");
    else
        redDots.RemoveNotification("tuning_prev_car");
}
