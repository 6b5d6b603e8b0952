#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/date_time.hpp"
#include "game/game_enums.hpp"

namespace apex {

/// Who touches the race under --autoplay: the good player (the default), a careless one, or
/// nobody.
enum class AutoplayPlayer { Good, Careless, None };

/// What the player or a script asked for on the command line.
struct Options {
    bool help = false;
    bool headless = false;
    bool autoplay = false;
    int frames = -1;     ///< stop after this many frames; < 0 runs until quit
    int races = -1;      ///< with --autoplay: stop after this many races
    std::string report;  ///< with --autoplay: CSV file of one line per race
    AutoplayPlayer player = AutoplayPlayer::Good;  ///< with --autoplay: who touches the race
    unsigned seed = 1;
    std::string dataDir;     ///< empty: $XDG_DATA_HOME/apex-sprint
    std::string screenshot;  ///< PNG written after the last frame
    std::string ads = "fill";
    std::optional<engine::DateTime> clock;  ///< local start time of a fake clock
    bool printAnalytics = false;
    bool printNotifications = false;
    bool uiGallery = false;  ///< show every kind of interface widget instead of the game
    bool carSheet = false;   ///< show the twenty cars side by side instead of the game
    bool demoStage = false;  ///< show the test stage with eight cars instead of the game
    bool debugMenu = false;  ///< debug actions: the race's "b" and "r" keys, the settings' buttons
    bool fps = false;        ///< show the frame rate (also the stored desktop setting)
    std::string storeId;     ///< the store's package id for the review link; empty: the game's
    std::string record;      ///< write each race's touches to this file
    std::string replay;      ///< play this file's touches instead of the player's
    LightTimeZone zone = LightTimeZone::DESERT_DAY;  ///< lighting of the demo stage
    std::string stage;   ///< the demo's stage asset name; empty: the zone's usual stage
    int round = 1;       ///< the demo's round, 1 to 4
    int sheetLevel = 3;  ///< the car sheet's decal level, 1 to 5
    int sheetPaint = 1;  ///< the car sheet's paint: 1 the car's first decal, 2 its won one
};

/// The outcome of parsing: options, or one line saying what was wrong.
struct ParseResult {
    Options options;
    std::string error;  ///< empty when the command line is valid
};

[[nodiscard]] ParseResult ParseCommandLine(const std::vector<std::string>& arguments);
/// The --help text: every flag with its value and meaning.
[[nodiscard]] std::string HelpText();
/// Where saves live when --data-dir is not given.
[[nodiscard]] std::string DefaultDataDir();

}  // namespace apex
