// The player's engine sound, heard through the loopback audio device.
#include "vehicle/custom_car_audio.hpp"

#include <gtest/gtest.h>

#include "engine/audio/audio_engine.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/node.hpp"
#include "engine/core/time.hpp"
#include "services/sound_manager.hpp"
#include "tests/engine/audio/audio_test_support.hpp"
#include "tests/services/services_test_support.hpp"
#include "vehicle/custom_car_controller.hpp"

namespace {

constexpr int kRate = 24000;
// Each loop a tone of its own, so what is heard tells which loop plays and how fast.
constexpr float kLowAccelHz = 200.0f, kLowDecelHz = 300.0f, kHighAccelHz = 400.0f,
                kHighDecelHz = 500.0f, kSkidHz = 1000.0f;

// Renders the car's sound into memory instead of a speaker, so a test can check both the channel
// settings and what comes out. Some tests hand over a controller and let frames start the sound;
// others call StartSound and set revs and throttle themselves.
class CustomCarAudioTest : public ::testing::Test, protected SavedGame {
  protected:
    CustomCarAudioTest() {
        auto& resources = runtime.resources();
        resources.Add<engine::AudioClip>("Sound/engine_low_accel", engine::Tone(kLowAccelHz, 3));
        resources.Add<engine::AudioClip>("Sound/engine_low_decel", engine::Tone(kLowDecelHz, 3));
        resources.Add<engine::AudioClip>("Sound/engine_high_accel", engine::Tone(kHighAccelHz, 3));
        resources.Add<engine::AudioClip>("Sound/engine_high_decel", engine::Tone(kHighDecelHz, 3));
        resources.Add<engine::AudioClip>("Sound/se_skid_loop", engine::Tone(kSkidHz, 3));
        (void)SoundManager::Instance();  // the listener
        controller = &engine::Node::Create("PlayerCar").AddComponent<CustomCarController>();
    }
    CustomCarAudio& car() { return *CustomCarAudio::Instance(); }
    /// What a player hears over the next `frames` frames: loudness and pitch (Hz).
    struct Heard {
        float rms;
        float hz;
    };
    // Samples from before the call are thrown away, so the result covers this stretch alone. The
    // default of 25 frames is half a second, long enough for 150 waves of a 300 Hz tone.
    Heard Listen(int frames = 25) {
        (void)audio.TakeRenderedSamples();
        runtime.RunFrames(frames, 0.02);
        const std::vector<float> samples = audio.TakeRenderedSamples();
        // Two channels are interleaved, so half the sample count is the number of moments in time:
        // 12000 for half a second at this rate.
        const float seconds = static_cast<float>(samples.size() / 2) / kRate;
        return {engine::Rms(samples, 0),
                static_cast<float>(engine::RisingCrossings(samples)) / seconds};
    }
    // A missing channel gives -1, which cannot pass for a silent one at 0.
    static float Volume(const engine::AudioSource* channel) {
        return channel ? channel->volume() : -1.0f;
    }

    // Initialised after the SavedGame base, which brings the runtime, and before the constructor
    // body, so the device exists when the clips and the sound manager are set up.
    engine::AudioEngine& audio = engine::InstallAudio(
        runtime, {.output = engine::AudioOutput::Loopback, .sampleRate = kRate});
    CustomCarController* controller = nullptr;
};

TEST_F(CustomCarAudioTest, AtRestOffThrottleOnlyTheLowOffThrottleLoopIsHeardAtTheLowestPitch) {
    car().m_CarController = controller;  // standing: revs 0, no throttle
    runtime.RunFrames(2, 0.02);
    ASSERT_TRUE(car().startedSound()) << "starts by itself with effects on and the game running";
    EXPECT_FLOAT_EQ(Volume(car().lowDecel()), 1.0f);
    EXPECT_FLOAT_EQ(Volume(car().lowAccel()), 0.0f);
    EXPECT_FLOAT_EQ(Volume(car().highAccel()), 0.0f);
    EXPECT_FLOAT_EQ(Volume(car().highDecel()), 0.0f);
    EXPECT_FLOAT_EQ(car().lowDecel()->pitch(), car().lowPitchMin * car().pitchMultiplier);
    const Heard heard = Listen();
    EXPECT_GT(heard.rms, 0.05f);
    // The band of 24 Hz around 300 stays well clear of the neighbouring tones at 200 and 400.
    EXPECT_NEAR(heard.hz, kLowDecelHz, kLowDecelHz * 0.08f);
}

TEST_F(CustomCarAudioTest, AtFullRevsOnFullThrottleOnlyTheHighLoopIsHeardAtOneAndAHalf) {
    car().StartSound();
    car().UpdateChannels(1.0f, 1.0f);  // no car handed over: nothing overrides these
    EXPECT_FLOAT_EQ(Volume(car().highAccel()), 1.0f);
    EXPECT_FLOAT_EQ(Volume(car().highDecel()), 0.0f);
    EXPECT_FLOAT_EQ(Volume(car().lowAccel()), 0.0f);
    EXPECT_FLOAT_EQ(Volume(car().lowDecel()), 0.0f);
    EXPECT_FLOAT_EQ(car().highAccel()->pitch(), 1.5f);
    // 400 Hz played at 1.5 is heard as 600; the tolerance of 48 Hz keeps it apart from every
    // loop's own tone.
    const Heard heard = Listen();
    EXPECT_NEAR(heard.hz, kHighAccelHz * 1.5f, kHighAccelHz * 0.12f);
}

TEST_F(CustomCarAudioTest, HalfwayTheFourLoopsShareTheSoundByRevsAndThrottle) {
    car().StartSound();
    car().UpdateChannels(0.5f, 0.5f);
    // Each fade is shaped 1 - (1 - x)^2: a half becomes three quarters.
    for (const auto* channel :
         {car().lowAccel(), car().lowDecel(), car().highAccel(), car().highDecel()})
        EXPECT_FLOAT_EQ(Volume(channel), 0.75f * 0.75f);
    EXPECT_FLOAT_EQ(car().lowAccel()->pitch(), 3.0f) << "ULerp(1, 6, 0.5) = 3.5, capped at 3";
}

TEST_F(CustomCarAudioTest, SwitchedOffMidRaceItStaysSilentUntilEffectsAreOnAgain) {
    car().m_CarController = controller;
    // Running frames with a controller starts the sound, so this proves it was audible before the
    // switch.
    ASSERT_GT(Listen().rms, 0.05f);
    // Effects go off before the sound is stopped, because with them on the next frame would start
    // it again by itself.
    SoundManager::Instance()->SetSfxOn(false);
    car().StopSound();  // what the settings and pause popups do
    const Heard off = Listen();
    EXPECT_FALSE(car().startedSound());
    EXPECT_TRUE(car().node().GetComponents<engine::AudioSource>().empty());
    EXPECT_EQ(off.rms, 0.0f);
    SoundManager::Instance()->SetSfxOn(true);
    EXPECT_GT(Listen().rms, 0.05f);
    EXPECT_TRUE(car().startedSound());
}

TEST_F(CustomCarAudioTest, APausedGameDoesNotBringTheSoundBack) {
    car().m_CarController = controller;
    runtime.RunFrames(2, 0.02);
    car().StopSound();
    // Effects are still on, so the stopped clock is all that holds the sound back here. Frames
    // keep being rendered, which is why silence can be measured.
    engine::Time::setTimeScale(0.0f);
    EXPECT_EQ(Listen().rms, 0.0f);
    EXPECT_FALSE(car().startedSound());
    engine::Time::setTimeScale(1.0f);
    runtime.RunFrames(2, 0.02);
    EXPECT_TRUE(car().startedSound());
}

TEST_F(CustomCarAudioTest, SkidLoopPlaysOnRequestAndNotWithEffectsOff) {
    car().StartSound();
    car().PlaySkid();
    EXPECT_TRUE(car().skid()->isPlaying());
    EXPECT_NEAR(Listen(10).hz, kSkidHz, kSkidHz * 0.08f);
    car().StopSkid();
    EXPECT_FALSE(car().skid()->isPlaying());
    // StopSound is not called, so the skid channel still exists and can be asked whether it plays;
    // PlaySkid must ignore the request.
    SoundManager::Instance()->SetSfxOn(false);
    car().PlaySkid();
    EXPECT_FALSE(car().skid()->isPlaying());
}

}  // namespace
