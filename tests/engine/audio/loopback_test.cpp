// What the game sounds like, rendered through OpenAL's loopback device frame by frame.
#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/audio_engine.hpp"
#include "engine/audio/audio_listener.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/node.hpp"
#include "tests/engine/audio/audio_test_support.hpp"

namespace engine {
namespace {

// Fixture that turns game frames into real samples: Speaker places a source, Listen runs frames
// and returns the interleaved stereo they produced.
class LoopbackTest : public ::testing::Test {
  protected:
    // The sample counts and crossing counts below assume this rate. A fatal failure in SetUp also
    // keeps the test body from running.
    void SetUp() override { ASSERT_EQ(audio.sampleRate(), 24000) << "no loopback device"; }

    // The position matters only when `spatial` is set; other sources sound the same anywhere.
    AudioSource& Speaker(Vector3 position = Vector3(0.0f), bool spatial = false) {
        Node& node = Node::Create("Speaker");
        node.setPosition(position);
        AudioSource& source = node.AddComponent<AudioSource>();
        source.playOnAwake = false;
        source.spatial = spatial;
        return source;
    }
    /// The output of `seconds` of frames of 0.02 s.
    std::vector<float> Listen(float seconds, const std::function<void()>& eachFrame = {}) {
        (void)audio.TakeRenderedSamples();
        // Adding 0.5 rounds to the nearest frame, as a float quotient just under 10 would
        // otherwise be cut to 9. Samples left from earlier were dropped first, so the result
        // covers this call alone.
        for (int frame = 0; frame < static_cast<int>(seconds / 0.02f + 0.5f); ++frame) {
            // Runs before the frame, so a move made here is part of what that frame renders.
            if (eachFrame)
                eachFrame();
            runtime.Frame(0.02);
        }
        return audio.TakeRenderedSamples();
    }

    // Declared first because the engine is installed into it and the listener's node is created
    // after both.
    Runtime runtime;
    AudioEngine& audio =
        InstallAudio(runtime, {.output = AudioOutput::Loopback, .sampleRate = 24000});
    AudioListener& listener = Node::Create("Ears").AddComponent<AudioListener>();
};

TEST_F(LoopbackTest, SilenceUntilAnEffectPlays) {
    const std::vector<float> quiet = Listen(0.2f);
    // 0.2 s at 24000 samples a second is 4800, times two channels.
    EXPECT_EQ(quiet.size(), 2u * 4800u);
    EXPECT_EQ(Rms(quiet, 0), 0.0f);
    Speaker().PlayOneShot(Tone(440, 1.0f));
    EXPECT_GT(Rms(Listen(0.2f), 0), 0.1f);
}

TEST_F(LoopbackTest, NothingIsHeardWithoutAListener) {
    listener.node().SetActive(false);
    Speaker().PlayOneShot(Tone(440, 1.0f));
    EXPECT_EQ(Rms(Listen(0.2f), 0), 0.0f);
}

TEST_F(LoopbackTest, VolumeScalesWhatIsHeard) {
    AudioSource& source = Speaker();
    source.PlayOneShot(Tone(440, 2.0f));
    const float full = Rms(Listen(0.2f), 0);
    // The first tone still has most of its 2 s left and would add to the second measurement.
    source.Stop();
    source.setVolume(0.5f);
    // Source volume and one-shot volume multiply: 0.5 times 0.5 is a quarter of the full level.
    source.PlayOneShot(Tone(440, 2.0f), 0.5f);
    const float quarter = Rms(Listen(0.2f), 0);
    EXPECT_NEAR(full / quarter, 4.0f, 0.2f);
}

TEST_F(LoopbackTest, DoublePitchDoublesTheFrequency) {
    AudioSource& source = Speaker();
    // Listening takes 0.6 s at normal pitch and 0.6 s at double, which uses 1.8 s of the clip, so
    // it never runs out.
    source.setClip(Tone(300, 4.0f));
    source.Play();
    (void)Listen(0.1f);
    // One rising crossing per cycle: 300 Hz over 0.5 s gives 150. The 0.1 s heard before each
    // count keeps the start or the pitch change out of it.
    const int normal = RisingCrossings(Listen(0.5f));
    source.setPitch(2.0f);
    (void)Listen(0.1f);
    const int doubled = RisingCrossings(Listen(0.5f));
    EXPECT_NEAR(normal, 150, 3);
    EXPECT_NEAR(doubled, 300, 4);
}

TEST_F(LoopbackTest, SpatialSoundsPanAndFadeWithDistance) {
    AudioSource& near = Speaker(Vector3(2.0f, 0.0f, 0.0f), true);
    near.setClip(Tone(440, 2.0f));
    near.Play();
    const std::vector<float> right = Listen(0.2f);
    EXPECT_GT(Rms(right, 1), 2.0f * Rms(right, 0)) << "a source on the right is heard on the right";
    // Straight along z the sound is centred, so the left channel alone can be compared at both
    // distances.
    near.node().setPosition(Vector3(0.0f, 0.0f, 2.0f));
    const float atTwo = Rms(Listen(0.2f), 0);
    near.node().setPosition(Vector3(0.0f, 0.0f, 8.0f));
    (void)Listen(0.04f);
    // From 2 to 8 units the distance grows fourfold, so the level should fall to a quarter.
    const float atEight = Rms(Listen(0.2f), 0);
    EXPECT_NEAR(atTwo / atEight, 4.0f, 0.3f) << "gain falls as minDistance / distance";
}

TEST_F(LoopbackTest, ApproachingSourceSoundsHigherUnlessDopplerIsOff) {
    // Sixty frames at about 0.69 units each bring it some 41 units closer, so it is still
    // approaching at the end and has not passed the listener.
    AudioSource& source = Speaker(Vector3(0.0f, 0.0f, 60.0f), true);
    source.maxDistance = 1000.0f;
    source.setClip(Tone(440, 4.0f));
    source.Play();
    // Moves 34.33 units a second, a tenth of the speed of sound used in the expected value.
    const auto approach = [&] { source.node().Translate(Vector3(0.0f, 0.0f, -34.33f * 0.02f)); };
    (void)Listen(0.1f, approach);
    const int shifted = RisingCrossings(Listen(0.5f, approach));
    // The source keeps moving, so the Doppler setting is the one thing that differs between the
    // two counts.
    source.dopplerLevel = 0.0f;
    (void)Listen(0.1f, approach);
    const int plain = RisingCrossings(Listen(0.5f, approach));
    // 440 Hz over 0.5 s gives 220 crossings; the approach raises that to about 244.
    EXPECT_NEAR(plain, 220, 3);
    EXPECT_NEAR(shifted, 220 * 1.111f, 4) << "343.3 / (343.3 - 34.33)";
}

}  // namespace
}  // namespace engine
