#pragma once

// One race's rules without a scene: the phase, the ranking, the lap timing, the stall and
// retire checks and the rubber band. The race view feeds it what its cars measured each frame;
// a test, a replay or the automatic player can feed it numbers of their own.

#include <cstddef>
#include <memory>
#include <vector>

#include "game/race_records.hpp"
#include "game/race_status.hpp"
#include "race/lap_line.hpp"

struct CarRankingData;

/// One car as the ranking sees it; `slot` is the caller's own index of the car.
struct RankedCar {
    CarRankingData* ranking = nullptr;  ///< valid for the call it is passed to
    bool isUser = false;
    std::size_t slot = 0;
};

/// What the ranking changed for the player (nothing before its first start-line crossing).
struct RankChange {
    bool rank = false;  ///< `userRank` is new
    bool lap = false;   ///< `userLab` is new
};

/// What a crossing of the lap line meant for the player.
enum class LapOutcome {
    Ignored,   ///< not under way (finished, retired or left): nothing counts
    Started,   ///< the start line: the lap timer runs
    Timed,     ///< a lap before the last
    Finished,  ///< the last lap: the race has ended in the finish
};

/// The rubber band's multipliers for one AI car.
struct RubberBand {
    float boost = 0.75f;  ///< `aiBoostMultifly`
    float speed = 1.0f;   ///< `aiSpeedMultifly`
};

class RaceSession {
  public:
    static constexpr int RESET_POSITION_COUNT = 2;  ///< put-backs before a stall retires
    static constexpr float kStallSpeed_kmh = 25.0f;
    static constexpr float kStallSeconds = 2.0f;

    /// `status` is the phase this race moves on (the game manager's in the game).
    explicit RaceSession(RaceStatus& status) : status_(&status) {}

    [[nodiscard]] RaceStatus& status() { return *status_; }
    [[nodiscard]] const RaceStatus& status() const { return *status_; }

    LapLine lapLine;                  ///< where the lap starts on this round's circuit
    int raceFinishLap = 1;            ///< laps of the race
    int rankedCarCount = 0;           ///< cars in the ranking, the player's included
    float bestLapTime = 0.0f;         ///< milliseconds; 0 = none yet
    float lapTime = 0.0f;             ///< milliseconds, the player's last timed lap
    int userRank = 0;                 ///< 0 until the first rank after the start line
    int userLab = 0;                  ///< the player's laps as last shown
    int resetPositionCount = 0;       ///< put-backs used
    float lowSpeedRetireTime = 0.0f;  ///< seconds the player's car has been slow
    float raceProgressValue = 0.0f;   ///< the player's share of the lap, 0..1 from the lap line
    float lastProgress = 0.0f;        ///< the player's share of the lap at retirement, 0..1
    bool retired = false;             ///< the race ended in the retire panel
    float aiStatsMultiplyByProgress_chase = 1.2f;
    float aiStatsMultiplyByProgress_wait = 0.7f;
    std::shared_ptr<RaceActionHistory> history = std::make_shared<RaceActionHistory>();

    /// A new race on the grid: the countdown begins. False (nothing changed) when a race is
    /// still on.
    bool Begin(int finishLap, float storedBestLapTime, int carCount);
    /// The countdown is over: the cars drive.
    bool StartDriving();

    /// Sorts `cars` leading first by laps and distance from the lap line and numbers them
    /// (`CarRankingData::rank`). From the player's first crossing on it follows the player's
    /// place (a place gained counts as an overtake) and lap.
    RankChange Rank(std::vector<RankedCar>& cars);
    /// The player crossed the lap line (a crossing that counts) for lap `newLap`, having driven
    /// `currentLapTime` ms since the last one. The last lap ends the race; `bestRecord` is set
    /// when the lap beat the best time.
    LapOutcome OnUserLap(float currentLapTime, int newLap, bool& bestRecord);
    /// An AI car past the last lap rolls on at its lowest speed.
    [[nodiscard]] bool LapsDone(int laps) const { return laps > raceFinishLap; }

    /// One frame of the stall timer at `speed_kmh`; the reset panel holds it.
    void TimeStall(float dt, float speed_kmh, bool resetPanelShowing);
    /// The player's car must be put back: off the track, or stalled too long.
    [[nodiscard]] bool NeedsPutBack(bool offTrack) const;
    /// Takes one put-back; false when they are used up (the player then retires).
    bool TakeReset();
    /// The player retires with `progress` of the lap behind it; a player without a place yet
    /// takes the last one. False when the race is not under way (nothing changes).
    bool Retire(float progress);
    /// The result is handed on; false when the race has not ended (or was handed on already).
    bool HandOff();

    /// The rubber band for an AI car in place `carRank`, the player expected in `expectedRank`.
    [[nodiscard]] RubberBand BandFor(int carRank, int expectedRank) const;

  private:
    RaceStatus* status_;
};
