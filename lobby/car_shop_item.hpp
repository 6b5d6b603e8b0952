#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/component.hpp"
#include "engine/core/object.hpp"

namespace engine {
namespace ui {
class Label;
class Sprite;
class TextureWidget;
}  // namespace ui
}  // namespace engine
struct CarData;

/// How a car not yet owned is priced in the shop: its unlock icon and text in yellow for ads and
/// attendance, white for money the player has, red for money they lack. `garage` words an
/// attendance car for the big garage price ("Daily Reward") rather than the list ("Play Days").
/// Returns whether the buy button may be pressed.
bool ShowShopPrice(const CarData& car, engine::ui::Sprite& icon, engine::ui::Label& label,
                   bool garage);

/// Shows `effect`, pops it from large to its size and hides it again: the shop's and the tuning
/// screen's answer to a purchase or an upgrade.
void PlayPop(engine::Node& effect);

/// A car lit and turning on a stand of its own far off-stage, filmed into a texture of its own:
/// the picture of a shop entry or a decal button.
class CarPreviewStand {
  public:
    /// Builds the stand, lamp and camera once; `into` shows the picture.
    void Build(int width, int height, engine::ui::TextureWidget* into);
    /// Replaces the car; `unlock` false shows it grey.
    void ShowCar(std::string_view carId, std::string_view carName, std::string_view decalName,
                 int decalLevel, bool unlock);
    /// A stand draws only while its picture is on screen.
    void SetActive(bool active);
    /// Takes the stand out of the scene.
    void Destroy();
    [[nodiscard]] bool built() const { return static_cast<bool>(stand_); }

  private:
    engine::Ref<engine::Node> stand_;
    engine::Ref<engine::Node> renderRoot_;
    engine::Ref<engine::Node> car_;
};

/// One entry of the shop's car list: the car itself, lit and turning on a stand of its own far
/// off-stage, filmed into a texture the entry shows; grey while not owned; its price, and marks
/// for the car chosen in the list and the car raced with.
class ShopCarObject final : public engine::Component {
  public:
    static constexpr int kTextureWidth = 192;
    static constexpr int kTextureHeight = 242;

    engine::Ref<engine::ui::Sprite> priceIconSprite;
    engine::Ref<engine::ui::Label> priceLabel;
    engine::Ref<engine::ui::TextureWidget> texture;
    engine::Ref<engine::Node> selectObject;
    engine::Ref<engine::Node> raceSelectObject;
    engine::Ref<engine::Node> buyEffect;

    std::shared_ptr<CarData> carData;
    std::function<void(ShopCarObject&)> onSelect;

    /// First call only: the stand with the entry's render texture.
    void Initialize();
    void UpdateCar(const std::shared_ptr<CarData>& data, bool selected,
                   std::function<void(ShopCarObject&)> onSelectAction);
    void UpdateSelectState(bool selected, bool raceSelected);
    /// Plays the entry's buy effect (a short pop of its picture).
    void PlayBuyEffect();
    void OnClickSelect();
    void OnEnable() override { stand_.SetActive(true); }
    void OnDisable() override { stand_.SetActive(false); }
    void OnDestroy() override;

  private:
    CarPreviewStand stand_;
    std::string shownCarId_;
    bool carUnlocked_ = false;
    bool initilized_ = false;
};
