/*
 * Checks the store link StoreUrl builds: the application id ends the link, while a null service
 * pointer or an id left unset gives the game's own package.
 */
#include "ui/app_review_popup.hpp"

#include <gtest/gtest.h>

#include "engine/platform/application.hpp"

namespace {

TEST(AppReviewPopupTest, TheStoreLinkNamesTheProgramsPackageIdOrTheGamesOwn) {
    EXPECT_EQ(AppReviewPopup::StoreUrl(nullptr), "market://details?id=com.apexsprint.game");
    engine::AppServices app;
    EXPECT_EQ(AppReviewPopup::StoreUrl(&app), "market://details?id=com.apexsprint.game");
    app.applicationId = "org.example.racer";
    EXPECT_EQ(AppReviewPopup::StoreUrl(&app), "market://details?id=org.example.racer");
}

}  // namespace
