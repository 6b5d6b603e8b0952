/*
 * Checks that a runtime lacking a service the scenes need is refused with an exception naming that
 * service, and that a complete one passes. Both tests only install services and call the check; no
 * scene is registered or loaded.
 */
#include "app/start_up_check.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/audio/audio_engine.hpp"
#include "engine/input/input.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/platform/application.hpp"
#include "engine/platform/outside_services.hpp"
#include "engine/render/renderer.hpp"
#include "engine/store/database.hpp"
#include "engine/store/key_value_store.hpp"
#include "engine/ui/ui_system.hpp"

namespace apex {
namespace {

using ::testing::HasSubstr;
using ::testing::ThrowsMessage;

// Everything but physics is installed first, so physics is the one service the message can name.
// The later call on the same runtime shows that nothing else was lacking.
TEST(StartUpCheckTest, PhysicsInstalledAfterTheScenesIsNamedBeforeAnySceneIsBuilt) {
    engine::Runtime runtime;
    auto& database = runtime.AddService<engine::Database>();
    runtime.AddService<engine::KeyValueStore>(database);
    runtime.AddService<engine::AppServices>();
    engine::InstallAudio(runtime, {.output = engine::AudioOutput::Silent});
    engine::InstallOutsideServices(runtime, database, engine::AdFill::Fill);
    engine::InstallRenderer(runtime);
    engine::InstallInput(runtime);
    engine::ui::InstallUi(runtime);

    EXPECT_THAT([&] { RequireSceneServices(runtime); },
                ThrowsMessage<engine::MissingService>(HasSubstr(
                    "the first scene needs engine::PhysicsWorld, which is not installed")));

    engine::InstallPhysics(runtime);
    EXPECT_NO_THROW(RequireSceneServices(runtime));
}

// With several services absent at once, the check reports the save store, so this test pins the
// order in which it looks.
TEST(StartUpCheckTest, AnEmptyRuntimeNamesTheSaveStoreFirst) {
    const engine::Runtime runtime;
    EXPECT_THAT([&] { RequireSceneServices(runtime); },
                ThrowsMessage<engine::MissingService>(HasSubstr("engine::KeyValueStore")));
}

}  // namespace
}  // namespace apex
