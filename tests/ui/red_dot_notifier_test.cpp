/*
 * Runs the red dot notifier against a small scene of marker nodes and checks which dots are lit
 * and what is written to the save. The fixture installs a store, then loads the scene; each test
 * raises or clears keys through the notifier and reads back node states and the saved JSON list. A
 * marker either matches one key exactly or belongs to a family that matches by substring. The
 * damaged-save test builds runtimes of its own, because it needs a real save file and a fixed
 * clock.
 */
#include <gtest/gtest.h>

#include "engine/core/clock.hpp"
#include "engine/core/log.hpp"
#include "engine/core/runtime.hpp"
#include "engine/store/database.hpp"
#include "engine/store/key_value_store.hpp"
#include "game/damaged_saves.hpp"
#include "tests/support/memory_save.hpp"
#include "tests/support/save_file_run.hpp"
#include "tests/support/temp_directory.hpp"
#include "ui/red_dot_notification.hpp"
#include "ui/red_dot_notifier.hpp"

namespace {

// The store key that holds the raised keys as a JSON array of strings; tests write to it directly
// to stand in for an earlier session.
constexpr const char* kSavedKey = "red_dot_notification_keys";

class RedDotTest : public ::testing::Test {
  protected:
    // The save goes in before the scene loads, so whatever reads the store during the load finds
    // it. MissionDot starts off, so lighting it shows; the other markers start on, so a test can
    // tell a dot that was switched off from one that was left alone.
    RedDotTest() {
        store = &engine::InstallMemorySave(runtime);
        runtime.scenes().Register("Ingame", [](engine::Scene&) {
            engine::Node& root = engine::Node::Create("UI Root");
            // Markers start in the state the layout gave them, inactive ones included.
            Marker(root, "MissionDot", "DailyMissionButton").SetActive(false);
            Marker(root, "LowerCaseDot", "dailymissionbutton");
            Family(root, "TuningTabDot", {"unlock_car_decal"});
            Family(root, "DecalOrLevelDot", {"unlock_car_decal", "unlock_decal_level"});
            Family(root, "EmptyFamilyDot", {}).SetActive(true);
        });
        runtime.scenes().LoadSceneNow("Ingame");
    }

    // Makes an exact marker, which answers to this one key only, compared with case.
    static engine::Node& Marker(engine::Node& root, const char* name, const char* key) {
        engine::Node& node = root.AddChild(name);
        node.AddComponent<RedDotNotification>().notificationKey = key;
        return node;
    }
    // Makes a family marker. It is lit while some active key contains one of the sub-keys, so an
    // empty list can match nothing.
    static engine::Node& Family(engine::Node& root, const char* name,
                                std::vector<std::string> subKeys) {
        engine::Node& node = root.AddChild(name);
        auto& marker = node.AddComponent<RedDotNotification>();
        marker.containSubKey = true;
        marker.subKeys = std::move(subKeys);
        return node;
    }
    // Reads the node's own switch, so the state of its parents does not enter into it.
    bool On(const char* name) {
        return runtime.scenes().activeScene()->Find(std::string("UI Root/") + name)->activeSelf();
    }
    RedDotNotifier& notifier() { return *RedDotNotifier::instance(); }
    std::string Saved() { return store->GetString(kSavedKey); }
    // Lists the stored keys by querying the table itself, so that an entry written under an
    // unexpected name shows up too.
    static std::vector<std::string> Keys(engine::Database& database) {
        std::vector<std::string> keys;
        engine::Statement query = database.Prepare("SELECT key FROM main.key_value ORDER BY key");
        while (query.Step() == engine::StepResult::Row)
            keys.push_back(query.ColumnText(0));
        return keys;
    }

    engine::Runtime runtime;
    engine::KeyValueStore* store = nullptr;
};

TEST_F(RedDotTest, ExactMarkersFollowTheirKeyCaseSensitively) {
    notifier().AddNotification("DailyMissionButton");
    EXPECT_TRUE(On("MissionDot"));
    EXPECT_TRUE(notifier().IsActiveKey("DailyMissionButton"));
    EXPECT_FALSE(notifier().IsActiveKey("dailymissionbutton"));
    EXPECT_EQ(Saved(), R"(["DailyMissionButton"])");
    notifier().RemoveNotification("DailyMissionButton");
    EXPECT_FALSE(On("MissionDot"));
    EXPECT_TRUE(On("LowerCaseDot")) << "another key's marker keeps its scene state";
    EXPECT_EQ(Saved(), "[]");
}

// The refresh comes first because the family dots start on; it puts them in line with the empty
// key list. Of the three keys, unlock_decal_level_2 contains unlock_decal_level but not
// unlock_car_decal, so it holds DecalOrLevelDot on without lighting TuningTabDot.
TEST_F(RedDotTest, FamilyMarkerIsOnWhileAnyKeyContainsASubKey) {
    notifier().RefreshRedDot();
    EXPECT_FALSE(On("TuningTabDot"));
    EXPECT_FALSE(On("EmptyFamilyDot")) << "a family without sub-keys is off";
    notifier().AddNotification("unlock_car_decal_bee_yellow");
    notifier().AddNotification("unlock_car_decal_bee_green");
    notifier().AddNotification("unlock_decal_level_2");
    EXPECT_TRUE(On("TuningTabDot"));
    EXPECT_EQ(
        notifier().GetActiveKeyListBySubKey("unlock_car_decal"),
        (std::vector<std::string>{"unlock_car_decal_bee_yellow", "unlock_car_decal_bee_green"}));
    // One of two decal keys goes, and the remaining one must keep the family lit.
    notifier().RemoveNotification("unlock_car_decal_bee_yellow");
    EXPECT_TRUE(On("TuningTabDot"));
    notifier().RemoveNotification("unlock_car_decal_bee_green");
    EXPECT_FALSE(On("TuningTabDot")) << "the last decal key went";
    EXPECT_TRUE(On("DecalOrLevelDot")) << "the level key still matches";
    EXPECT_FALSE(notifier().IsActiveKeySub("Unlock_car_decal"));
    notifier().ClearAllNotification();
    EXPECT_FALSE(On("DecalOrLevelDot"));
    EXPECT_FALSE(On("LowerCaseDot"));
    EXPECT_EQ(Saved(), "[]");
}

TEST_F(RedDotTest, RaisingAnActiveKeyAgainSavesNothingAndClearingAnInactiveOneSaves) {
    notifier().AddNotification("tuning_next_car");
    // Overwrites the saved list behind the notifier's back, so that any later save by the notifier
    // replaces the marker text and gives itself away.
    store->SetString(kSavedKey, "sentinel");
    notifier().AddNotification("tuning_next_car");
    EXPECT_EQ(Saved(), "sentinel");
    EXPECT_EQ(notifier().activeNotificationKeys.size(), 1u);
    // Removing a key that was not raised still saves, and the list comes from memory: the sentinel
    // is replaced by the one active key.
    notifier().RemoveNotification("tuning_prev_car");
    EXPECT_EQ(Saved(), R"(["tuning_next_car"])");
}

// No key is added through the notifier here, so the lit dots can only come from the saved list.
// The refresh also switches off LowerCaseDot, which the scene had left on.
TEST_F(RedDotTest, SavedKeysLightTheirMarkersAfterARestart) {
    store->SetString(kSavedKey, R"(["DailyMissionButton","unlock_car_decal_bee_yellow"])");
    notifier().RefreshRedDot();
    EXPECT_TRUE(On("MissionDot"));
    EXPECT_TRUE(On("TuningTabDot"));
    EXPECT_FALSE(On("LowerCaseDot"));
}

// A damaged list goes aside under a key of its own, the dots start unlit, and every other saved
// value stays as it was.
TEST_F(RedDotTest, DamagedSavedKeysAreSetAsideAndStartEmpty) {
    int logged = 0;
    const auto previous =
        engine::Log::SetSink([&logged](engine::LogLevel, std::string_view) { ++logged; });
    // The first two are not valid JSON; the other three parse, but none is a list of strings.
    const char* damages[] = {"[\"DailyMission", "garbage{{", "{}", "[1,2]", "null"};
    for (const char* damage : damages) {
        SCOPED_TRACE(damage);
        engine::TempDirectory dir;  // outlives the runtime and its open save file
        engine::Runtime fresh;
        // The fixed time makes the name of the set-aside key predictable: 2024-05-04 11:30 becomes
        // the suffix 20240504_113000.
        fresh.SetClock(
            std::make_unique<engine::FakeClock>(*engine::DateTime::FromCivil(2024, 5, 4, 11, 30)));
        engine::KeyValueStore* store =
            engine::InstallSaveFile(fresh, dir / "game.db", fresh.clock().Now());
        ASSERT_NE(store, nullptr);
        engine::KeyValueStore& saved = *store;
        saved.SetString(kSavedKey, damage);
        saved.SetString("user", R"({"coin":5})");
        saved.SetInt("first_race", 1);
        fresh.scenes().Register("Empty", [](engine::Scene&) {});
        // Reset just before the load, so the single log line expected below must come from finding
        // the damage.
        logged = 0;
        fresh.scenes().LoadSceneNow("Empty");

        EXPECT_TRUE(RedDotNotifier::instance()->activeNotificationKeys.empty());
        EXPECT_EQ(saved.GetString("red_dot_notification_keys_damaged_20240504_113000"), damage);
        EXPECT_EQ(saved.GetString(kSavedKey), "[]") << "the fresh list is not found damaged again";
        EXPECT_EQ(saved.GetString("user"), R"({"coin":5})");
        EXPECT_EQ(saved.GetInt("first_race"), 1);
        // The full key list proves that just one key was added. The order follows the query's
        // sorting, where a name comes before a longer one that begins with it.
        EXPECT_EQ(Keys(*fresh.service<engine::Database>()),
                  (std::vector<std::string>{"first_race", kSavedKey,
                                            "red_dot_notification_keys_damaged_20240504_113000",
                                            "user"}));
        EXPECT_EQ(logged, 1);
        EXPECT_TRUE(DamagedSaves::Of(fresh).noticePending());
    }
    engine::Log::SetSink(previous);
}

// With no markers to switch, raising a key must still update the saved list.
TEST_F(RedDotTest, WithoutAUiRootKeysAreStillKeptAndSaved) {
    runtime.scenes().Register("Bare", [](engine::Scene&) {});
    runtime.scenes().LoadSceneNow("Bare");
    notifier().AddNotification("DailyMissionButton");
    EXPECT_TRUE(notifier().redDotNotifications.empty());
    EXPECT_EQ(Saved(), R"(["DailyMissionButton"])");
}

}  // namespace
