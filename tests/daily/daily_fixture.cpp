#include "tests/daily/daily_fixture.hpp"

#include <algorithm>

#include "content/scenes/scenes.hpp"
#include "tests/support/game_event_log.hpp"
#include "tests/support/ingame_scene.hpp"
#include "tests/support/save_file_run.hpp"
#include "ui/red_dot_notifier.hpp"

namespace daily_test {

void DailyTest::Start(std::uint32_t seed) {
    engine::SaveFileRun run = engine::OpenSaveFileRun(dir_ / "game.db", now_, seed);
    runtime_ = std::move(run.runtime);
    clock_ = run.clock;
    store_ = run.store;
    ASSERT_NE(store_, nullptr) << "the save file opens";
    ads_ = &runtime_->AddService<engine::RewardedAdService, engine::LocalRewardedAds>();
    runtime_->AddSystem(*ads_, 10);
    engine::ui::InstallUi(*runtime_);
    RegisterScenes(*runtime_);
    RecordGameEvents(*runtime_, sounds, events);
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
