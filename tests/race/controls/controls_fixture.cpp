/*
 * Sets up what the control tests share: a runtime, a race node, a user car whose driver the race
 * hands out, and sound loaders that log names. One frame runs after the linking, before a derived
 * fixture adds its control.
 */
#include "tests/race/controls/controls_fixture.hpp"

#include "engine/audio/audio_clip.hpp"
#include "engine/store/database.hpp"
#include "engine/store/key_value_store.hpp"
#include "tests/support/memory_save.hpp"

namespace controls_test {
namespace {

constexpr const char* kEffects[] = {
    "se_control_ui_pop", "se_control_fail",        "se_control_zone",     "se_boost_low",
    "se_boost_bad",      "se_boost_mid",           "se_boost_good",       "se_boost_strong",
    "se_boost_perfect",  "se_manual_boost_enable", "se_manual_boost_use",
};

}  // namespace

ControlsTest::ControlsTest() : runtime(std::make_unique<engine::Runtime>(5)) {
    engine::InstallMemorySave(*runtime);
    // A clip that is "missing" is asked for again on every play: each request is one effect.
    for (const char* name : kEffects) {
        // Each loader shares ownership of the list, so a late request during teardown still has
        // somewhere to write.
        runtime->resources().Register<engine::AudioClip>(
            std::string("Sound/") + name, [sounds = sounds_, name]() {
                sounds->emplace_back(name);
                return std::shared_ptr<engine::AudioClip>();
            });
    }
    engine::Node& root = engine::Node::Create("Race");
    race = &root.AddComponent<FakeRace>();
    engine::Node& car = engine::Node::Create("UserCar");
    driver = &car.AddComponent<CustomCarAIControl>();
    driver->isUserCar = true;
    race->driver = driver;
    Frames(1);
}

// Ends the runtime while the other members, the log capture among them, still exist.
ControlsTest::~ControlsTest() {
    runtime.reset();
}

void ControlsTest::Frames(int count, double seconds) {
    runtime->RunFrames(count, seconds);
}

std::vector<std::string> ControlsTest::TakeSounds() {
    // Empties the list in place; the loaders keep writing to the same vector.
    return std::exchange(*sounds_, {});
}

engine::Node& ControlsTest::AddNode(const std::string& name) {
    return race->node().AddChild(name);
}

}  // namespace controls_test
