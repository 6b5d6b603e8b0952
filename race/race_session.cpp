/*
 * Keeps the rules and numbers of one race and moves its phase on through the RaceStatus it was
 * given. The calls follow the phases: Begin, StartDriving, OnUserLap from the start line to the
 * last lap or Retire in between, then HandOff. Rank sets the userRank that Retire and BandFor
 * read.
 */
#include "race/race_session.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "vehicle/car_ranking_data.hpp"

// The lap line and the two AI speed multipliers are not reset here.
bool RaceSession::Begin(int finishLap, float storedBestLapTime, int carCount) {
    if (!status().Enter(RacePhase::Countdown))
        return false;
    // A new object, so whoever still holds the last race's history keeps its counts.
    history = std::make_shared<RaceActionHistory>();
    raceFinishLap = finishLap;
    bestLapTime = storedBestLapTime;
    rankedCarCount = carCount;
    lapTime = 0.0f;
    userRank = userLab = resetPositionCount = 0;
    lowSpeedRetireTime = raceProgressValue = lastProgress = 0.0f;
    retired = false;
    return true;
}

bool RaceSession::StartDriving() {
    return status().Enter(RacePhase::Rolling);
}

RankChange RaceSession::Rank(std::vector<RankedCar>& cars) {
    // Ranked by laps and the distance from the lap line, not by the circuit's waypoint numbers
    // (which restart at its first waypoint, wherever that lies).
    std::sort(cars.begin(), cars.end(), [this](const RankedCar& x, const RankedCar& y) {
        return lapLine.Compare(*x.ranking, *y.ranking) < 0;
    });
    const CarRankingData* user = nullptr;
    for (std::size_t i = 0; i < cars.size(); ++i) {
        cars[i].ranking->rank = static_cast<int>(i) + 1;
        if (cars[i].isUser)
            user = cars[i].ranking;
    }
    RankChange change;
    // The cars are numbered by now, but place changes before the start line must not count as
    // overtakes.
    if (!user || user->labCount <= 0)
        return change;
    if (user->rank != userRank) {
        // The first place taken is no overtake, as userRank is still 0. Going from 5th to 3rd in
        // one call adds one, not two.
        if (user->rank < userRank)
            history->rankUpCount += 1;
        userRank = user->rank;
        change.rank = true;
    }
    if (user->labCount != userLab) {
        userLab = user->labCount;
        change.lap = true;
    }
    return change;
}

LapOutcome RaceSession::OnUserLap(float currentLapTime, int newLap, bool& bestRecord) {
    bestRecord = false;
    if (newLap == 1) {
        if (!status().IsRolling())
            return LapOutcome::Ignored;
        status().Enter(RacePhase::Racing);
        return LapOutcome::Started;
    }
    if (!status().IsRacing())
        return LapOutcome::Ignored;
    lapTime = currentLapTime;
    // A stored time that rounds to 0 means no record yet, so the first timed lap sets it. An equal
    // time is no record.
    if (std::lround(bestLapTime) == 0 || lapTime < bestLapTime) {
        bestLapTime = lapTime;
        bestRecord = true;
    }
    // With 3 laps, crossings 2 and 3 are timed and crossing 4 finishes.
    if (newLap <= raceFinishLap)
        return LapOutcome::Timed;
    status().Enter(RacePhase::Finished);
    return LapOutcome::Finished;
}

// The panel freezes the timer of a slow car, but reaching 25 km/h clears it even then.
void RaceSession::TimeStall(float dt, float speed_kmh, bool resetPanelShowing) {
    if (speed_kmh < kStallSpeed_kmh) {
        if (!resetPanelShowing)
            lowSpeedRetireTime += dt;
    } else {
        lowSpeedRetireTime = 0.0f;
    }
}

bool RaceSession::NeedsPutBack(bool offTrack) const {
    return offTrack || lowSpeedRetireTime > kStallSeconds;
}

// The stall time is cleared even when the put-back is refused, as it is on the third call.
bool RaceSession::TakeReset() {
    lowSpeedRetireTime = 0.0f;
    if (resetPositionCount >= RESET_POSITION_COUNT)
        return false;
    resetPositionCount += 1;
    return true;
}

bool RaceSession::Retire(float progress) {
    if (!status().UnderWay() || !status().Enter(RacePhase::Finished))
        return false;
    retired = true;
    lastProgress = progress;
    // Retiring before the start line holds no place yet: it is the last one.
    if (userRank <= 0)
        userRank = rankedCarCount;
    return true;
}

bool RaceSession::HandOff() {
    return status().Enter(RacePhase::ResultShown);
}

RubberBand RaceSession::BandFor(int carRank, int expectedRank) const {
    // The player is behind the expected place, so cars ahead are held back, the nearest ones most.
    // With the player 5th, expected 3rd, the leader gets 0.7 + 4 * 0.05 = 0.9 and the 4th car
    // 0.75.
    const int user = userRank;
    // Each car gets the case it is in now; every case not matched races a normal car.
    if (raceProgressValue > 0.1f && expectedRank < user && carRank < user)
        return {0.3f, std::min(1.0f, aiStatsMultiplyByProgress_wait +
                                         static_cast<float>(std::abs(carRank - user)) * 0.05f)};
    // The player is ahead of the expected place, so the cars behind it speed up to catch it.
    if (raceProgressValue > 0.1f && user < expectedRank && user < carRank)
        return {1.0f, aiStatsMultiplyByProgress_chase};
    return {};
}
