/*
 * Runs the real game inside a test, on a save file in the fixture's own directory. Start opens the
 * store, adds the ad service, the interface and the scenes, hooks up event recording and only then
 * loads the scene. The other helpers work on that runtime, so they need Start first. The directory
 * and the fake time outlive a runtime, so a later Start continues the same save.
 */
#include "tests/daily/daily_fixture.hpp"

#include <algorithm>

#include "content/scenes/scenes.hpp"
#include "tests/support/game_event_log.hpp"
#include "tests/support/ingame_scene.hpp"
#include "tests/support/run_seconds.hpp"
#include "tests/support/save_file_run.hpp"
#include "ui/red_dot_notifier.hpp"

namespace daily_test {

void DailyTest::Start(std::uint32_t seed) {
    run_ = engine::OpenSaveFileRun(dir_ / "game.db", now_, seed);
    ASSERT_NE(run_.store, nullptr) << "the save file opens";
    ads_ = &run_.runtime->AddService<engine::RewardedAdService, engine::LocalRewardedAds>();
    run_.runtime->AddSystem(*ads_, 10);
    engine::ui::InstallUi(*run_.runtime);
    RegisterScenes(*run_.runtime);
    RecordGameEvents(*run_.runtime, sounds, events);
    // Today's daily popups have been shown: the lobby's own opening of them is the lobby's
    // tests' business, these tests open them themselves.
    content::MarkDailyPopupsShown(*run_.runtime);
    run_.runtime->scenes().LoadSceneNow("Ingame");
    run_.runtime->Frame(0.02);
}

void DailyTest::RegisterScenes(engine::Runtime& runtime) {
    content::RegisterScenes(runtime);
}

void DailyTest::SetNow(engine::DateTime now) {
    now_ = now;
    run_.clock->Set(now);
}

void DailyTest::Seconds(float seconds) {
    engine::RunSeconds(*run_.runtime, seconds);
}

engine::Node& DailyTest::Ui(const std::string& path) {
    engine::Node* node = content::FindUi(*run_.runtime, path);
    if (!node)
        ADD_FAILURE() << "no node " << path;
    // Once the failure is recorded the root stands in, so the caller still gets a valid reference
    // and the test runs on.
    return node ? *node : *run_.runtime->scenes().activeScene()->Find("UI Root");
}

void DailyTest::Click(const std::string& path) {
    content::Tap(*run_.runtime, Ui(path));
    run_.runtime->Frame(0.02);
}

bool DailyTest::Shown(const std::string& path) {
    return Ui(path).activeInHierarchy();
}

int DailyTest::CountOf(const std::string& event) const {
    // Whole lines are compared: an entry logged as "name PARAMETER=value" is not counted under its
    // bare name.
    return static_cast<int>(std::count(events.begin(), events.end(), event));
}

bool DailyTest::RedDotLit() {
    // activeSelf ignores the parents, so a hidden header does not make the dot read as unlit.
    return RedDotNotifier::instance()->IsActiveKey("DailyMissionButton") &&
           Ui("HeaderUI/Buttons/DailyMissionButton/RedDot").activeSelf();
}

}  // namespace daily_test
