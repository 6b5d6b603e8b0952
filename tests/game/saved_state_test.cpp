/*
 * Pins down the saved documents: their exact JSON text, the order of the first writes, and how
 * they load again. The first call to game() or user() loads the store or fills it, which is why
 * tests call game() just for its effect. Restart() then starts over on the same store, so what
 * follows comes from the saved text and not from memory. The later tests put broken or unusable
 * text in the store and follow it to the key it is set aside under, the log and the notice for the
 * player.
 */
#include "game/saved_state.hpp"

#include <gtest/gtest.h>

#include "game/damaged_saves.hpp"
#include "game/static_game_data.hpp"
#include "tests/game/game_fixture.hpp"

namespace game_test {
namespace {

// These texts are compared character by character, so member order and number format count too:
// gradeValue, for example, is written as 0.0 and not as 0.
const std::string kBlueDecal =
    R"({"unlock":true,"decalName":"blue","unlockCondition":"FREE","unlockRequireCount":0,)"
    R"("achieveConditionCount":0,"selectedLevel":1})";
const std::string kRedDecal =
    R"({"unlock":false,"decalName":"red","unlockCondition":"WIN_RACE_COUNT",)"
    R"("unlockRequireCount":5,"achieveConditionCount":0,"selectedLevel":1})";
// The selected decal is written out in full ahead of the decal list, so the blue decal appears
// twice. This constant is built from the two above and must stay below them, since globals in one
// source file are initialised in order of definition.
const std::string kBuggy =
    R"({"carId":"buggy_buggy","achieveConditionCount":0,"selectedDecal":)" + kBlueDecal +
    R"(,"decalLevel":1,"unlock":true,"carType":"BUGGY","name":"buggy","gradeValue":0.0,)"
    R"("unlockCondition":"FREE","unlockRequireCount":0,"carDecals":[)" +
    kBlueDecal + "," + kRedDecal +
    R"(],"selectedDecalIndex":0,"speedLevel":0,"torqueLevel":0,"boostLevel":0})";

// Builds the expected text of a new profile. The history is a parameter because a bare User has
// none, while a started game has already added its first entry.
std::string InitialProfile(const std::string& history) {
    std::string awards;
    // The awards come from the event table, so another event needs no change here.
    for (const auto& event : StaticGameData::raceDatas()) {
        // The comma goes before each entry except the first. The explicit std::string is needed
        // because two plain character pointers cannot be added.
        awards += (awards.empty() ? "" : ",") + std::string(R"({"raceId":)") +
                  std::to_string(event->raceId) +
                  R"(,"goldTrophyCount":0,"silverTrophyCount":0,"bronzeTrophyCount":0})";
    }
    // The buggy is written twice, once as selectedCar and once as the only entry of userCarList.
    return R"({"selectedCar":)" + kBuggy +
           R"(,"coin":0,"diamond":0,"adUpgradePossible":true,"attendanceCount":0,)"
           R"("userCarList":[)" +
           kBuggy +
           R"(],"upgradeLevels":{"SPEED":0,"TORQUE":0,"BOOST":0},"selectedCarIndex":0,)"
           R"("shopCarAdWatchCountDic":{},"userDailyMissions":[],)"
           R"("allClearMission":{"missionId":0,"progressCount":0,"rewardReceived":false},)"
           R"("raceAwardList":[)" +
           awards + R"(],"raceHistoryList":[)" + history +
           R"(],"raceCount":0,"forceAdWatchCount":0})";
}

const std::string kFirstHistoryEntry =
    R"({"raceId":1,"raceStep":"QUALIFIER_1_2","rank":0,"outGameUpgradeCount":0})";

using SavedStateTest = GameFixture;

TEST_F(SavedStateTest, InitialProfileIsWrittenMemberByMember) {
    // User::Create alone gives an empty history; the entry appears only once the game has started.
    EXPECT_EQ(Halcyon::Json::JsonMapper::ToJson(*User::Create()), InitialProfile(""));
    (void)game();
    // The first grand prix's history entry reached the store with the profile saved by the
    // first mission draw.
    EXPECT_EQ(store().GetString("user"), InitialProfile(kFirstHistoryEntry));
}

TEST_F(SavedStateTest, FirstStartWritesInOrder) {
    (void)game();
    // The red-dot notifier adds "red_dot_notification_keys" when the draw clears its key.
    EXPECT_EQ(Writes(), (std::vector<std::string>{"user", "first_race", "race_info",
                                                  "daily_mission", "user"}));
    EXPECT_EQ(store().GetInt("first_race"), 1);
    EXPECT_EQ(redDotsRemoved, std::vector<std::string>{"DailyMissionButton"});
    const std::string raceInfo = store().GetString("race_info");
    // Searching backwards from position 0 can match only at the very start, so a result of 0 means
    // that the text begins with this prefix. The prefix ends at the first opponent's carId, and
    // the opponents themselves are not compared.
    EXPECT_EQ(
        raceInfo.rfind(
            R"({"raceData":{"raceId":1,"raceName":"DR400","logoSpriteName":"grandprix_dr400",)"
            R"("stageAssetName":"Stage06","lightTimeZones":["DESERT_DAY","DESERT_SUNSET",)"
            R"("DESERT_NIGHT"]},"lightTimeZone":"DESERT_DAY","raceStep":"QUALIFIER_1_2",)"
            R"("currentStepTryCount":0,"lapCount":1,"raceCarCount":8,"aiCarDataList":[{"carId":)",
            0),
        0u)
        << raceInfo;
    EXPECT_TRUE(raceInfo.ends_with(R"(],"records":[]})")) << raceInfo;
    // 06:00 of 5 May in Berlin summer time is 04:00 UTC.
    const std::string missions = store().GetString("daily_mission");
    EXPECT_TRUE(missions.starts_with(R"([{"missionId":)")) << missions;
    EXPECT_NE(missions.find(R"("expireDateTime":"2024-05-05T04:00:00Z"})"), std::string::npos)
        << missions;
}

TEST_F(SavedStateTest, ReadingWritesNothingAndResavingGivesTheSameText) {
    (void)game();
    game().BuyCurrencyCar(nullptr);
    // These changes move the profile, the race info and the missions away from their defaults, so
    // that a value lost in loading would show up in the comparison.
    user().diamond = 600;
    game().BuyCurrencyCar(StaticGameData::carDataList()[6].get());
    game().SaveWatchAdCarShop("buggy_nemo");
    game().DailyMissionCheckPoint(game().dailyMissions[0]->missionType, 1);
    // The time 61234.5 is exact in a float, so it can come back from text without rounding.
    game().raceInfo->records.push_back(std::make_shared<RaceRecord>(RaceRecord{2, 61234.5f}));
    game().SaveRaceInfo();
    const auto before = Snapshot();

    Restart();
    (void)game();
    EXPECT_TRUE(Writes().empty()) << "loading valid, unexpired documents rewrites nothing";
    game().SaveUser();
    game().SaveRaceInfo();
    // The missions are written directly as a document, because neither SaveUser nor SaveRaceInfo
    // is meant to cover them.
    SaveDocument(SavedKeys::dailyMission, game().dailyMissions);
    EXPECT_EQ(Snapshot(), before);
    // The expiry is stored as 04:00 UTC and must come back as 06:00 local time, including its
    // kind.
    EXPECT_EQ(game().dailyMissions[0]->expireDateTime, Local(2024, 5, 5, 6, 0));
    EXPECT_EQ(game().dailyMissions[0]->expireDateTime.kind(), engine::DateTime::Kind::Local);
}

TEST_F(SavedStateTest, MissingMembersReadAsZeroAndExtraMembersAreDropped) {
    (void)game();
    std::string text = store().GetString("user");
    const std::string tail = R"(,"raceCount":0,"forceAdWatchCount":0})";
    // Without this check, a changed ending would make the cut below remove the wrong characters.
    ASSERT_TRUE(text.ends_with(tail));
    // The new ending sets raceCount to 12, leaves out forceAdWatchCount and adds a nested member
    // that the profile does not know.
    text = text.substr(0, text.size() - tail.size()) +
           R"(,"raceCount":12,"somethingNew":{"a":[1,2]}})";
    store().SetString("user", text);

    Restart();
    EXPECT_EQ(user().raceCount, 12);
    EXPECT_EQ(user().forceAdWatchCount, 0);
    // Missing and extra members are not damage, so nothing is set aside. The extra member
    // disappears from the store with the next save.
    EXPECT_TRUE(DamagedSaves::Current().asideKeys().empty());
    game().SaveUser();
    EXPECT_EQ(store().GetString("user").find("somethingNew"), std::string::npos);
    EXPECT_TRUE(store().GetString("user").ends_with(R"(,"raceCount":12,"forceAdWatchCount":0})"));
}

TEST_F(SavedStateTest, ResetStartsAFreshProfileAndTheFirstEventInDaylight) {
    (void)game();
    user().diamond = 5000;
    game().BuyCurrencyCar(StaticGameData::carDataList()[6].get());
    // Moves the race info away from the first event, so that the reset has something to undo.
    for (int i = 0; i < 4; ++i)
        game().UpdateNextRace();  // past the final: a random event in random light
    store().SetInt("tutorial_corner", 1);

    store().DeleteAll();
    store().Flush();
    // The reset runs on the game already in memory, without Restart, so InitializeData itself must
    // replace the old car list, balance and race.
    game().InitializeData();
    EXPECT_EQ(user().userCarList.size(), 1u);
    EXPECT_EQ(user().selectedCar()->carId(), "buggy_buggy");
    EXPECT_EQ(user().diamond, 0);
    EXPECT_EQ(game().raceInfo->raceData->raceId, 1);
    EXPECT_EQ(game().raceInfo->lightTimeZone, LightTimeZone::DESERT_DAY);
    EXPECT_EQ(store().GetInt("first_race"), 1);
    EXPECT_FALSE(store().HasKey("tutorial_corner"));
    EXPECT_EQ(store().GetString("user"), InitialProfile(kFirstHistoryEntry));
}

// One damaged document of each kind: its text goes aside under a key of its own, one line is
// logged, the document starts fresh, and no other key changes (a new mission draw resets the
// profile's mission progress, as every draw does).
TEST_F(SavedStateTest, DamagedDocumentsAreSetAsideAndStartFresh) {
    // alsoChanged names the other keys that may differ afterwards. wrongType is well-formed JSON
    // whose shape or member types do not fit the document.
    struct Document {
        std::string key;
        std::vector<std::string> alsoChanged;
        std::string wrongType;
    };
    const Document documents[] = {
        {"user", {}, R"({"coin":"lots","diamond":3})"},
        {"race_info", {}, R"([{"raceData":1}])"},
        {"daily_mission", {"user"}, R"({"missionId":1})"},
        {"red_dot_notification_keys", {}, R"(["DailyMissionButton",7])"},
    };
    (void)game();
    // Puts the red-dot document in the store, so that the snapshot holds all four documents and
    // each one can be damaged.
    SaveRedDotNotificationKeys({"DailyMissionButton"});
    // Gives one mission some progress, so the snapshot is not just a fresh start.
    game().DailyMissionCheckPoint(game().dailyMissions[1]->missionType, 1);
    const auto sound = Snapshot();

    for (const Document& document : documents) {
        // Snapshot marks a text value with the five characters "text:", which are not part of the
        // document.
        const std::string good = sound.at(document.key).substr(5);  // after "text:"
        // The four kinds of damage are a text cut in half, plain garbage, JSON of the wrong type,
        // and null, which parses but holds no document.
        const std::string damages[] = {good.substr(0, good.size() / 2), "\x01garbage{{",
                                       document.wrongType, "null"};
        for (const std::string& damage : damages) {
            SCOPED_TRACE(document.key + " holding " + damage);
            // Every damage starts from the same sound store, so only one document is broken at a
            // time.
            Restore(sound);
            store().SetString(document.key, damage);
            // The time makes the aside key predictable: 4 May 2024, 11:30 becomes 20240504_113000.
            // It also lies before the missions expire on 5 May at 06:00, so sound missions are not
            // drawn again.
            SetNow(Local(2024, 5, 4, 11, 30));
            Restart();
            // Loading happens in the two calls that follow, so the capture must already be in
            // place. The red-dot keys have a loading function of their own.
            LogCapture log;
            (void)game();
            (void)LoadRedDotNotificationKeys();

            const auto after = Snapshot();
            const std::string asideKey = document.key + "_damaged_20240504_113000";
            ASSERT_EQ(after.count(asideKey), 1u);
            EXPECT_EQ(after.at(asideKey), "text:" + damage);
            EXPECT_EQ(log.lines.size(), 1u);
            EXPECT_TRUE(DamagedSaves::Current().noticePending());
            EXPECT_EQ(DamagedSaves::Current().asideKeys(), std::vector<std::string>{asideKey});
            EXPECT_NE(after.at(document.key), "text:" + damage) << "the document started fresh";
            for (const auto& [key, value] : sound) {
                // A damaged daily_mission may change "user" as well; the other three may change
                // only themselves.
                const bool mayChange =
                    key == document.key ||
                    std::count(document.alsoChanged.begin(), document.alsoChanged.end(), key);
                if (!mayChange) {
                    EXPECT_EQ(after.at(key), value) << key;
                }
            }
            // The one extra key is the aside copy, so no other key was added.
            EXPECT_EQ(after.size(), sound.size() + 1);
            // Removes the aside copy, so the second start sees only the documents themselves.
            store().DeleteKey(asideKey);
            Restart();
            LogCapture quiet;
            (void)game();
            (void)LoadRedDotNotificationKeys();
            EXPECT_TRUE(quiet.lines.empty()) << "the fresh document reads at the next start";
        }
    }
}

// A profile that reads but holds values the game cannot use is put right value by value: the
// rest is kept, the original text goes aside under a key of its own, the repaired profile is
// written back (so the next start finds nothing to repair), and the player reads what changed.
TEST_F(SavedStateTest, ARepairedProfileKeepsTheRestAndTellsWhatChanged) {
    (void)game();
    std::string text = store().GetString("user");
    // Each length equals that of the text searched for: 20, 8 and 11 characters. If the text were
    // not found, replace would throw and the test would fail.
    text.replace(text.find(R"("selectedCarIndex":0)"), 20, R"("selectedCarIndex":4)");
    text.replace(text.find(R"("coin":0)"), 8, R"("coin":900)");
    text.replace(text.find(R"("diamond":0)"), 11, R"("diamond":-5)");
    store().SetString("user", text);
    SetNow(Local(2024, 5, 4, 11, 30));
    Restart();
    LogCapture log;
    EXPECT_EQ(user().coin, 900) << "the rest of the profile is kept";
    // Each value is repaired by its own rule: a negative balance becomes 0, and index 4 in a list
    // of one car becomes the nearest valid one, 0.
    EXPECT_EQ(user().diamond, 0);
    EXPECT_EQ(user().selectedCarIndex, 0);
    // The aside copy is the text as it was before the repair, not the repaired one.
    EXPECT_EQ(store().GetString("user_damaged_20240504_113000"), text);
    EXPECT_EQ(DamagedSaves::Current().TakeNotice(),
              "Your profile held values the game cannot use and was put right: diamonds set to 0 "
              "from -5; the selected car did not exist, so the nearest one is chosen. Everything "
              "else is kept.");
    // TakeNotice hands over the message and clears it.
    EXPECT_FALSE(DamagedSaves::Current().noticePending()) << "the player is told once";
    // A second start proves that the repair reached the store; otherwise the same values would
    // raise the notice again.
    Restart();
    EXPECT_EQ(user().coin, 900);
    EXPECT_FALSE(DamagedSaves::Current().noticePending()) << "written back repaired";
}

TEST_F(SavedStateTest, EmptyTextsCountAsMissingAndAStoredEmptyMissionListIsRedrawn) {
    (void)game();
    store().SetString("daily_mission", "[]");
    store().SetString("red_dot_notification_keys", "");
    Restart();
    LogCapture log;
    // An empty list is valid JSON, but it leaves the player without missions, so three are drawn
    // as on a first start.
    EXPECT_EQ(game().dailyMissions.size(), 3u);
    EXPECT_TRUE(LoadRedDotNotificationKeys().empty());
    EXPECT_TRUE(log.lines.empty());
    // The draw writes the missions and then the profile, whose mission progress it resets. The
    // empty red-dot text causes no write.
    EXPECT_EQ(Writes(), (std::vector<std::string>{"daily_mission", "user"}));
    EXPECT_FALSE(DamagedSaves::Current().noticePending());
}

}  // namespace
}  // namespace game_test
