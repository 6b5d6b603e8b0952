// The four events' stages as the lobby and the race find them, round by round and zone by zone.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "content/demo/demo_show.hpp"
#include "content/stages/stages.hpp"
#include "engine/core/runtime.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/render/renderer.hpp"
#include "engine/store/database.hpp"
#include "engine/store/key_value_store.hpp"
#include "engine/waypoint/waypoint_circuit.hpp"
#include "game/race_records.hpp"
#include "game/static_game_data.hpp"
#include "tests/support/memory_save.hpp"

namespace content {
namespace {

using engine::Node;
using Kind = TrackTrigger::Kind;

/// What a race frame may cost, in every stage and zone.
constexpr int kMaxDrawCalls = 200;
constexpr int kMaxTriangles = 500000;

// Matches the name exactly. An unknown name throws, which fails the test at once instead of
// letting it go on with the wrong stage.
const StageDescription& StageNamed(const std::string& name) {
    for (const StageDescription& stage : StageDescriptions()) {
        if (stage.name == name)
            return stage;
    }
    throw std::runtime_error("no stage " + name);
}

// The parameter is a stage name. All stages are registered for each test, and the test picks its
// own by that name.
class StagesTest : public ::testing::TestWithParam<const char*> {
  protected:
    StagesTest() {
        engine::InstallPhysics(runtime);
        RegisterStages(runtime.resources(), [this](Node& node, const TrackTrigger& trigger) {
            ++attached[trigger.kind];
            EXPECT_TRUE(node.GetComponent<engine::BoxCollider>()->isTrigger());
            // A corner entry has to say what type of corner it opens; the other kinds are not held
            // to this here.
            if (trigger.kind == Kind::CornerEnter) {
                EXPECT_NE(trigger.cornerType, CornerType::NONE);
            }
        });
    }
    engine::Runtime runtime;
    std::map<Kind, int> attached;
};

TEST_P(StagesTest, EveryRoundHasWhatTheLobbyAndTheRaceLookUp) {
    // The stage is seen from two sides: the description yields the layout to expect, and the
    // instance holds the nodes that were built from it.
    const StageDescription& description = StageNamed(GetParam());
    Node* stage = engine::Instantiate(std::string("Stage/") + GetParam());
    ASSERT_NE(stage, nullptr);
    for (const char* zone :
         {"DESERT_MORNING", "DESERT_DAY", "DESERT_SUNSET", "DESERT_NIGHT", "GRASSLAND_MORNING",
          "GRASSLAND_DAY", "GRASSLAND_SUNSET", "GRASSLAND_NIGHT", "GARAGE"})
        EXPECT_NE(stage->Find(std::string("Lights/") + zone), nullptr) << zone;
    // A single round may lack a slow zone, so finds are gathered over the four rounds and judged
    // after the loop.
    bool slowZone = false;
    for (int round = 1; round <= 4; ++round) {
        SCOPED_TRACE(::testing::Message() << GetParam() << " round " << round);
        Node* step = stage->Find("Step_" + std::to_string(round));
        ASSERT_NE(step, nullptr);
        EXPECT_FALSE(step->activeSelf()) << "the lobby activates the round it races";
        for (int slot = 1; slot <= 8; ++slot)
            EXPECT_NE(step->Find("StartPositionRoot/" + std::to_string(slot)), nullptr) << slot;
        ASSERT_NE(step->Find("FinishCamera"), nullptr);
        ASSERT_NE(step->Find("Waypoint"), nullptr);
        EXPECT_NE(step->Find("Waypoint")->GetComponent<engine::WaypointCircuit>(), nullptr);
        EXPECT_EQ(step->Find("Track/Road")->tag(), "Terrain");

        // Node names count rounds from 1 and the array from 0, so Step_1 belongs to rounds[0] and
        // Step_4 to rounds[3].
        const TrackLayout layout = LayOut(description.rounds[static_cast<std::size_t>(round - 1)]);
        // One child for each trigger of the layout: none lost and none built twice.
        EXPECT_EQ(step->Find("Triggers")->childCount(), static_cast<int>(layout.triggers.size()));
        // Reading an absent kind through [] gives 0, so the checks below also work for kinds the
        // layout lacks.
        std::map<Kind, int> kinds;
        std::map<TrackTrigger::Tutorial, int> tutorials;
        // Holds the start of the lap trigger for the grid check further down. It is meaningful
        // because exactly one such trigger is expected.
        float lapLine = 0.0f;
        for (const TrackTrigger& trigger : layout.triggers) {
            ++kinds[trigger.kind];
            if (trigger.kind == Kind::Lap)
                lapLine = trigger.from;
            if (trigger.kind == Kind::Tutorial)
                ++tutorials[trigger.tutorial];
            if (trigger.kind == Kind::CornerEnter || trigger.kind == Kind::CornerExit) {
                EXPECT_NE(trigger.cornerType, CornerType::NONE);
            }
        }
        EXPECT_EQ(kinds[Kind::Lap], 1);
        EXPECT_GE(kinds[Kind::CornerEnter], 5);
        EXPECT_EQ(kinds[Kind::CornerExit], kinds[Kind::CornerEnter]);
        EXPECT_GE(kinds[Kind::Boost], 2);
        EXPECT_GE(kinds[Kind::Jump], 1);
        // Strictly more than one for each corner on average: with 5 corner entries at least 6 are
        // needed.
        EXPECT_GT(kinds[Kind::Retire], kinds[Kind::CornerEnter]) << "beside every corner";
        slowZone = slowZone || kinds[Kind::Speed] > 0;
        const bool firstRound = description.name == "Stage06" && round == 1;
        // The size of the map counts different tutorials, not triggers, so one shown twice still
        // counts once. Only round 1 of Stage06 has them.
        EXPECT_EQ(tutorials.size(), firstRound ? 3u : 0u);
        // The lap line is just ahead of the grid: the start crossing starts the lap timer.
        const TrackSample line = layout.At(lapLine);
        for (const StartSlot& slot : layout.startSlots) {
            const float ahead = glm::dot(line.position - slot.position, line.forward);
            EXPECT_GT(ahead, 0.0f);
            EXPECT_LT(ahead, 60.0f);
        }

        // The round is active only while its rays are cast and is switched off again below, so a
        // ray cannot meet the road of another round.
        step->SetActive(true);
        engine::RaycastHit hit;
        for (const auto& waypoint : step->Find("Waypoint")->children()) {
            // The ray starts 3 above the waypoint and is 8 long, so the ground may lie between 3
            // above and 5 below it.
            ASSERT_TRUE(engine::Physics::Raycast(waypoint->position() + engine::Vector3(0, 3, 0),
                                                 -engine::kUp, hit, 8.0f))
                << waypoint->name();
            EXPECT_EQ(hit.tag(), "Terrain") << waypoint->name();
        }
        step->SetActive(false);
    }
    EXPECT_TRUE(slowZone) << "some round has a slow zone";
}

TEST_P(StagesTest, ARaceFrameStaysWithinTheDrawAndTriangleBudgetInEveryZone) {
    const StageDescription& description = StageNamed(GetParam());
    std::vector<LightTimeZone> zones;
    for (const auto& race : StaticGameData::raceDatas()) {
        // If several races use this stage, the zones of the last one are kept.
        if (race->stageAssetName == description.name)
            zones = race->lightTimeZones;
    }
    // With no zones the loops below would draw nothing and the test would pass.
    ASSERT_FALSE(zones.empty()) << "an event races here";
    for (int round = 1; round <= 4; ++round) {
        for (LightTimeZone zone : zones) {
            SCOPED_TRACE(::testing::Message()
                         << GetParam() << " round " << round << " " << MemberName(zone));
            // Each round and zone gets a runtime of its own, so nothing left from the race before
            // adds to the counts. Renderer, physics and the save are installed before the demo
            // race is shown.
            engine::Runtime race;
            engine::Renderer& renderer = engine::InstallRenderer(race);
            renderer.SetScreenSize(1280, 720);
            engine::InstallPhysics(race);
            engine::InstallMemorySave(race);
            const auto demo = ShowDemoRace(race, zone, description.name, round);
            ASSERT_NE(demo, nullptr);
            int worstDraws = 0, worstTriangles = 0;
            // 150 frames at 30 a second cover 5 s of racing. The two peaks are kept apart and may
            // come from different frames.
            for (int frame = 0; frame < 150; ++frame) {
                race.Frame(1.0 / 30.0);
                worstDraws = std::max(worstDraws, renderer.stats().drawCalls);
                worstTriangles = std::max(worstTriangles, renderer.stats().triangles);
            }
            EXPECT_LE(worstDraws, kMaxDrawCalls);
            EXPECT_LE(worstTriangles, kMaxTriangles);
            // A lower bound as well, since an empty picture would meet both budgets.
            EXPECT_GT(worstDraws, 20) << "the stage is drawn";
        }
    }
}

// Each name runs both tests above, so a new stage is covered only once it is listed here.
INSTANTIATE_TEST_SUITE_P(Stages, StagesTest,
                         ::testing::Values("Stage06", "Stage07", "Stage08", "Stage09"));

}  // namespace
}  // namespace content
