#pragma once

#include <array>
#include <memory>
#include <string>

#include "engine/core/sequence.hpp"
#include "game/car_data.hpp"
#include "game/game_enums.hpp"
#include "ui/view_base.hpp"

namespace engine::ui {
class Label;
class Sprite;
}  // namespace engine::ui
class CarDecalSelectButton;
class CarStatsController;
class DecalLevelSelectButton;

/// The tuning screen ("TuningView"): the three upgrade levels shared by every car (speed,
/// torque, boost) raised for coins, or once between finished races for a rewarded ad; what they
/// do to the car's top speed, torque and boost as bars; the car's paint (up to three decals) and
/// its decal level (five, opened by the sum of the upgrades), previewed on the garage car at once
/// and kept when unlocked. Stepping through the owned cars changes the car that is raced.
///
/// Each paid upgrade is one save (the coins and the level together).
class TuningView final : public ViewBase {
  public:
    /// One upgrade's row: level, price button, ad button, the mark at the maximum, its stat.
    struct UpgradeRow {
        engine::Ref<engine::ui::Label> levelLabel;
        engine::Ref<engine::Node> upgradeButton;
        engine::Ref<engine::ui::Sprite> buttonSprite;
        engine::Ref<engine::ui::Sprite> iconSprite;
        engine::Ref<engine::ui::Label> priceLabel;
        engine::Ref<engine::Node> adUpgradeButton;
        engine::Ref<engine::Node> maxObject;
        engine::Ref<engine::ui::Sprite> statBar;  ///< width follows the level
        engine::Ref<engine::ui::Label> statLabel;
        engine::Ref<engine::Node> upgradeEffect;
    };
    static constexpr int kStatBarWidth = 260;

    std::vector<UpgradeRow> upgrades;  ///< one per upgrade kind, in the kinds' order
    engine::Ref<engine::Node> upgradeEffect;
    engine::Ref<engine::Node> nextCarButton;
    engine::Ref<engine::Node> prevCarButton;
    engine::Ref<engine::ui::Label> carNameLabel;
    std::array<engine::Ref<CarDecalSelectButton>, 3> decalSelectButtons;
    std::array<engine::Ref<DecalLevelSelectButton>, 5> decalLevelSelectButtons;
    engine::Ref<engine::ui::Sprite> levelUnlockGaugeSprite;
    engine::Ref<engine::Node> nextLevelArrow;
    engine::Ref<engine::Node> decalLevelUnlockRoot;
    engine::Ref<engine::ui::Label> levelUnlockProgressLabel;
    engine::Ref<engine::Node> decalUnlockDisplay;
    engine::Ref<engine::Node> decalUnlockFinalWin;
    engine::Ref<engine::Node> decalUnlockStepWin;
    engine::Ref<engine::ui::Label> decalUnlockLabel;
    engine::Ref<engine::Node> decalChangeEffect;
    engine::Ref<engine::Node> levelChangeEffect;
    engine::Ref<CarStatsController> statsProbe;  ///< turns levels into the stats the bars show
    /// Prefab placed on the next locked level's button after an upgrade; gone when its first
    /// tween ends.
    std::string levelEffectTemplate;
    /// Prefab placed on a level's button as the level opens; when its first alpha tween ends
    /// the level's red-dot key is raised and it goes.
    std::string levelUnlockEffectTemplate;

    std::shared_ptr<CarData> selectedCar;
    int currentDecalIndex = 0;
    int currentDecalLevel = 1;
    bool watchedFullAd = false;

    using ViewBase::Show;
    void Show() override;
    void Hide() override;

    void OnClickUpgrade(UpgradeType type);
    void OnClickAdUpgrade(UpgradeType type);
    void OnClickDecal(int index);
    void UpdateSelectDecalLevel(int level);
    void OnClickNextCar();
    void OnClickPrevCar();

    void OnUserEarnedReward() { watchedFullAd = true; }

    void UpdateGarageRenderCar();
    void UpdateUpgradeButton();
    void UpdateDecalSlot();
    void UpdateDecalSelectState();
    void UpdateDecalUnlockDisplay();
    void UpdateCarListExplore();

    [[nodiscard]] const CarDecalData* currentDecal() const;

  private:
    void Upgrade(UpgradeType type);
    void UpgradeEnd();
    void ShowDecalLevelUpgrade();
    void ShowDecalLevelUnlock();
    /// Raises the red-dot key of the level whose unlock effect is still playing, and ends it.
    void FinishLevelUnlock();
    void AfterCarStep();
    /// Reads the selected car and its chosen decal and shows them on the whole screen.
    void ShowSelectedCar();
    void AdClosed(UpgradeType type);
    engine::Sequence AfterOnAdClosed(UpgradeType type);
    void UpgradeByAd(UpgradeType type);

    bool adPending_ = false;
    int unlockingLevel_ = 0;  // the level whose unlock effect plays, 0 when none
    engine::Ref<engine::Node> unlockEffect_;
};
