/*
 * Builds a complete game around a runtime and steps it frame by frame for the race tests. Both
 * constructors lead to Build, which adds the services still missing, registers the content, loads
 * the scene and clears the popups over the lobby. Start has to come next: it presses the lobby's
 * start button and keeps the race view, which RunToHandOff reads without a null check.
 */
#include "tests/race/race_fixture.hpp"

#include "content/cars/car_builder.hpp"
#include "content/scenes/scenes.hpp"
#include "content/sounds/sounds.hpp"
#include "content/sprites/game_atlas.hpp"
#include "engine/audio/audio_engine.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/store/key_value_store.hpp"
#include "engine/ui/font_library.hpp"
#include "engine/ui/ui_system.hpp"
#include "game/game_manager.hpp"
#include "lobby/race_view.hpp"
#include "race/ingame_view.hpp"
#include "tests/support/ingame_scene.hpp"
#include "tests/support/memory_save.hpp"
#include "tests/support/offscreen_game.hpp"
#include "ui/ui_manager.hpp"

namespace race_test {

RaceFixture::RaceFixture(std::uint32_t seed, int upgradeLevel, bool tutorials, std::string stage)
    : runtime_(std::make_unique<engine::Runtime>(seed)) {
    // The save has to be in place before Build, which writes the tutorial keys into the store.
    engine::InstallMemorySave(*runtime_);
    Build(upgradeLevel, tutorials, stage);
}

RaceFixture::RaceFixture(Drawn, std::string& error)
    : runtime_(engine::OpenOffscreenRuntime(error, {.fixedClock = false})) {
    if (!runtime_) {
        // Without a runtime nothing is built, so the caller has to ask ready() before using the
        // race.
        ready_ = false;
        return;
    }
    content::InstallGameInterface(*runtime_, engine::ui::FindDataDirectory());
    Build(30, false, "TestStage");
}

void RaceFixture::Build(int upgradeLevel, bool tutorials, const std::string& stage) {
    engine::Runtime& runtime = *runtime_;
    // The drawn runtime may bring services of its own, so audio and UI are added only where they
    // are absent.
    if (!runtime.service<engine::AudioEngine>())
        engine::InstallAudio(runtime, {.output = engine::AudioOutput::Silent});
    input_ = &engine::ScriptedInput::Install(runtime);
    if (!runtime.service<engine::ui::UiSystem>())
        engine::ui::InstallUi(runtime);
    engine::InstallPhysics(runtime);
    content::RegisterCars(runtime.resources());
    content::RegisterSounds(runtime.resources());
    content::RegisterScenes(runtime);

    GameManager& game = *GameManager::instance();
    for (UpgradeType type : {UpgradeType::SPEED, UpgradeType::TORQUE, UpgradeType::BOOST})
        game.user->upgradeLevels[type] = upgradeLevel;
    // The grand prix races on the stage asked for (the test stage unless told).
    auto race = std::make_shared<Race>(*game.raceInfo->raceData);
    // The name goes into a copy, so the race data it was taken from keeps its own stage.
    race->stageAssetName = stage;
    game.raceInfo->raceData = race;
    // Stored as shown before the scene loads, so no tutorial opens and stops the time in the
    // middle of a race.
    if (!tutorials) {
        for (const char* key : {"tutorial_corner", "tutorial_boost", "tutorial_landing"})
            runtime.service<engine::KeyValueStore>()->SetInt(key, 1);
    }
    runtime.scenes().LoadSceneNow("Ingame");
    runtime.Frame(kFrameSeconds);
    // The first day's popups stand over the lobby; the race starts from behind them.
    content::CloseOpenPopup();
    runtime.Frame(kFrameSeconds);
}

RaceFixture::~RaceFixture() {
    // Ends the runtime while the fixture's other members still exist.
    runtime_.reset();
}

IngameView& RaceFixture::Start() {
    // The lobby has put the stage and the cars on the grid; its start button starts the race.
    RaceView* lobby = engine::FindObjectOfType<RaceView>();
    lobby->OnClickStart();
    stage_ = lobby->stageObject.get();
    grid_.aiCars = lobby->aiCarList;
    grid_.userCar = lobby->userCarObject;
    view_ = dynamic_cast<IngameView*>(UIManager::instance()->GetCurrentView());
    return *view_;
}

void RaceFixture::Run(int frames) {
    for (int i = 0; i < frames; ++i)
        runtime_->Frame(kFrameSeconds);
}

bool RaceFixture::RunToHandOff(float limitSeconds) {
    // The limit becomes a whole number of frames, and the loop ends sooner once the result is
    // shown.
    const int frames = static_cast<int>(limitSeconds / kFrameSeconds);
    for (int i = 0; i < frames && !view_->resultShown(); ++i)
        runtime_->Frame(kFrameSeconds);
    return view_->resultShown();
}

}  // namespace race_test
