#pragma once

#include <memory>

#include "game/currency.hpp"

struct RaceInfo;
struct RaceReward;

/// The reward row of the grand prix's current round; null when the tables have none.
[[nodiscard]] std::shared_ptr<RaceReward> CurrentRaceReward(const RaceInfo& raceInfo);

/// How far round the track a retired car got, in whole percent (0 to 100) of `progressRate`
/// (0 to 1).
[[nodiscard]] int ProgressPercent(float progressRate);

/// The base reward of place `rank` (1 to 8) in `row`; 0 coins when the row or the place has
/// none.
[[nodiscard]] std::shared_ptr<Currency> PlaceReward(const RaceReward* row, int rank);

/// A retirement's share of `base`: `progressPercent` of it, rounded half to even.
[[nodiscard]] std::shared_ptr<Currency> RetireReward(const Currency& base, int progressPercent);
