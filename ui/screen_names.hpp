#pragma once

#include <string_view>

/// The node name of a screen: a full-screen view under "ViewRoot" (`ViewName`, the constants in
/// `Views`) or a popup under "PopupRoot" (`PopupName`, the constants in `Popups`). The constructor
/// is explicit, so a string cannot stand in for a name and a mistyped one does not compile; the
/// layouts name their nodes with the same constants.
template <class Kind>
class ScreenName {
  public:
    constexpr explicit ScreenName(const char* value) : value_(value) {}
    [[nodiscard]] constexpr std::string_view value() const { return value_; }
    /// The name for a node being built.
    [[nodiscard]] constexpr const char* c_str() const { return value_; }
    friend constexpr bool operator==(ScreenName a, ScreenName b) { return a.value() == b.value(); }

  private:
    const char* value_;
};
using ViewName = ScreenName<struct ViewKind>;
using PopupName = ScreenName<struct PopupKind>;

namespace Views {
inline constexpr ViewName Race{"RaceView"};  ///< the lobby, first view of every start
inline constexpr ViewName Ingame{"IngameView"};
inline constexpr ViewName Result{"ResultView"};
inline constexpr ViewName Shop{"ShopView"};
inline constexpr ViewName Tuning{"TuningView"};
}  // namespace Views

namespace Popups {
inline constexpr PopupName Pause{"PausePopup"};
inline constexpr PopupName Quit{"QuitPopup"};
inline constexpr PopupName Setting{"SettingPopup"};
inline constexpr PopupName AppReview{"AppReviewPopup"};
inline constexpr PopupName DummyAds{"DummyAdsPopup"};
inline constexpr PopupName DailyMission{"DailyMissionPopup"};
inline constexpr PopupName DailyReward{"DailyRewardPopup"};
inline constexpr PopupName Awards{"AwardsPopup"};
inline constexpr PopupName Winner{"WinnerPopup"};
inline constexpr PopupName NextRace{"NextRacePopup"};
inline constexpr PopupName Tutorial{"TutorialPopup"};
}  // namespace Popups
