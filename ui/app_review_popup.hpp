#pragma once

#include "ui/popup_base.hpp"

/// "AppReviewPopup": asks for a store review. Rating or "no" ends the requests for good; "later"
/// brings the request back ten races on (the lobby decides when it shows).
class AppReviewPopup final : public PopupBase {
  public:
    /// The store page of the game.
    static constexpr const char* kStoreUrl = "market://details?id=com.apexsprint.game";

    void OnClickPlayStore();
    void OnClickLater();
    void OnClickNo();
};
