/*
 * Checks the playing state of a single audio source: position, looping, pause, one-shots,
 * activation and limits. Each test starts sounds, runs a known number of 0.02 s frames and
 * compares the position with frames times pitch. The clip set on a source has one position that
 * can be paused and resumed, while each one-shot takes a voice of its own. Stopping or
 * deactivating the source ends both kinds.
 */
#include "engine/audio/audio_source.hpp"

#include <gtest/gtest.h>

#include "engine/audio/audio_listener.hpp"
#include "engine/core/node.hpp"
#include "tests/engine/audio/audio_test_support.hpp"

namespace engine {
namespace {

// A silent output keeps time frame by frame, so playing state can be checked without a device.
class AudioSourceTest : public ::testing::Test {
  protected:
    // With playOnAwake off, sound starts only when a test calls for it.
    AudioSource& NewSource(const char* name = "Speaker") {
        AudioSource& source = Node::Create(name).AddComponent<AudioSource>();
        source.playOnAwake = false;
        return source;
    }

    // Must stay above the engine: members are built in the order they are declared, and
    // InstallAudio needs a finished runtime.
    Runtime runtime;
    AudioEngine& audio = InstallAudio(runtime, {.output = AudioOutput::Silent});
};

TEST_F(AudioSourceTest, ClipPlaysToItsEndUnlessItLoops) {
    AudioSource& once = NewSource();
    AudioSource& looped = NewSource();
    once.setClip(Tone(440, 0.5f));
    looped.setClip(Tone(440, 0.5f));
    looped.loop = true;
    once.Play();
    looped.Play();
    // Twelve frames make 0.24 s, about halfway through the 0.5 s clip.
    runtime.RunFrames(12, 0.02);
    EXPECT_TRUE(once.isPlaying());
    EXPECT_NEAR(once.time(), 0.24f, 1e-3f);
    // 26 frames in all make 0.52 s. The single play has ended and its position is back at 0, while
    // the looped one is 0.02 s into its second pass.
    runtime.RunFrames(14, 0.02);
    EXPECT_FALSE(once.isPlaying());
    EXPECT_EQ(once.time(), 0.0f);
    EXPECT_TRUE(looped.isPlaying());
    EXPECT_NEAR(looped.time(), 0.02f, 1e-3f) << "wrapped round to the start";
}

TEST_F(AudioSourceTest, StartTimePitchAndPauseMoveThePlayPosition) {
    AudioSource& source = NewSource();
    source.setClip(Tone(440, 2.0f));
    // Start at 1.0 s, then 10 frames of 0.02 s at double pitch add 0.4 s, which gives 1.4 s.
    source.setTime(1.0f);
    source.setPitch(2.0f);
    source.Play();
    runtime.RunFrames(10, 0.02);
    EXPECT_NEAR(source.time(), 1.4f, 1e-3f);
    source.Pause();
    EXPECT_FALSE(source.isPlaying());
    // Frames that pass during a pause must not move the position, so it still reads 1.4 s.
    runtime.RunFrames(10, 0.02);
    EXPECT_NEAR(source.time(), 1.4f, 1e-3f);
    source.UnPause();
    EXPECT_TRUE(source.isPlaying());
    source.Play();
    EXPECT_EQ(source.time(), 0.0f) << "Play restarts from the beginning";
}

TEST_F(AudioSourceTest, OneShotsOverlapAndStopWithTheSource) {
    AudioSource& source = NewSource();
    auto clip = Tone(440, 1.0f);
    source.PlayOneShot(clip, 0.5f);
    // The second call does not cut off the first; each holds a voice, and one Stop ends both.
    source.PlayOneShot(clip);
    runtime.Frame(0.02);
    EXPECT_EQ(audio.voiceCount(), 2);
    EXPECT_TRUE(source.isPlaying());
    source.Stop();
    EXPECT_EQ(audio.voiceCount(), 0);
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTest, InactiveOrDisabledSourcesAreSilentAndPlayOnAwakeRestarts) {
    // Built without NewSource to keep the default playOnAwake. The component is added before it
    // has a clip, so the first start needs an explicit Play.
    AudioSource& source = Node::Create("Speaker").AddComponent<AudioSource>();
    source.setClip(Tone(440, 1.0f));
    source.Play();
    ASSERT_TRUE(source.isPlaying());
    source.node().SetActive(false);
    EXPECT_FALSE(source.isPlaying());
    // Both ways of starting a sound are tried, and neither may take a voice.
    source.Play();
    source.PlayOneShot(source.clip());
    EXPECT_EQ(audio.voiceCount(), 0) << "an inactive source does not play";
    source.node().SetActive(true);
    EXPECT_TRUE(source.isPlaying()) << "playOnAwake plays again on activation";
    source.setClip(Tone(220, 1.0f));
    EXPECT_FALSE(source.isPlaying()) << "a new clip stops the old one";
    Object::Destroy(&source.node());
    // Comes between Destroy and the next frame, so it relies on the component still existing until
    // that frame runs.
    source.Play();
    runtime.Frame(0.02);
    EXPECT_EQ(audio.voiceCount(), 0);
}

TEST_F(AudioSourceTest, VolumeAndPitchAreClamped) {
    AudioSource& source = NewSource();
    // Volume is held to 0 to 1 and pitch to 0 to 3; one value beyond each end is tried.
    source.setVolume(1.5f);
    source.setPitch(-1.0f);
    EXPECT_EQ(source.volume(), 1.0f);
    EXPECT_EQ(source.pitch(), 0.0f);
    source.setVolume(-0.2f);
    source.setPitch(6.0f);
    EXPECT_EQ(source.volume(), 0.0f);
    EXPECT_EQ(source.pitch(), 3.0f);
}

TEST(AudioWithoutEngineTest, SourcesDoNothingWhenAudioIsNotInstalled) {
    // InstallAudio is left out on purpose for this case: the calls must return quietly and the
    // source must not claim to play.
    Runtime runtime;
    AudioSource& source = Node::Create("Speaker").AddComponent<AudioSource>();
    source.setClip(Tone(440, 1.0f));
    source.Play();
    source.PlayOneShot(source.clip());
    runtime.Frame(0.02);
    EXPECT_FALSE(source.isPlaying());
}

}  // namespace
}  // namespace engine
