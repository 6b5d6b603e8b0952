/*
 * Tests effects and music on generated tones, with the output looped back so that it can be
 * measured. Fades and delays move on with the frames, so a test makes a request, runs frames of
 * 0.02 s and then looks at the source, the history or the saved switches. A change of music fades
 * over to another source, so the source returned before a fade is not the one returned after it.
 * Track names, history and switches live in the manager and carry over from one request to the
 * next.
 */
#include "services/sound_manager.hpp"

#include <gtest/gtest.h>

#include <optional>

#include "engine/core/node.hpp"
#include "engine/core/time.hpp"
#include "tests/engine/audio/audio_test_support.hpp"
#include "tests/services/services_test_support.hpp"
#include "tests/support/log_capture.hpp"

namespace {

class SoundManagerTest : public ::testing::Test, protected SavedGame {
  protected:
    SoundManagerTest() {
        auto& resources = runtime.resources();
        // The two tracks last 4 s, longer than the fades, and the effect 0.5 s, which the tests
        // rely on when they wait for silence.
        resources.Add<engine::AudioClip>("Sound/bgm_a", engine::Tone(220, 4.0f));
        resources.Add<engine::AudioClip>("Sound/bgm_b", engine::Tone(330, 4.0f));
        resources.Add<engine::AudioClip>("Sound/se_click", engine::Tone(880, 0.5f));
    }
    SoundManager& manager() { return *SoundManager::Instance(); }
    // Gives null both when there is no music source and when it has stopped, so a comparison with
    // a clip also proves that it is playing.
    engine::AudioClip* Playing() {
        engine::AudioSource* music = manager().BgmAudioSource();
        return music && music->isPlaying() ? music->clip().get() : nullptr;
    }
    engine::AudioClip* Clip(const char* path) {
        return runtime.resources().Load<engine::AudioClip>(path).get();
    }
    /// Plays `name` and waits until its fade is over.
    void FadeTo(const char* name) {
        manager().PlayBGM(name);
        // 60 frames of 0.02 s are 1.2 s, a little more than the fade of 1 s.
        runtime.RunFrames(60, 0.02);
    }

    // Set up before the constructor body adds the clips. Loopback keeps the rendered samples for
    // the tests to fetch.
    engine::AudioEngine& audio = engine::InstallAudio(
        runtime, {.output = engine::AudioOutput::Loopback, .sampleRate = 24000});
};

TEST_F(SoundManagerTest, SwitchesReadAtStartUpAndAreWrittenThroughAndFlushed) {
    struct Case {
        std::optional<const char*> saved;
        bool on;
    };
    // Music is off when the saved text reads as false, whatever its capitals or surrounding
    // blanks. A missing key, an empty text and an unreadable one all leave it on.
    for (const Case& c : {Case{std::nullopt, true}, Case{"", true}, Case{"False", false},
                          Case{" false ", false}, Case{"True", true}, Case{"not a bool", true}}) {
        SCOPED_TRACE(c.saved.value_or("(missing)"));
        store->DeleteAll();
        if (c.saved)
            store->SetString("bgmEnable", *c.saved);
        // The manager outlives the cases, so the switches are read again by hand for each saved
        // value.
        manager().InitializeAudioSource();
        EXPECT_EQ(manager().BgmOn(), c.on);
        EXPECT_TRUE(manager().SfxOn());
    }
    manager().SetSfxOn(false);
    manager().SetBgmOn(false);
    // Off and then on, so the saved value must be the last one set.
    manager().SetBgmOn(true);
    // A second opening of the same file sees what has been written out, not what the first one may
    // still hold in memory.
    engine::Database other;
    ASSERT_TRUE(other.Open(dir / "game.db", now).opened);
    engine::KeyValueStore saved(other);
    EXPECT_EQ(saved.GetString("soundEffectEnable"), "False");
    EXPECT_EQ(saved.GetString("bgmEnable"), "True");
}

TEST_F(SoundManagerTest, EffectsNeedAVolumeAboveOneHundredth) {
    // The limit itself is too quiet: 0.01 plays nothing, while 0.011 does.
    store->SetFloat("Sound", 0.01f);
    EXPECT_EQ(manager().soundVolume(), 0.01f);
    EXPECT_EQ(manager().PlaySound("se_click"), nullptr);
    manager().setSoundVolume(0.011f);
    EXPECT_EQ(store->GetFloat("Sound"), 0.011f);
    engine::AudioSource* channel = manager().PlaySound("se_click");
    ASSERT_NE(channel, nullptr);
    EXPECT_TRUE(channel->isPlaying());
    // The volume passed in is multiplied by the saved one before the limit is checked: 0.5 x
    // 0.011.
    EXPECT_EQ(manager().PlaySound("se_click", 0.5f, 1.0f), nullptr) << "0.0055 is too quiet";
    EXPECT_EQ(manager().PlaySound(""), nullptr);
}

TEST_F(SoundManagerTest, PlayedEffectIsHeardAndSilentWhenEffectsAreOff) {
    const auto listen = [&] {
        (void)audio.TakeRenderedSamples();
        runtime.RunFrames(10, 0.02);
        return engine::Rms(audio.TakeRenderedSamples(), 0);
    };
    ASSERT_NE(manager().PlaySound("se_click"), nullptr);
    EXPECT_GT(listen(), 0.05f);
    // With the 0.2 s already heard this makes 0.8 s, past the end of the 0.5 s tone, so no
    // remainder of it can spoil the silence measured below.
    runtime.RunFrames(30, 0.02);
    manager().SetSfxOn(false);
    EXPECT_EQ(manager().PlaySound("se_click"), nullptr);
    EXPECT_EQ(listen(), 0.0f);
}

TEST_F(SoundManagerTest, EffectsNeedAnActiveListener) {
    manager().node().GetComponent<engine::AudioListener>()->setEnabled(false);
    EXPECT_EQ(manager().PlaySound("se_click"), nullptr);
}

TEST_F(SoundManagerTest, MissingClipIsRetriedAndWarnedAboutOnEveryRequest) {
    LogCapture log;
    EXPECT_EQ(manager().PlaySound("se_later"), nullptr);
    EXPECT_EQ(manager().GetClipByName("se_later"), nullptr);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"No Clip in Resources : se_later",
                                                   "No Clip in Resources : se_later"}));
    // A miss is not remembered, so a clip added later is found by the same manager.
    runtime.resources().Add<engine::AudioClip>("Sound/se_later", engine::Tone(660, 0.2f));
    EXPECT_NE(manager().PlaySound("se_later"), nullptr);
    EXPECT_EQ(manager().GetClipByName("se_later").get(), Clip("Sound/se_later"));
    EXPECT_EQ(log.lines.size(), 2u) << "found clips are cached";
}

TEST_F(SoundManagerTest, MusicRequestIsRememberedEvenWhenItsClipIsMissing) {
    LogCapture log;
    manager().PlayBGM("bgm_missing");
    // The name is kept even though nothing can play, and the empty name of the time before it goes
    // into the history.
    EXPECT_EQ(manager().CurrentBgmClipName(), "bgm_missing");
    EXPECT_EQ(manager().BgmHistory(), std::vector<std::string>{""});
    EXPECT_FALSE(manager().IsBgmFading());
}

TEST_F(SoundManagerTest, HistoryKeepsAtMostSixAndDropsThreeAtOnce) {
    for (const char* name : {"a", "b", "c", "d", "e", "f"})
        manager().SaveBgmHistory(name);
    // The list is full with six names, so the oldest three, a to c, go before g is added, which
    // leaves four.
    manager().SaveBgmHistory("g");
    EXPECT_EQ(manager().BgmHistory(), (std::vector<std::string>{"d", "e", "f", "g"}));
    EXPECT_EQ(manager().PopBgmHistory(), "g");
    // Takes off f, e and d. The next call finds the list empty and gets an empty name instead of a
    // failure.
    for (int i = 0; i < 3; ++i)
        (void)manager().PopBgmHistory();
    EXPECT_EQ(manager().PopBgmHistory(), "");
}

TEST_F(SoundManagerTest, PlayBgmBeforeGoesBackAndAnEmptyHistoryKeepsTheTrackPlaying) {
    FadeTo("bgm_a");
    FadeTo("bgm_b");
    // Each request saves the name it replaces: the first saves the empty name, the second "bgm_a".
    EXPECT_EQ(manager().BgmHistory(), (std::vector<std::string>{"", "bgm_a"}));
    manager().PlayBgmBefore();
    runtime.RunFrames(60, 0.02);
    EXPECT_EQ(Playing(), Clip("Sound/bgm_a"));
    EXPECT_EQ(manager().BgmHistory(), std::vector<std::string>{""}) << "going back saves nothing";
    // What comes back now is the empty name. It becomes the current name, but no fade starts and
    // the track goes on.
    manager().PlayBgmBefore();
    EXPECT_FALSE(manager().IsBgmFading());
    EXPECT_EQ(manager().CurrentBgmClipName(), "");
    runtime.RunFrames(10, 0.02);
    EXPECT_EQ(Playing(), Clip("Sound/bgm_a"));
}

TEST_F(SoundManagerTest, CrossFadeRunsOnScaledTimeAndStandsStillWhilePaused) {
    FadeTo("bgm_a");
    engine::AudioSource* outgoing = manager().BgmAudioSource();
    // Full music volume is 0.5. The tolerance is just over one fade step of 0.01, since the last
    // step may fall on either side.
    EXPECT_NEAR(outgoing->volume(), 0.5f, 0.011f);
    manager().PlayBGM("bgm_b");
    runtime.RunFrames(10, 0.02);
    const float midway = outgoing->volume();
    // Ten frames take off 10 x 0.01, from 0.5 down to 0.4.
    EXPECT_NEAR(midway, 0.4f, 0.011f) << "0.02 s / 1 s x 0.5 a frame";
    engine::Time::setTimeScale(0.0f);
    // Two seconds of frames, twice the length of a fade, so a fade running on real time would be
    // over by now.
    runtime.RunFrames(100, 0.02);
    EXPECT_EQ(outgoing->volume(), midway);
    EXPECT_TRUE(outgoing->isPlaying());
    EXPECT_EQ(manager().BgmAudioSource(), outgoing) << "no swap while paused";
    engine::Time::setTimeScale(1.0f);
    // With the ten from before the pause this makes 49 of the 50 frames a fade takes, so the old
    // source is still the current one. Two more carry it past the end.
    runtime.RunFrames(39, 0.02);
    EXPECT_EQ(manager().BgmAudioSource(), outgoing);
    runtime.RunFrames(2, 0.02);
    EXPECT_NE(manager().BgmAudioSource(), outgoing);
    EXPECT_FALSE(outgoing->node().activeSelf());
    // The old source gives up its clip and its node is switched off once the new one has taken
    // over.
    EXPECT_EQ(outgoing->clip(), nullptr);
    EXPECT_EQ(Playing(), Clip("Sound/bgm_b"));
    EXPECT_NEAR(manager().BgmAudioSource()->volume(), 0.5f, 0.011f);
}

TEST_F(SoundManagerTest, SameTrackIsLeftAloneUnlessPausedOrFading) {
    FadeTo("bgm_a");
    engine::AudioSource* music = manager().BgmAudioSource();
    manager().PlayBGM("bgm_a");
    EXPECT_FALSE(manager().IsBgmFading());
    // The position has run on past 1 s, so the second request did not start the track again.
    EXPECT_GT(music->time(), 1.0f);
    manager().PauseBGM();
    manager().ResumeBGM();
    EXPECT_TRUE(manager().IsBgmFading());
    runtime.RunFrames(60, 0.02);
    EXPECT_EQ(Playing(), Clip("Sound/bgm_a"));
    // The 60 frames since resuming are 1.2 s. Had the track gone on from where it was paused, it
    // would be at about 2.4 s.
    EXPECT_LT(manager().BgmAudioSource()->time(), 1.3f) << "faded in again from its start";
    EXPECT_EQ(manager().BgmHistory(), std::vector<std::string>{""});
}

TEST_F(SoundManagerTest, MusicOffDuringAFadeStopsTheNewTrackAndOnFadesItInAgain) {
    FadeTo("bgm_a");
    engine::AudioSource* outgoing = manager().BgmAudioSource();
    manager().PlayBGM("bgm_b");
    runtime.RunFrames(10, 0.02);
    // Stops the outgoing track at once, and the frames that follow must not bring the incoming one
    // up either.
    manager().SetBgmOn(false);
    EXPECT_FALSE(outgoing->isPlaying());
    runtime.RunFrames(60, 0.02);
    EXPECT_EQ(Playing(), nullptr);
    manager().PlayBGM("bgm_a");
    EXPECT_EQ(manager().CurrentBgmClipName(), "bgm_a") << "remembered while off";
    manager().SetBgmOn(true);
    runtime.RunFrames(60, 0.02);
    // Switching on plays the track asked for last, even though that request came while music was
    // off.
    EXPECT_EQ(Playing(), Clip("Sound/bgm_a"));
}

TEST_F(SoundManagerTest, DelayedEffectObeysTheSwitchWhenItPlays) {
    manager().DelayedPlaySound("se_click", 0.5f);
    // 0.4 s is short of the delay of 0.5 s; the six frames after it bring the time to 0.52 s.
    runtime.RunFrames(20, 0.02);
    EXPECT_EQ(audio.voiceCount(), 0);
    runtime.RunFrames(6, 0.02);
    EXPECT_EQ(audio.voiceCount(), 1);
    manager().DelayedPlaySound("se_click", 0.5f);
    // Switched off after the request but before it is due. The 1.2 s that follow also outlast the
    // first tone, so no voice is left to count.
    manager().SetSfxOn(false);
    runtime.RunFrames(60, 0.02);
    EXPECT_EQ(audio.voiceCount(), 0);
}

TEST_F(SoundManagerTest, ManagerKeepsItsListenerAndSurvivesSceneLoads) {
    runtime.scenes().Register("Ingame", [](engine::Scene&) {
        // The scene brings a manager of its own, which must give way to the one already there.
        engine::Node::Create("Sound").AddComponent<SoundManager>();
    });
    SoundManager* first = &manager();
    first->PlayBGM("bgm_a");
    runtime.scenes().LoadSceneNow("Ingame");
    // One frame for the surplus manager to disappear, since the search below must find a single
    // one.
    runtime.Frame(0.02);
    EXPECT_EQ(SoundManager::Instance(), first);
    // The first manager's listener must still be the active one, because effects do not play
    // without it.
    EXPECT_EQ(audio.activeListener(), first->node().GetComponent<engine::AudioListener>());
    EXPECT_EQ(engine::FindObjectsOfType<SoundManager>().size(), 1u);
    EXPECT_EQ(first->CurrentBgmClipName(), "bgm_a");
}

}  // namespace
