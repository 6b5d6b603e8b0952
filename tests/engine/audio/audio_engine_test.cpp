/*
 * Checks how the audio engine shares a fixed number of voices, picks a listener and copes without
 * a sound device. Most tests use the silent output with a small voice limit, start sounds of
 * chosen priority and see which sources are still playing. A lower priority number means a more
 * important sound. Time moves on only when the runtime runs frames, so sounds started in a row
 * compete at the same moment.
 */
#include "engine/audio/audio_engine.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/audio/audio_listener.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/log.hpp"
#include "engine/core/node.hpp"
#include "tests/engine/audio/audio_test_support.hpp"

namespace engine {
namespace {

// No clip is set, so nothing plays until the test asks for it.
AudioSource& Speaker(int priority) {
    AudioSource& source = Node::Create("Speaker").AddComponent<AudioSource>();
    source.priority = priority;
    return source;
}

TEST(AudioEngineTest, BusyVoicesGoToTheMoreImportantSound) {
    Runtime runtime;
    AudioEngine& audio = InstallAudio(runtime, {.output = AudioOutput::Silent, .voices = 2});
    auto clip = Tone(440, 1.0f);
    AudioSource& older = Speaker(128);
    AudioSource& newer = Speaker(128);
    older.PlayOneShot(clip);
    newer.PlayOneShot(clip);
    // Both voices are held at 128, so a sound at 200 is refused and takes no one's place.
    AudioSource& minor = Speaker(200);
    minor.PlayOneShot(clip);
    EXPECT_FALSE(minor.isPlaying()) << "less important than everything playing";
    // Priority 0 outranks both holders. They tie at 128, so age decides and the older one is cut
    // off.
    AudioSource& major = Speaker(0);
    major.PlayOneShot(clip);
    EXPECT_TRUE(major.isPlaying());
    EXPECT_FALSE(older.isPlaying()) << "the oldest of the least important gave way";
    EXPECT_TRUE(newer.isPlaying());
    // The new sound replaced a voice and did not add one, so the limit of 2 holds.
    EXPECT_EQ(audio.voiceCount(), 2);
}

TEST(AudioEngineTest, AnEffectBurstTakesOtherEffectsBeforeTheMusic) {
    Runtime runtime;
    InstallAudio(runtime, {.output = AudioOutput::Silent, .voices = 2});
    // Music and effects share priority 50, and the music is the oldest voice. Going by age alone,
    // the second effect would end it; instead effects 2 to 5 each replace the effect before.
    AudioSource& music = Speaker(50);
    music.setClip(Tone(220, 4.0f));
    music.loop = true;
    music.Play();
    AudioSource& effects = Speaker(50);
    for (int i = 0; i < 5; ++i)
        effects.PlayOneShot(Tone(880, 1.0f));
    EXPECT_TRUE(music.isPlaying());
    EXPECT_TRUE(effects.isPlaying());
}

TEST(AudioEngineTest, FinishedVoicesFreeTheirPlaceForNewSounds) {
    Runtime runtime;
    AudioEngine& audio = InstallAudio(runtime, {.output = AudioOutput::Silent, .voices = 1});
    AudioSource& source = Speaker(128);
    source.PlayOneShot(Tone(440, 0.1f));
    // Six frames of 0.02 s make 0.12 s, just past the end of the 0.1 s tone.
    runtime.RunFrames(6, 0.02);
    // Priority 255 ranks below 128, so this sound can start only if the finished voice has given
    // up its place.
    AudioSource& next = Speaker(255);
    next.PlayOneShot(Tone(440, 0.1f));
    EXPECT_TRUE(next.isPlaying());
    EXPECT_EQ(audio.voiceCount(), 1);
}

TEST(AudioEngineTest, ListenerIsTheNewestActiveOne) {
    Runtime runtime;
    AudioEngine& audio = InstallAudio(runtime, {.output = AudioOutput::Silent});
    EXPECT_EQ(audio.activeListener(), nullptr);
    AudioListener& first = Node::Create("First").AddComponent<AudioListener>();
    AudioListener& second = Node::Create("Second").AddComponent<AudioListener>();
    EXPECT_EQ(audio.activeListener(), &second);
    // One listener is ruled out through its node and the other through its own enabled flag;
    // either is enough.
    second.node().SetActive(false);
    EXPECT_EQ(audio.activeListener(), &first);
    first.setEnabled(false);
    EXPECT_EQ(audio.activeListener(), nullptr);
}

// A machine without a sound device runs silent after one log line. OpenAL reads its driver list
// once per process, so this runs in a fresh copy of the test program.
TEST(AudioEngineDeathTest, NoDeviceMeansSilenceAndOneLogLine) {
    // The threadsafe style runs the test program again for the child. There the driver variable is
    // set before audio is installed, and the log sink before the runtime exists, so the line is
    // caught. The child reports through its exit code: 0 needs exactly one line and a source that
    // still counts as playing.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            setenv("ALSOFT_DRIVERS", "no-such-driver", 1);
            std::vector<std::string> lines;
            Log::SetSink([&](LogLevel, std::string_view line) { lines.emplace_back(line); });
            Runtime runtime;
            InstallAudio(runtime);
            AudioSource& source = Node::Create("Speaker").AddComponent<AudioSource>();
            source.setClip(Tone(440, 1.0f));
            source.Play();
            runtime.Frame(0.02);
            std::exit(lines.size() == 1 && source.isPlaying() ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace engine
