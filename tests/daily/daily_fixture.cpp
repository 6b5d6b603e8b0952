#include "tests/daily/daily_fixture.hpp"

#include <algorithm>

#include "content/scenes/scenes.hpp"
#include "engine/core/format.hpp"
#include "game/game_event_hooks.hpp"
#include "tests/support/ingame_scene.hpp"
#include "ui/red_dot_notifier.hpp"

namespace daily_test {

void DailyTest::Start(std::uint32_t seed) {
    runtime_ = std::make_unique<engine::Runtime>(seed);
    auto clock = std::make_unique<engine::FakeClock>(now_);
    clock_ = clock.get();
    runtime_->SetClock(std::move(clock));
    auto& database = runtime_->AddService<engine::Database>();
    ASSERT_TRUE(database.Open(dir_ / "game.db", now_).opened);
    store_ = &runtime_->AddService<engine::KeyValueStore>(database);
    ads_ = &runtime_->AddService<engine::RewardedAdService, engine::LocalRewardedAds>();
    runtime_->AddSystem(*ads_, 10);
    engine::ui::InstallUi(*runtime_);
    RegisterScenes(*runtime_);
    events.clear();
    sounds.clear();
    GameEventHooks& hooks = GameEventHooks::Of(*runtime_);
    hooks.playSound = [this](std::string_view clip) { sounds.emplace_back(clip); };
    hooks.logEvent = [this](std::string_view name) { events.emplace_back(name); };
    hooks.logEventWithInt = [this](std::string_view name, std::string_view parameter, int value) {
        events.push_back(engine::Format("{0} {1}={2}", name, parameter, value));
    };
    // Today's daily popups have been shown: the lobby's own opening of them is the lobby's
    // tests' business, these tests open them themselves.
    content::MarkDailyPopupsShown(*runtime_);
    runtime_->scenes().LoadSceneNow("Ingame");
    runtime_->Frame(0.02);
}

void DailyTest::RegisterScenes(engine::Runtime& runtime) {
    content::RegisterScenes(runtime);
}

void DailyTest::SetNow(engine::DateTime now) {
    now_ = now;
    clock_->Set(now);
}

void DailyTest::Seconds(float seconds) {
    runtime_->RunFrames(static_cast<int>(seconds * 50.0f + 0.5f), 0.02);
}

engine::Node& DailyTest::Ui(const std::string& path) {
    engine::Node* node = content::FindUi(*runtime_, path);
    if (!node)
        ADD_FAILURE() << "no node " << path;
    return node ? *node : *runtime_->scenes().activeScene()->Find("UI Root");
}

void DailyTest::Click(const std::string& path) {
    content::Tap(*runtime_, Ui(path));
    runtime_->Frame(0.02);
}

bool DailyTest::Shown(const std::string& path) {
    return Ui(path).activeInHierarchy();
}

int DailyTest::CountOf(const std::string& event) const {
    return static_cast<int>(std::count(events.begin(), events.end(), event));
}

bool DailyTest::RedDotLit() {
    return RedDotNotifier::instance()->IsActiveKey("DailyMissionButton") &&
           Ui("HeaderUI/Buttons/DailyMissionButton/RedDot").activeSelf();
}

}  // namespace daily_test
