#pragma once

#include <memory>
#include <string>

#include "engine/core/component.hpp"
#include "engine/core/object.hpp"
#include "lobby/car_shop_item.hpp"

namespace engine::ui {
class Label;
class TextureWidget;
}  // namespace engine::ui
struct CarData;
class RedDotNotification;

/// One decal choice on the tuning screen: the car in that paint (level 1) turning in a picture
/// of its own, grey with a lock while the decal is locked.
class CarDecalSelectButton final : public engine::Component {
  public:
    static constexpr int kTextureSize = 170;

    engine::Ref<engine::ui::TextureWidget> texture;
    engine::Ref<engine::Node> selectObject;
    engine::Ref<engine::Node> lockObject;
    engine::Ref<engine::Node> raceSelectObject;
    engine::Ref<RedDotNotification> redDot;

    std::shared_ptr<CarData> carData;

    void Initialize();
    void UpdateCar(const std::shared_ptr<CarData>& data, const std::string& decalName,
                   int decalLevel);
    void UpdateSelectState(bool selected, bool raceSelected);
    void OnEnable() override { stand_.SetActive(true); }
    void OnDisable() override { stand_.SetActive(false); }
    void OnDestroy() override { stand_.Destroy(); }

  private:
    CarPreviewStand stand_;
    bool initilized_ = false;
};

/// One of the five decal levels: exactly one of its four looks shows.
class DecalLevelSelectButton final : public engine::Component {
  public:
    engine::Ref<engine::Node> unlockSelectObject;
    engine::Ref<engine::Node> lockSelectObject;
    engine::Ref<engine::Node> openObject;
    engine::Ref<engine::Node> lockObject;

    void UpdateSelectState(int level, bool selected, bool unlock);
};
