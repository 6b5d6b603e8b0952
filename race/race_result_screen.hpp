#pragma once

#include <memory>

#include "ui/view_base.hpp"

struct RaceInfo;

/// The result screen ("ResultView") as the race end sees it. The result screen sits above the
/// race, so the race reaches it through this base once the daily mission popup has closed:
///
///     auto* view = UIManager::instance()->ShowView<RaceResultScreen>("ResultView");
///     if (view)
///         view->Show(retire, rank, GameManager::instance()->raceInfo, progressRate);
///
/// A null result means the scene has no such view; the race then stays as it is.
class RaceResultScreen : public ViewBase {
  public:
    using ViewBase::Show;
    /// `retire`: the player retired; `rank`: the place held at the end (1 to 8, the last place
    /// for a retirement before the start line); `progressRate`: the share of the lap driven
    /// before retiring, 0 to 1 (0 for a finished race).
    virtual void Show(bool retire, int rank, std::shared_ptr<RaceInfo> raceInfo,
                      float progressRate) = 0;
};
