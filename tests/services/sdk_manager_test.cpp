/*
 * Checks how calls from the game turn into stored analytics events, ad and offer wall callbacks,
 * and reminders. The fixture installs the outside services over a saved database and a clock it
 * can set. A test chooses how a service will answer, makes its calls, advances frames or seconds,
 * and then reads back the event table, the callbacks heard or the pending notifications. Analytics
 * is ready only after a frame has run, so a test that expects events must let one pass before it
 * logs.
 */
#include "services/sdk_manager.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/audio/audio_engine.hpp"
#include "engine/core/node.hpp"
#include "engine/platform/outside_services.hpp"
#include "game/game_event_hooks.hpp"
#include "game/game_manager.hpp"
#include "services/game_event_services.hpp"
#include "tests/engine/audio/audio_test_support.hpp"
#include "tests/services/services_test_support.hpp"
#include "tests/support/log_capture.hpp"
#include "tests/support/run_seconds.hpp"

namespace {

using Slot = SdkManager::AdUnitIdType;

// SavedGame is a base class and so is built before the members here, which need its runtime and
// database, and is destroyed after them.
class SdkManagerTest : public ::testing::Test, protected SavedGame {
  protected:
    SdkManagerTest() {
        auto fake = std::make_unique<engine::FakeClock>(now);
        // The plain pointer is taken before ownership moves to the runtime, since `fake` is empty
        // afterwards. It stays usable while the runtime keeps this clock.
        clock = fake.get();
        runtime.SetClock(std::move(fake));
    }
    SdkManager& sdk() { return *SdkManager::Instance(); }
    /// Names of the analytics events stored so far.
    std::vector<std::string> Events() {
        std::vector<std::string> names;
        // Reads the table itself, so an event counts once it is really stored. Ordering by id
        // gives the order in which events were logged.
        engine::Statement select =
            database.Prepare("SELECT name FROM analytics_events ORDER BY id");
        while (select.Step() == engine::StepResult::Row)
            names.push_back(select.ColumnText(0));
        return names;
    }
    /// Starts the manager and lets the analytics service answer.
    SdkManager& Ready() {
        // The manager has to exist before the frame runs, because the answer from analytics
        // arrives during that frame.
        SdkManager& manager = sdk();
        runtime.Frame(0.02);
        return manager;
    }
    void Seconds(float seconds) { engine::RunSeconds(runtime, seconds); }

    engine::FakeClock* clock = nullptr;
    // Member initialisers run before the constructor body, so the services are installed before
    // the fake clock is set.
    engine::OutsideServices services = engine::InstallOutsideServices(runtime, database);
};

TEST_F(SdkManagerTest, RaceCountBucketsRoundTheCountOfFinishedRaces) {
    SdkManager& manager = Ready();
    // The pairs lie on both sides of a step: 14 falls back to 10, 59 to 50 and 349 to 300, while
    // 15, 60 and 350 open the next bucket. Everything tried above 1000 shares one name, and zero
    // or a negative count has no bucket.
    const std::vector<std::pair<int, std::string>> table = {
        {9, "9"},     {10, "10"},   {14, "10"},     {15, "15"},           {50, "50"},
        {51, "50"},   {59, "50"},   {60, "60"},     {300, "300"},         {301, "300"},
        {349, "300"}, {350, "350"}, {1000, "1000"}, {1001, "up_to_1000"}, {0, ""},
        {-3, ""},     {1, "1"}};
    std::vector<std::string> expected;
    for (const auto& [count, bucket] : table) {
        EXPECT_EQ(SdkManager::RaceCountBucket(count), bucket) << count;
        // The bucket takes the place of {0} in the name. With an empty bucket no event is stored,
        // so such rows add nothing to `expected`.
        manager.LogRaceCountEvent("start_button_click_{0}", count);
        if (!bucket.empty())
            expected.push_back("start_button_click_" + bucket);
    }
    EXPECT_EQ(Events(), expected);
    // 1001 is the fourteenth row and no row before it is skipped, so its event has index 13.
    EXPECT_EQ(Events()[13], "start_button_click_up_to_1000");
}

TEST_F(SdkManagerTest, EventsBeforeAnalyticsIsReadyAreDropped) {
    sdk().LogEvent("enter_shop");
    sdk().LogEvent("earn_currency", "COIN", 100);
    EXPECT_FALSE(sdk().InitializedAnalytics());
    runtime.Frame(0.02);
    EXPECT_TRUE(sdk().InitializedAnalytics());
    sdk().LogEvent("earn_currency", "DIAMOND", 50);
    // This value does not fit into 32 bits, so it goes through the 64-bit form of the call.
    sdk().LogEvent("spend", "long", std::int64_t{1} << 33);
    sdk().LogEvent("ratio", "r", 0.5);
    sdk().LogEvent("car", "name", "bee");
    // The two early events were dropped, not held back for later. The one earn_currency here is
    // the DIAMOND call.
    EXPECT_EQ(Events(), (std::vector<std::string>{"earn_currency", "spend", "ratio", "car"}));
}

TEST_F(SdkManagerTest, UnavailableAnalyticsLogsOneErrorAndDropsEverything) {
    // Set before Ready() creates the manager, because the status is asked for in its first frame.
    services.analytics.status = engine::DependencyStatus::UnavailableUpdateRequired;
    LogCapture log;
    Ready().LogEvent("enter_shop");
    runtime.RunFrames(3, 0.02);
    sdk().LogEvent("enter_shop");
    EXPECT_TRUE(Events().empty());
    // Four frames and two events give a single line: the failure is reported when the answer
    // comes, not for each dropped event.
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("UnavailableUpdateRequired"), std::string::npos);
}

TEST_F(SdkManagerTest, FiveDistinctAdUnitsAndNoneOutsideTheSlots) {
    std::set<std::string> ids;
    for (Slot slot : {Slot::BASE_REWARD, Slot::UPGRADE, Slot::RACE_REWARD_BOOST, Slot::BUY_CAR,
                      Slot::MISSION_REFRESH}) {
        EXPECT_FALSE(sdk().GetAdUnitId(slot).empty());
        ids.insert(sdk().GetAdUnitId(slot));
    }
    // A set swallows duplicates, so five entries mean that no two slots share an id.
    EXPECT_EQ(ids.size(), 5u);
    EXPECT_EQ(sdk().GetAdUnitId(static_cast<Slot>(5)), "");
}

// A screen asking for an ad: shows it as soon as it reports loaded, like every caller does.
class AdCaller final : public engine::Component {
  public:
    std::vector<std::string> heard;
    std::shared_ptr<engine::RewardedAd> ad;

    void Request(Slot slot) {
        // Makes a callback that writes its own name into `heard`, so the order of the list is the
        // order of the calls. It captures `this`, so the component must live as long as the ad may
        // still report.
        const auto note = [this](const char* name) {
            return [this, name] { heard.push_back(name); };
        };
        ad = SdkManager::Instance()->GetLoadedRewardedAd(slot, note("load"), note("earned"),
                                                         note("closed"), note("failed"));
        // Started after `ad` is assigned, because the sequence uses it from its first step.
        StartSequence(ShowWhenLoaded());
    }

  private:
    engine::Sequence ShowWhenLoaded() {
        // Looks once a frame. For an ad that does not load, the sequence keeps waiting here and
        // Show is not reached.
        while (!ad->IsLoaded())
            co_await engine::NextFrame();
        ad->Show();
    }
};

TEST_F(SdkManagerTest, EveryAdOutcomeReachesItsCallbackOnce) {
    struct Case {
        const char* name;
        engine::AdFill fill;
        bool closeEarly;
        std::vector<std::string> heard;
    };
    // The reward is heard just for the ad watched to its end. An ad that fails to show has still
    // loaded first, and a failure is not followed by a closing.
    const Case cases[] = {
        {"watched", engine::AdFill::Fill, false, {"load", "earned", "closed"}},
        {"closed early", engine::AdFill::Fill, true, {"load", "closed"}},
        {"failed to load", engine::AdFill::NoFill, false, {"failed"}},
        {"failed to show", engine::AdFill::FailShow, false, {"load", "failed"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        services.rewardedAds.settings().fill = c.fill;
        // An ad that does not close itself stays up until the test closes it, which is how leaving
        // early is played out.
        services.rewardedAds.settings().closesItself = !c.closeEarly;
        auto& caller = engine::Node::Create("Screen").AddComponent<AdCaller>();
        caller.Request(Slot::RACE_REWARD_BOOST);
        // Two seconds are enough for the ad to load and be on screen but not to finish; the six
        // below let it run out.
        Seconds(2.0f);
        if (c.closeEarly) {
            ASSERT_TRUE(services.rewardedAds.showing());
            EXPECT_EQ(services.rewardedAds.showing()->adUnitId,
                      sdk().GetAdUnitId(Slot::RACE_REWARD_BOOST));
            services.rewardedAds.CloseShowingAd();
        }
        Seconds(6.0f);
        EXPECT_EQ(caller.heard, c.heard);
        // A second Show on an ad that is already over must stay without effect.
        caller.ad->Show();
        Seconds(1.0f);
        EXPECT_EQ(caller.heard, c.heard) << "nothing more once it is over";
    }
}

struct OfferWallCallbacks {
    // The counters are changed by callbacks that capture this object, so it has to outlive the
    // seconds in which they can run.
    int completed = 0;
    int cancelled = 0;
    void Request(SdkManager& sdk) {
        sdk.ShowOfferWallRewardAd([this] { ++completed; }, [this] { ++cancelled; });
    }
};

TEST_F(SdkManagerTest, OfferWallVideoCompletesOrCancels) {
    struct Case {
        engine::AdFill fill;
        int completed;
        int cancelled;
    };
    // The caller hears a single kind of failure: a video that is not there and one that cannot be
    // shown both count as cancelled.
    for (const Case& c : {Case{engine::AdFill::Fill, 1, 0}, Case{engine::AdFill::NoFill, 0, 1},
                          Case{engine::AdFill::FailShow, 0, 1}}) {
        services.offerWall.settings().fill = c.fill;
        OfferWallCallbacks callbacks;
        callbacks.Request(sdk());
        Seconds(8.0f);
        EXPECT_EQ(callbacks.completed, c.completed);
        EXPECT_EQ(callbacks.cancelled, c.cancelled);
    }
}

TEST_F(SdkManagerTest, SecondOfferWallRequestReplacesTheCallbacks) {
    OfferWallCallbacks first;
    OfferWallCallbacks second;
    first.Request(sdk());
    // Short enough that the first video is still on its way when the second request comes in.
    Seconds(0.2f);
    second.Request(sdk());
    Seconds(8.0f);
    // The replaced caller hears nothing at all, not even a cancellation; the one completion goes
    // to the second.
    EXPECT_EQ(first.completed + first.cancelled, 0);
    EXPECT_EQ(second.completed, 1);
    EXPECT_EQ(second.cancelled, 0);
}

// A placement and action request the handler rules can be tried on directly.
struct FakePlacement final : engine::OfferWallPlacement, engine::OfferWallActionRequest {
    explicit FakePlacement(std::string placementName) : name(std::move(placementName)) {}
    std::string name;
    bool available = true;
    int shown = 0;
    int completed = 0;
    const std::string& GetName() const override { return name; }
    void RequestContent() override {}
    bool IsContentAvailable() const override { return available; }
    void ShowContent() override { ++shown; }
    // The same object serves as placement and as action request, so a test can hand it over twice
    // and count both roles in one place.
    void Completed() override { ++completed; }
};

TEST_F(SdkManagerTest, OfferWallHandlersShowOnlyTheirPlacementsAndCompleteActions) {
    OfferWallCallbacks callbacks;
    // The request comes first so that the cancellation further down has a callback to reach.
    callbacks.Request(sdk());
    FakePlacement ours("ShopVideoReward");
    FakePlacement wall("offerwall_unit");
    FakePlacement other("SomethingElse");
    for (FakePlacement* p : {&ours, &wall, &other})
        sdk().HandlePlacementRequestSuccess(*p);
    // Each placement gets its own decimal digit: 1 for `ours`, 10 for `wall` and 100 for `other`.
    // A sum of 11 means the first two were shown once each and the third not at all.
    EXPECT_EQ(ours.shown + wall.shown * 10 + other.shown * 100, 11);
    other.available = false;
    sdk().HandlePlacementContentReady(other);
    EXPECT_EQ(callbacks.cancelled, 1) << "ready without content cancels";
    sdk().HandleOnRewardRequest(other, other, "diamond", 50);
    sdk().HandleOnPurchaseRequest(other, other, "pack");
    // One completion for the reward request and one for the purchase request. Neither counts as a
    // watched video, so the caller's `completed` stays 0.
    EXPECT_EQ(other.completed, 2);
    EXPECT_EQ(callbacks.completed, 0);
}

TEST(SdkManagerWithoutServicesTest, FailuresAreReportedAtOnce) {
    // A bare runtime without services and without a single frame run, so both failures must be
    // reported inside the calls themselves.
    engine::Runtime runtime;
    int failed = 0;
    int cancelled = 0;
    LogCapture log;
    EXPECT_EQ(
        SdkManager::Instance()->GetLoadedRewardedAd(Slot::BUY_CAR, {}, {}, {}, [&] { ++failed; }),
        nullptr);
    SdkManager::Instance()->ShowOfferWallRewardAd({}, [&] { ++cancelled; });
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(cancelled, 1);
}

TEST_F(SdkManagerTest, ReminderIsDueAtNoonOfTheNextDayWithTextsByAttendance) {
    struct Case {
        int hour;
        int minute;
        int attendance;
        std::int64_t delayMinutes;
        const char* title;
        const char* message;
    };
    GameManager& game = *GameManager::instance();
    // The manager must exist before the pause, or nothing would be there to schedule the reminder.
    sdk();
    // From 23:59 to noon is 12 h 1 min, or 721 minutes. From 00:01 it is 35 h 59 min, or 2159
    // minutes, because the noon still ahead on the same day is passed over. Attendance 6 gets the
    // reward text and 7 the general one.
    for (const Case& c :
         {Case{23, 59, 6, 12 * 60 + 1, "Daily Reward", "Get Today's Reward!"},
          Case{0, 1, 7, 35 * 60 + 59, "Apex Sprint", "Let's Play Exciting Race!"}}) {
        SCOPED_TRACE(c.attendance);
        const engine::DateTime at = *engine::DateTime::FromCivil(2026, 12, 23, c.hour, c.minute);
        clock->Set(at);
        game.user->attendanceCount = c.attendance;
        // Going to the background is what schedules the reminder, so the clock and the attendance
        // have to be set before it.
        runtime.SendApplicationPause(true);
        const auto pending = services.notifications.Pending();
        ASSERT_EQ(pending.size(), 1u);
        EXPECT_EQ((pending[0].due.ticks() - at.ticks()) / engine::DateTime::kTicksPerSecond,
                  c.delayMinutes * 60);
        EXPECT_EQ(pending[0].due, *engine::DateTime::FromCivil(2026, 12, 24, 12, 0));
        EXPECT_EQ(pending[0].title, c.title);
        EXPECT_EQ(pending[0].message, c.message);
        EXPECT_EQ(pending[0].smallIconColor, engine::Vector4(0.0f, 0.6f, 1.0f, 1.0f));
        EXPECT_EQ(pending[0].smallIcon, engine::NotificationSmallIcon::Message);
        runtime.SendApplicationPause(false);
        EXPECT_TRUE(services.notifications.Pending().empty()) << "back in front: all cancelled";
    }
}

TEST_F(SdkManagerTest, NoReminderWithoutAProfile) {
    sdk();
    runtime.SendApplicationPause(true);
    EXPECT_TRUE(services.notifications.Pending().empty());
    // HasInstance is asked because instance() could itself bring the profile into being.
    EXPECT_FALSE(GameManager::HasInstance()) << "going to the background creates no profile";
}

TEST_F(SdkManagerTest, GameStateEventsReachAnalyticsAndSoundsReachTheSoundManager) {
    ConnectGameEventsToServices(runtime);
    engine::AudioEngine& audio =
        engine::InstallAudio(runtime, {.output = engine::AudioOutput::Silent});
    // Stored under the folder name "Sound/", while the game asks for the bare name "se_buy".
    runtime.resources().Add<engine::AudioClip>("Sound/se_buy", engine::Tone(880, 0.3f));
    // Without this frame the two events below would be dropped.
    Ready();
    GameEvents::LogEvent("shop_buy_car");
    GameEvents::LogEvent("earn_currency", "COIN", 300);
    GameEvents::PlaySound("se_buy");
    EXPECT_EQ(Events(), (std::vector<std::string>{"shop_buy_car", "earn_currency"}));
    EXPECT_EQ(audio.voiceCount(), 1);
}

}  // namespace
