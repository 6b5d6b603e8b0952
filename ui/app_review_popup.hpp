#pragma once

#include <string>

#include "ui/popup_base.hpp"

namespace engine {
class AppServices;
}

/// "AppReviewPopup": asks for a store review. Rating or "no" ends the requests for good; "later"
/// brings the request back ten races on (the lobby decides when it shows).
class AppReviewPopup final : public PopupBase {
  public:
    /// The game's package identifier in its store, unless the program is given another
    /// (engine::AppServices::applicationId; a release sets its own with --store-id).
    static constexpr const char* kDefaultStoreId = "com.apexsprint.game";

    /// The game's store page: "market://details?id=" and the running program's package id.
    [[nodiscard]] static std::string StoreUrl(const engine::AppServices* app);

    void OnClickPlayStore();
    void OnClickLater();
    void OnClickNo();
};
