/*
 * Shows shop cars as live pictures: a stand holds a car, a lamp and a camera, and the camera's
 * render target is the texture its entry displays. ShopCarObject builds its stand on the first
 * UpdateCar and keeps it while the list hands the entry different cars, replacing the model only
 * when the car or its ownership changes. ShowShopPrice and PlayPop keep no state of their own and
 * work on the widgets passed to them.
 */
#include "lobby/car_shop_item.hpp"

#include "engine/core/format.hpp"
#include "engine/core/node.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/light.hpp"
#include "engine/render/texture.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/sprite.hpp"
#include "engine/ui/texture_widget.hpp"
#include "engine/ui/tweens.hpp"
#include "game/game_manager.hpp"
#include "game/static_game_data.hpp"
#include "lobby/car_shop_garage.hpp"
#include "services/sound_manager.hpp"

namespace {

const engine::ui::Color kYellow{StaticGameData::customColor_Yellow.x,
                                StaticGameData::customColor_Yellow.y,
                                StaticGameData::customColor_Yellow.z, 1.0f};

/// Stands lie in a row beside the garage, far enough apart that each camera sees one car.
engine::Vector3 NextStandPosition() {
    // Slots are handed out in order and start over after 64: the first stand lies at z 200, the
    // second at 240, the last at 2720. The step of 40 is well beyond the preview camera's far
    // plane of 16.
    static int stands = 0;
    const float slot = static_cast<float>(stands++ % 64);
    return {ShopGarage::kPositionX, 0.0f, 200.0f + 40.0f * slot};
}

}  // namespace

// Sets only the icon and the text. The result is left to the caller to apply to a button: true for
// an ad car, false for an attendance car, and for the others whether the balance covers the price.
bool ShowShopPrice(const CarData& car, engine::ui::Sprite& icon, engine::ui::Label& label,
                   bool garage) {
    icon.setSpriteName(
        std::string(StaticGameData::GetShopUnlockConditionSpriteName(car.unlockCondition)));
    bool pressable = true;
    switch (car.unlockCondition) {
        case CarUnlockCondition::SHOW_AD:
            icon.setColor(kYellow);
            label.setColor(kYellow);
            // A count of 2 with 5 required reads "2/5".
            label.setText(
                engine::Format("{0}/{1}", car.achieveConditionCount(), car.unlockRequireCount));
            break;
        case CarUnlockCondition::ATTENDANCE: {
            icon.setSpriteName("icon_lock");
            icon.setColor(kYellow);
            label.setColor(kYellow);
            const User* profile = GameManager::CurrentProfile();
            // Capped at the requirement, so 12 days played towards 7 read "7/7" and not "12/7";
            // with no profile the count is 0.
            const int days =
                profile ? std::min(profile->attendanceCount, car.unlockRequireCount) : 0;
            label.setText(garage
                              ? std::string("Daily Reward")
                              : engine::Format("Play Days {0}/{1}", days, car.unlockRequireCount));
            pressable = false;
            break;
        }
        default: {
            // BuyShopCar makes the same check with the same arguments, so the colour shown agrees
            // with what a press would do while the balance stays the same.
            pressable = GameManager::instance()->BuyPossibleCurrency(car.unlockCondition,
                                                                     car.unlockRequireCount);
            icon.setColor(engine::ui::kWhite);
            label.setColor(pressable ? engine::ui::kWhite : engine::ui::kRed);
            label.setText(engine::Format("{0:N0}", car.unlockRequireCount));
            break;
        }
    }
    return pressable;
}

// Only the first call builds; later calls return at once and their size and widget are ignored.
// The height must not be zero, as the aspect ratio divides by it.
void CarPreviewStand::Build(int width, int height, engine::ui::TextureWidget* into) {
    if (stand_)
        return;
    engine::Node& stand = engine::Node::Create("CarPreviewStand");
    stand.setLocalPosition(NextStandPosition());
    stand_ = &stand;
    engine::Node& turning = stand.AddChild("RenderRoot");
    // One full turn takes 9 seconds and repeats. The lamp and the camera hang on the stand and not
    // on this node, so they hold still while the car turns.
    engine::ui::TweenRotation& turn = engine::ui::TweenRotation::Begin(turning, 9.0f, {0, 360, 0});
    turn.style = engine::ui::Tweener::Style::Loop;
    renderRoot_ = &turning;

    engine::Node& lamp = stand.AddChild("Lamp");
    lamp.setLocalPosition({2.5f, 4.0f, 3.0f});
    auto& light = lamp.AddComponent<engine::Light>();
    light.type = engine::LightType::Point;
    light.range = 12.0f;
    light.intensity = 1.6f;
    light.color = {1.0f, 0.95f, 0.85f};

    engine::Node& eye = stand.AddChild("RenderCamera");
    const float aspect = static_cast<float>(width) / static_cast<float>(height);
    // A picture taller than wide needs more distance to fit the car across: 192 by 242 has an
    // aspect of about 0.79, so the camera stands 1.15 times as far away.
    eye.setLocalPosition(engine::Vector3(4.2f, 2.6f, 5.4f) * (aspect < 1.0f ? 1.15f : 1.0f));
    // The target is given in world space, hence the stand's position is added; the point 0.55
    // above its floor puts the car's body in the middle, not its wheels.
    eye.LookAt(stand.position() + engine::Vector3(0.0f, 0.55f, 0.0f));
    auto& camera = eye.AddComponent<engine::Camera>();
    camera.clearFlags = engine::CameraClearFlags::SolidColor;
    camera.backgroundColor = {0.30f, 0.36f, 0.48f};
    camera.fieldOfView = 34.0f;
    camera.farClipPlane = 16.0f;
    camera.targetTexture = engine::Texture::CreateRenderTarget(width, height, "CarPreview");
    if (into)
        into->setTexture(camera.targetTexture);
}

void CarPreviewStand::ShowCar(std::string_view carId, std::string_view carName,
                              std::string_view decalName, int decalLevel, bool unlock) {
    // The old car goes first, or two would stand in the same spot. Before Build there is no
    // renderRoot_, and car_ simply becomes null.
    if (car_)
        engine::Object::Destroy(car_.get());
    car_ = renderRoot_ ? GameManager::CreateShowCarObject(*renderRoot_, carId, carName, decalName,
                                                          decalLevel, unlock)
                       : nullptr;
}

void CarPreviewStand::SetActive(bool active) {
    if (stand_)
        stand_->SetActive(active);
}

void CarPreviewStand::Destroy() {
    if (stand_)
        engine::Object::Destroy(stand_.get());
    // With this cleared, built() reads false and Build may make a new stand.
    stand_ = nullptr;
}

void ShopCarObject::Initialize() {
    if (initilized_)
        return;
    initilized_ = true;
    stand_.Build(kTextureWidth, kTextureHeight, texture.get());
}

void ShopCarObject::UpdateCar(const std::shared_ptr<CarData>& data, bool selected,
                              std::function<void(ShopCarObject&)> onSelectAction) {
    Initialize();
    onSelect = std::move(onSelectAction);
    // Without data the entry keeps its last car, marks and price; only the callback has been
    // replaced by then.
    if (!data)
        return;
    const bool unlocked = data->unlock();
    // Each list refresh comes through here, so the model is rebuilt only when needed. Ownership is
    // part of the test because a car just bought must change from grey to full colour.
    if (shownCarId_ != data->carId() || carUnlocked_ != unlocked) {
        const auto decal = data->selectedDecal();
        stand_.ShowCar(data->carId(), data->name,
                       decal ? std::string_view(decal->decalName) : std::string_view(),
                       data->decalLevel(), unlocked);
        shownCarId_ = data->carId();
        carUnlocked_ = unlocked;
    }
    carData = data;
    // The two marks are independent: a car can be chosen in the list while another one is raced
    // with, so they may sit on different entries.
    const auto race = GameManager::instance()->GetSelectedUserCar();
    UpdateSelectState(selected, race && race->carId() == data->carId());
    if (priceIconSprite)
        priceIconSprite->node().SetActive(!unlocked);
    if (priceLabel)
        priceLabel->node().SetActive(!unlocked);
    // The result is dropped, as an entry has no buy button to switch off.
    if (!unlocked && priceIconSprite && priceLabel)
        ShowShopPrice(*data, *priceIconSprite, *priceLabel, false);
}

void ShopCarObject::UpdateSelectState(bool selected, bool raceSelected) {
    if (selectObject)
        selectObject->SetActive(selected);
    if (raceSelectObject)
        raceSelectObject->SetActive(raceSelected);
}

void PlayPop(engine::Node& effect) {
    effect.SetActive(true);
    auto* pop = effect.GetComponent<engine::ui::TweenScale>();
    if (!pop)
        pop = &engine::ui::TweenScale::Begin(effect, 0.35f, engine::Vector3(1.0f));
    // Set on a new and on a reused tween alike, so a tween already on the node plays the same pop
    // from 1.6 down to 1.0.
    pop->from = engine::Vector3(1.6f);
    pop->to = engine::Vector3(1.0f);
    // The callback runs after this function has returned, and the node may be destroyed before
    // then, so it holds a reference it can test.
    const engine::Ref<engine::Node> shown(&effect);
    pop->SetOnFinished([shown] {
        if (shown)
            shown->SetActive(false);
    });
    // Rewinding lets a second purchase restart a pop that is finished or still under way.
    pop->ResetToBeginning();
    pop->PlayForward();
}

void ShopCarObject::PlayBuyEffect() {
    if (buyEffect)
        PlayPop(*buyEffect);
}

void ShopCarObject::OnClickSelect() {
    if (onSelect)
        onSelect(*this);
    SoundManager::Instance()->PlaySound("se_normal_btn");
}

void ShopCarObject::OnDestroy() {
    // The stand is created as a node of its own and not under the entry, so it would stay in the
    // scene if it were not removed here.
    stand_.Destroy();
}
