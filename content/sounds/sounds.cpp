#include "content/sounds/sounds.hpp"

#include <array>
#include <functional>
#include <vector>

#include "content/sounds/engine_sounds.hpp"
#include "content/sounds/synth.hpp"

namespace content {
namespace {

// Semitones from A4 of the notes the effects use.
constexpr int C5 = 3, E5 = 7, G5 = 10, B5 = 14, C6 = 15, E6 = 19, G6 = 22, C7 = 27;

struct Sound {
    std::vector<Tone> tones;
    float seconds = 0.0f;
};

/// `notes` one after another, each `step` seconds long.
Sound Arpeggio(std::initializer_list<int> notes, float step, Wave wave = Wave::Triangle,
               float gain = 0.5f) {
    Sound sound;
    for (int note : notes) {
        sound.tones.push_back({sound.seconds, step * 1.6f, Note(note), 0.0f, wave, gain});
        sound.seconds += step;
    }
    sound.seconds += step * 0.6f;
    return sound;
}

Sound Glide(float fromHz, float toHz, float seconds, Wave wave = Wave::Sine) {
    return {{{0.0f, seconds, fromHz, toHz, wave, 0.5f}}, seconds};
}

struct Chord {
    int root;  ///< semitones from A4
    bool minor;
};

/// Where a beat of a music loop falls and what plays over it.
struct Beat {
    float start;   ///< seconds
    float length;  ///< seconds
    int index;     ///< 0 to 15
    int root;      ///< the chord's root, semitones from A4
    int third;     ///< 3 for a minor chord, 4 for a major one
};

/// Four bars of four beats over `chords`; `part` adds the tones of each beat.
Sound Loop(float bpm, std::array<Chord, 4> chords,
           const std::function<void(Sound&, const Beat&)>& part) {
    Sound sound;
    const float length = 60.0f / bpm;
    for (int index = 0; index < 16; ++index) {
        const Chord& chord = chords[index / 4];
        part(sound, Beat{index * length, length, index, chord.root, chord.minor ? 3 : 4});
    }
    sound.seconds = 16 * length;
    return sound;
}

// A calm walk through C, Am, F and G: a bass note and two arpeggio notes a beat.
Sound LobbyMusic() {
    return Loop(100.0f, {{{-9, false}, {-12, true}, {-16, false}, {-14, false}}},
                [](Sound& s, const Beat& b) {
                    s.tones.push_back({b.start, b.length * 0.9f, Note(b.root - 12), 0.0f,
                                       Wave::Sine, 0.45f, 0.01f, 0.1f});
                    const int notes[2] = {b.index % 2 == 0 ? 0 : b.third, 7};
                    for (int e = 0; e < 2; ++e) {
                        s.tones.push_back({b.start + e * b.length / 2, b.length * 0.45f,
                                           Note(b.root + 12 + notes[e]), 0.0f, Wave::Triangle,
                                           0.25f, 0.01f, 0.1f});
                    }
                });
}

// A driving Am, F, C, G: kick on the beat, hi-hat off it, eighth bass, sixteenth arpeggio.
Sound RaceMusic() {
    return Loop(140.0f, {{{-12, true}, {-16, false}, {-9, false}, {-14, false}}},
                [](Sound& s, const Beat& b) {
                    s.tones.push_back({b.start, 0.15f, 150.0f, 45.0f, Wave::Sine, 0.9f, 0.002f});
                    s.tones.push_back({b.start + b.length / 2, 0.03f, 8000.0f, 0.0f, Wave::Noise,
                                       0.12f, 0.001f, 0.02f});
                    for (int e = 0; e < 2; ++e) {
                        s.tones.push_back({b.start + e * b.length / 2, b.length * 0.45f,
                                           Note(b.root - 24), 0.0f, Wave::Square, 0.22f});
                    }
                    const int arpeggio[4] = {0, b.third, 7, 12};
                    for (int e = 0; e < 4; ++e) {
                        s.tones.push_back({b.start + e * b.length / 4, b.length * 0.22f,
                                           Note(b.root + 12 + arpeggio[e]), 0.0f, Wave::Triangle,
                                           0.18f, 0.003f, 0.04f});
                    }
                });
}

Sound Whoosh() {
    return {{{0.0f, 0.45f, 1.0f, 0.0f, Wave::Noise, 0.35f, 0.08f, 0.3f},
             {0.0f, 0.45f, 220.0f, 660.0f, Wave::Triangle, 0.3f, 0.05f, 0.3f}},
            0.45f};
}

struct Recipe {
    std::string_view name;
    Sound (*make)();
};

// Each placeholder suggests what it stands for: blips for buttons, rising tones for success,
// falling ones for failure, fanfares for wins.
constexpr Recipe kRecipes[] = {
    {"bgm_lobby", LobbyMusic},
    {"bgm_race", RaceMusic},
    {"se_normal_btn", [] { return Glide(880.0f, 1320.0f, 0.06f); }},
    {"se_race_btn",
     [] {
         return Arpeggio({C6, G6}, 0.07f, Wave::Square, 0.4f);
     }},
    {"se_racing_start", [] { return Arpeggio({C7}, 0.35f, Wave::Square, 0.4f); }},
    {"se_racing_finish",
     [] {
         return Arpeggio({C5, E5, G5, C6, E6, G6}, 0.09f);
     }},
    {"se_control_ui_pop", [] { return Glide(400.0f, 900.0f, 0.08f); }},
    {"se_control_fail", [] { return Glide(300.0f, 150.0f, 0.25f, Wave::Square); }},
    {"se_control_zone", [] { return Glide(660.0f, 990.0f, 0.06f, Wave::Triangle); }},
    {"se_boost_low", [] { return Glide(200.0f, 300.0f, 0.15f, Wave::Triangle); }},
    {"se_boost_bad", [] { return Glide(220.0f, 160.0f, 0.15f, Wave::Square); }},
    {"se_boost_mid", [] { return Glide(400.0f, 700.0f, 0.18f, Wave::Triangle); }},
    {"se_boost_good",
     [] {
         return Arpeggio({E5, G5}, 0.08f);
     }},
    {"se_boost_strong", [] { return Glide(300.0f, 1200.0f, 0.3f, Wave::Square); }},
    {"se_boost_perfect",
     [] {
         return Arpeggio({C6, E6, G6}, 0.07f);
     }},
    {"se_manual_boost_enable",
     [] {
         return Arpeggio({G5, C6, E6, G6, C7}, 0.05f, Wave::Sine);
     }},
    {"se_manual_boost_use", Whoosh},
    {"se_round_pass_success",
     [] {
         return Arpeggio({C5, E5, G5, C6}, 0.12f);
     }},
    {"se_round_pass_fail",
     [] {
         return Arpeggio({G5, E5 - 1, C5}, 0.18f, Wave::Square, 0.4f);
     }},
    {"se_crowned_champ",
     [] {
         return Arpeggio({C5, E5, G5, C6, G5, C6, E6, C7}, 0.13f);
     }},
    {"se_crowned_winner",
     [] {
         return Arpeggio({C5, E5, G5, C6}, 0.15f, Wave::Sine);
     }},
    {"se_buy",
     [] {
         return Arpeggio({B5, E6}, 0.06f, Wave::Square, 0.35f);
     }},
    {"se_get_reward",
     [] {
         return Arpeggio({C6, E6, G6, C7}, 0.05f, Wave::Sine);
     }},
    {"se_upgrade", [] { return Glide(330.0f, 990.0f, 0.35f, Wave::Triangle); }},
    {"se_mission_slot", [] { return Glide(1600.0f, 1200.0f, 0.03f, Wave::Square); }},
};

constexpr auto kNames = RecipeNames(kRecipes);

}  // namespace

std::span<const std::string_view> SoundNames() {
    return kNames;
}

void RegisterSounds(engine::Resources& resources, ClipSound sound) {
    RegisterEngineSounds(resources, sound);
    for (const Recipe& recipe : kRecipes) {
        // The notes are cheap to list; mixing them is what takes the time.
        const std::size_t length = RenderLength(recipe.make().seconds, kSynthRate);
        RegisterSynthClip(
            resources, recipe.name, length,
            [make = recipe.make] {
                const Sound made = make();
                return Render(made.tones, made.seconds, kSynthRate);
            },
            sound);
    }
}

}  // namespace content
