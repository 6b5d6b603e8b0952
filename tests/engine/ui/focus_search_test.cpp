#include "engine/ui/focus_search.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace engine::ui {
namespace {

/// A 100 x 60 button centred at (x, y).
Rect At(float x, float y) {
    return {x - 50.0f, y - 30.0f, 100.0f, 60.0f};
}

// A popup as the settings lay it out: a close button top right, a two-wide row, a wide button
// below, and a small one far off to the left at the height of the row.
const std::vector<Rect> kScreen = {
    At(250.0f, 200.0f),                 // 0 close
    At(-100.0f, 60.0f),                 // 1 row left
    At(100.0f, 60.0f),                  // 2 row right
    {-200.0f, -130.0f, 400.0f, 60.0f},  // 3 wide, centred at (0, -100)
    At(-450.0f, 40.0f),                 // 4 far left, a little lower than the row
};

TEST(FocusSearchTest, EachStepGoesToTheNearestInLineAndStaysAtTheEdge) {
    const struct {
        const char* name;
        std::size_t from;
        FocusMove move;
        std::optional<std::size_t> to;
    } cases[] = {
        {"along the row to the right", 1, FocusMove::Right, 2},
        {"along the row to the left", 2, FocusMove::Left, 1},
        {"past the row's end to the far one", 1, FocusMove::Left, 4},
        {"from the row's end on to the close button up the same way", 2, FocusMove::Right, 0},
        {"nothing right of the close button", 0, FocusMove::Right, std::nullopt},
        {"down from either half to the wide one", 1, FocusMove::Down, 3},
        {"down from the other half too", 2, FocusMove::Down, 3},
        {"up from the wide one to the row, not the far corner", 3, FocusMove::Up, 1},
        {"up from the row's right to the close button", 2, FocusMove::Up, 0},
        {"down from the close button to the row below it", 0, FocusMove::Down, 2},
        {"nothing below the bottom", 3, FocusMove::Down, std::nullopt},
        {"nothing above the top", 0, FocusMove::Up, std::nullopt},
        {"a row only a little higher is not up: past it to the close button", 4, FocusMove::Up, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NearestInDirection(kScreen[c.from], kScreen, c.move), c.to) << c.name;
    }
}

TEST(FocusSearchTest, AControlInLineBeatsANearerOneJustOffTheLine) {
    // [-] bar [+] above a switch: right from [-] is [+], not the switch down to the right.
    const std::vector<Rect> row = {{-20.0f, -20.0f, 40.0f, 40.0f},
                                   {180.0f, -20.0f, 40.0f, 40.0f},
                                   {40.0f, -65.0f, 40.0f, 40.0f}};
    EXPECT_EQ(NearestInDirection(row[0], row, FocusMove::Right), 1u);
    EXPECT_EQ(NearestInDirection(row[0], row, FocusMove::Down), 2u);
}

TEST(FocusSearchTest, NoTargetsLeavesTheFocusWhereItIs) {
    EXPECT_EQ(NearestInDirection(At(0.0f, 0.0f), {}, FocusMove::Left), std::nullopt);
    const std::vector<Rect> alone = {At(0.0f, 0.0f)};
    EXPECT_EQ(NearestInDirection(alone[0], alone, FocusMove::Right), std::nullopt)
        << "the start itself is never a step";
}

}  // namespace
}  // namespace engine::ui
