#include "app/game_host.hpp"

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "app/autoplay.hpp"
#include "app/crash_log.hpp"
#include "app/desktop_options_link.hpp"
#include "app/desktop_settings.hpp"
#include "app/display.hpp"
#include "app/frame_rate_counter.hpp"
#include "app/quit_signals.hpp"
#include "app/race_options.hpp"
#include "app/start_up_check.hpp"
#include "content/cars/show_car.hpp"
#include "content/scenes/scenes.hpp"
#include "content/sounds/sounds.hpp"
#include "content/sprites/game_atlas.hpp"
#include "engine/audio/audio_engine.hpp"
#include "engine/core/log.hpp"
#include "engine/core/output_file.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/platform/application.hpp"
#include "engine/platform/freed_memory.hpp"
#include "engine/platform/outside_services.hpp"
#include "engine/platform/window_backend.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/texture_cache.hpp"
#include "engine/store/database.hpp"
#include "engine/store/key_value_store.hpp"
#include "engine/ui/font_library.hpp"
#include "engine/ui/ui_system.hpp"
#include "game/damaged_saves.hpp"
#include "game/saved_state.hpp"
#include "services/game_event_services.hpp"

namespace apex {
namespace {

// A picture asked for without a frame count is taken once the lobby has faded in.
constexpr int kDefaultScreenshotFrames = 180;
constexpr double kHeadlessFrameSeconds = 1.0 / 60.0;

std::string ExecutableDir() {
    std::error_code error;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string() : exe.parent_path().string();
}

std::filesystem::path SaveFile(const Options& options) {
    return std::filesystem::path(options.dataDir.empty() ? DefaultDataDir() : options.dataDir) /
           "game.db";
}

// The lobby's save notice tells the player what the opening of the save file found.
void NoteSaveFileTrouble(const engine::OpenResult& opened, DamagedSaves& notice) {
    if (!opened.setAside.empty())
        notice.AddFile(opened.setAside.string());
    for (const std::filesystem::path& file : opened.foreignSetAside)
        notice.AddForeignFile(file.string());
    if (!opened.unwritable.empty())
        notice.SetUnwritable(opened.unwritable);
}

// --analytics and --notifications: what the local services kept in the save file. What their
// opening of the save found is kept for the next game start to tell the player too.
int PrintServiceRecords(const Options& options) {
    engine::Database database;
    const engine::OpenResult opened = database.Open(SaveFile(options), engine::SystemClock().Now());
    if (!opened.opened) {
        engine::Log::Error("cannot open the save file " + SaveFile(options).string() + ": " +
                           opened.error);
        return 1;
    }
    DamagedSaves trouble;
    NoteSaveFileTrouble(opened, trouble);
    if (trouble.noticePending() && opened.unwritable.empty())
        engine::KeyValueStore(database).SetString(SavedKeys::untoldSaveNotice,
                                                  trouble.TakeNotice());
    if (options.printAnalytics)
        std::fputs(engine::AnalyticsSummary(database).c_str(), stdout);
    if (options.printNotifications)
        std::fputs(engine::NotificationListing(database).c_str(), stdout);
    return 0;
}

// Why a headless run's progress did not reach the save file: the first failure of the file.
std::string WhyNotSaved(GameHost& host) {
    const std::string& unwritable = DamagedSaves::Of(host.runtime()).unwritable();
    if (!unwritable.empty())
        return unwritable;
    const auto* database = host.runtime().service<engine::Database>();
    if (database != nullptr && database->failures() > 0)
        return database->firstFailure();
    return host.store().failedWrites() > 0 ? host.store().LastError() : std::string();
}

// Autoplay keeps time by its own frames from 09:00 today, so a run repeats whatever the hour it
// starts at and a long run crosses midnight at the same race every time.
std::optional<engine::DateTime> ClockStart(const Options& options) {
    if (options.clock || !options.autoplay)
        return options.clock;
    return engine::SystemClock().Now().date().AddHours(9);
}

}  // namespace

GameHost::GameHost(const Options& options) : options_(options), runtime_(options.seed) {
    if (const std::optional<engine::DateTime> start = ClockStart(options))
        runtime_.SetClock(std::make_unique<engine::FakeClock>(*start, true));

    auto& database = runtime_.AddService<engine::Database>();
    const engine::OpenResult opened = database.Open(SaveFile(options), runtime_.clock().Now());
    if (!opened.opened) {
        error_ = "cannot open the save file " + SaveFile(options).string() + ": " + opened.error;
        return;
    }
    store_ = &runtime_.AddService<engine::KeyValueStore>(database);
    DamagedSaves& trouble = DamagedSaves::Of(runtime_);
    NoteSaveFileTrouble(opened, trouble);
    if (const auto untold = store_->FindString(SavedKeys::untoldSaveNotice)) {
        trouble.AddEarlierNotice(*untold);
        store_->DeleteKey(SavedKeys::untoldSaveNotice);
    }
    // Any write that fails later (a disk that fills while playing, analytics rows included) is
    // told once in the lobby.
    database.onFirstFailure = [&trouble](const std::string& why) {
        if (trouble.unwritable().empty())
            trouble.SetUnwritable(why);
    };
    runtime_.AddService<engine::AppServices>().applicationId = options.storeId;
    ConnectQuitSignals(runtime_);
    engine::ReturnFreedMemoryAfterSceneLoads(runtime_);
    engine::InstallAudio(runtime_, {.output = options.headless ? engine::AudioOutput::Silent
                                                               : engine::AudioOutput::Device});
    engine::OutsideServices outside = engine::InstallOutsideServices(
        runtime_, database, engine::ParseAdFill(options.ads).value_or(engine::AdFill::Fill));
    // Where nobody presses the ad's close button, the ad closes itself when its video ends.
    outside.rewardedAds.settings().closesItself = options.headless || options.autoplay;
    // Nothing is heard from the silent output: its clips need only their lengths.
    content::RegisterSounds(runtime_.resources(), options.headless
                                                      ? content::ClipSound::Silent
                                                      : content::ClipSound::Synthesised);
    // Nobody sees a headless run without a picture: its cars need no paint schemes.
    const bool drawsNothing = options.headless && options.screenshot.empty();
    content::InstallCars(runtime_,
                         drawsNothing ? content::CarPaint::Unpainted : content::CarPaint::Painted);
    ConnectGameEventsToServices(runtime_);

    // Renderer and input come before the interface and the scenes: components register with
    // them when they are enabled.
    std::string displayError;
    display_ = InstallDisplay(runtime_, options, displayError);
    if (!displayError.empty()) {
        error_ = "cannot open the game window: " + displayError;
        return;
    }
    // Stage collision trees are built on a stage's first load and kept beside the art.
    engine::PhysicsSettings physics;
    const std::filesystem::path cache = engine::TextureCache::DefaultFolder();
    if (!cache.empty())
        physics.shapeCacheFolder = cache / "collision";
    engine::InstallPhysics(runtime_, physics);
    if (options.autoplay && !InstallAutoplay(runtime_,
                                             {.races = options.races,
                                              .reportPath = options.report,
                                              .player = options.player,
                                              .seed = options.seed},
                                             error_))
        return;
    InstallRaceOptions(runtime_, options);
    engine::ui::UiSystem& ui = content::InstallGameInterface(
        runtime_, engine::ui::FindDataDirectory(ExecutableDir()),
        drawsNothing ? content::SpritePaint::Unpainted : content::SpritePaint::Painted);
    if (drawsNothing) {
        // Nobody sees these frames: lay the interface out, draw nothing.
        ui.drawEachFrame = false;
        if (engine::Renderer* renderer = engine::Renderer::Of(runtime_))
            renderer->drawEachFrame = false;
    }

    try {
        RequireSceneServices(runtime_);
    } catch (const engine::MissingService& missing) {
        error_ = std::string("start-up order: ") + missing.what();
        return;
    }
    if (options.fps || DesktopSettings::Load(*store_).showFps)
        InstallFrameRateCounter();
    content::RegisterScenes(
        runtime_, drawsNothing ? content::StageDressing::Bare : content::StageDressing::Dressed);
    runtime_.scenes().LoadSceneNow("Intro");
    ConnectDesktopOptions(runtime_, *store_, display_);
}

GameHost::~GameHost() {
    if (store_ && display_ && !options_.headless) {
        DesktopSettings settings = DesktopSettings::Load(*store_);
        const engine::WindowSize window = display_->windowSize();
        settings.NoteWindow(display_->fullscreen(), window.width, window.height);
        settings.Save(*store_);
    }
    if (store_)
        store_->Flush();
}

bool GameHost::Run(int maxFrames) {
    if (!display_) {
        engine::HeadlessBackend backend(kHeadlessFrameSeconds);
        engine::Application(runtime_, backend).Run(maxFrames);
        return true;
    }
    return RunOnDisplay(runtime_, *display_, options_, maxFrames, kDefaultScreenshotFrames);
}

int RunGame(const Options& options) {
    if (options.printAnalytics || options.printNotifications)
        return PrintServiceRecords(options);
    const std::string dataDir = options.dataDir.empty() ? DefaultDataDir() : options.dataDir;
    if (const std::string last = CrashLog::TakeLastCrash(dataDir); !last.empty())
        engine::Log::Warning("the last run ended badly; its log said:\n" + last);
    GameHost host(options);
    if (!host.ready()) {
        engine::Log::Error(host.error());
        return 1;
    }
    CrashLog::Install(host.runtime(), dataDir);
    CrashLog::ConnectTestHook(host.runtime());
    bool pictureOk = false;
    try {
        pictureOk = host.Run(options.frames);
    } catch (const std::exception& error) {
        CrashLog::ReportFatalError(error.what());
        return 1;
    }
    // A run that could not keep its progress must not look like a good one to a script.
    if (const std::string why = WhyNotSaved(host); options.headless && !why.empty()) {
        engine::Log::Error("progress was not saved: " + why);
        return 1;
    }
    // A picture, report or tape asked for and not written fails the run like a lost save.
    return pictureOk && engine::OutputFailures::Of(host.runtime()).lines().empty() ? 0 : 1;
}

}  // namespace apex
