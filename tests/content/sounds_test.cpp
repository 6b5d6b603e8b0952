/*
 * Loads registered sounds from a runtime's resources and checks the samples that come back: their
 * loudness, length, silence and the seam where music repeats. A test must call RegisterSounds on a
 * runtime before its first Load, and clips are then found under "Sound/" plus the bare name. The
 * table of played names drives the first test, while the silent comparison takes its names from
 * the content's own lists, engine sounds included.
 */
#include "content/sounds/sounds.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "content/sounds/engine_sounds.hpp"
#include "engine/audio/audio_clip.hpp"
#include "engine/core/runtime.hpp"

namespace content {
namespace {

// Every name the game plays, from its table of music and effects.
constexpr std::string_view kPlayed[] = {
    "bgm_lobby",           "bgm_race",
    "se_normal_btn",       "se_race_btn",
    "se_racing_start",     "se_racing_finish",
    "se_control_ui_pop",   "se_control_fail",
    "se_control_zone",     "se_boost_low",
    "se_boost_bad",        "se_boost_mid",
    "se_boost_good",       "se_boost_strong",
    "se_boost_perfect",    "se_manual_boost_enable",
    "se_manual_boost_use", "se_round_pass_success",
    "se_round_pass_fail",  "se_crowned_champ",
    "se_crowned_winner",   "se_buy",
    "se_get_reward",       "se_upgrade",
    "se_mission_slot",
};

TEST(SoundsTest, EveryPlayedNameLoadsAsAnAudibleClip) {
    engine::Runtime runtime;
    RegisterSounds(runtime.resources());
    // Together with the loads below, the count catches a sound that is registered but absent from
    // the table.
    EXPECT_EQ(SoundNames().size(), std::size(kPlayed));
    for (std::string_view name : kPlayed) {
        SCOPED_TRACE(name);
        auto clip = runtime.resources().Load<engine::AudioClip>("Sound/" + std::string(name));
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->name(), name);
        const bool music = name.starts_with("bgm_");
        EXPECT_TRUE(music ? clip->length() > 5.0f : clip->length() < 1.5f) << clip->length();
        const auto [low, high] = std::minmax_element(clip->data().begin(), clip->data().end());
        // As int, a low of -32768 negates to 32768, which 16 bits cannot hold. The larger
        // magnitude counts, so a peak on either side of zero will do.
        EXPECT_GT(std::max(-int{*low}, int{*high}), 16000) << "loud enough to hear";
    }
}

TEST(SoundsTest, SilentClipsLastAsLongAsTheSynthesisedOnes) {
    engine::Runtime heard, silent;
    RegisterSounds(heard.resources());
    RegisterSounds(silent.resources(), ClipSound::Silent);
    std::vector<std::string_view> names(SoundNames().begin(), SoundNames().end());
    names.insert(names.end(), EngineSoundNames().begin(), EngineSoundNames().end());
    for (std::string_view name : names) {
        SCOPED_TRACE(name);
        const std::string path = "Sound/" + std::string(name);
        auto made = heard.resources().Load<engine::AudioClip>(path);
        auto quiet = silent.resources().Load<engine::AudioClip>(path);
        ASSERT_NE(quiet, nullptr);
        EXPECT_EQ(quiet->name(), made->name());
        EXPECT_EQ(quiet->samples(), made->samples());
        EXPECT_EQ(quiet->frequency(), made->frequency());
        // all_of also holds for an empty range, so the sample count compared above is what ties
        // the silence to a real length.
        EXPECT_TRUE(std::ranges::all_of(quiet->data(), [](std::int16_t s) { return s == 0; }));
    }
}

TEST(SoundsTest, MusicLoopsWithoutAClick) {
    engine::Runtime runtime;
    RegisterSounds(runtime.resources());
    for (const char* name : {"Sound/bgm_lobby", "Sound/bgm_race"}) {
        SCOPED_TRACE(name);
        const auto& data = runtime.resources().Load<engine::AudioClip>(name)->data();
        // A loop plays the first sample right after the last, so a large step between them is
        // heard as a click. 2000 is about 6% of the 16-bit peak.
        EXPECT_LT(std::abs(data.back() - data.front()), 2000);
    }
}

}  // namespace
}  // namespace content
