#include "app/autoplay_watch.hpp"

#include "engine/core/node.hpp"
#include "race/ingame_view.hpp"
#include "race/race_session.hpp"
#include "ui/ui_manager.hpp"

namespace apex {
namespace {

/// Cosine of the tilt below which a car counts as upright again (about 45 degrees).
constexpr float kUpright = 0.7f;
/// Seconds a car stands upright before a new rollover counts.
constexpr float kUprightToEnd = 1.0f;

}  // namespace

void RaceWatch::FixedStep(float seconds) {
    if (!UIManager::HasInstance())
        return;
    auto* view = dynamic_cast<IngameView*>(UIManager::instance()->GetCurrentView());
    if (!view || !view->userCarObject)
        return;
    if (race_.get() != view) {
        race_ = view;
        rollovers_ = 0;
        resets_ = 0;
        rolling_ = false;
        uprightSeconds_ = 0.0f;
    }
    if (!view->raceStarted() || view->ended())
        return;
    const float up = glm::dot(view->userCarObject->up(), engine::kUp);
    if (up < 0.0f) {
        rollovers_ += rolling_ ? 0 : 1;
        rolling_ = true;
        uprightSeconds_ = 0.0f;
    } else if (rolling_ && up > kUpright) {
        uprightSeconds_ += seconds;
        rolling_ = uprightSeconds_ < kUprightToEnd;
    }
    if (view->session().resetPositionCount != resets_) {
        resets_ = view->session().resetPositionCount;
        rolling_ = false;
    }
}

}  // namespace apex
