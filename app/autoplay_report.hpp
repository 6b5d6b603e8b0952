#pragma once

#include <cstdio>
#include <memory>
#include <string>

namespace apex {

/// One line of the autoplay report: a race as the result screen showed it, with the balances
/// once its reward was paid, and the coins spent on upgrades and cars between the previous race
/// and this one.
struct RaceReportLine {
    int race = 0;
    std::string event;  ///< the grand prix's short name ("DR400")
    std::string round;  ///< the round's member name ("SEMI_FINAL")
    int expectedPlace = 0;
    int rank = 0;
    bool retired = false;
    int lapMs = 0;
    int bestMs = 0;
    std::string paid;  ///< the result's payout, "<amount> <COIN|DIAMOND>"
    int coins = 0;
    int diamonds = 0;
    std::string opponentLevels;  ///< speed/torque/boost the opponents raced on
    std::string playerLevels;    ///< speed/torque/boost upgrades the player raced on
    int spentCoins = 0;          ///< on upgrades and cars before this race
    int resets = 0;              ///< position resets of the player's car
    int rollovers = 0;           ///< times the player's car went past 90 degrees from upright
    int landingsShown = 0;       ///< landing controls opened
    int landingsHit = 0;         ///< landing boosts taken
    int perfectBoosts = 0;
    int goodBoosts = 0;
    int nitroFired = 0;
};

/// The CSV file of --report, written line by line so a killed run keeps what it played.
class RaceReport {
  public:
    /// Opens (truncates) `path` and writes the header; false when it cannot.
    bool Open(const std::string& path);
    /// Writes one line; a failed write (a full disk) is noted in the run's `OutputFailures`.
    void Write(const RaceReportLine& line);
    [[nodiscard]] bool open() const { return static_cast<bool>(file_); }

  private:
    struct Closer {
        void operator()(std::FILE* file) const { std::fclose(file); }
    };
    std::string path_;
    std::unique_ptr<std::FILE, Closer> file_;
};

}  // namespace apex
