/*
 * Drives a CountingLabel frame by frame and checks how long a count lasts and what text it leaves
 * on the label. The scene callback puts both components on one node and keeps pointers to them;
 * each test starts a count and then steps the runtime in frames of 0.02 s. A count of 0.5 s is
 * therefore 25 steps plus the frame that raises EndEvent.
 */
#include <gtest/gtest.h>

#include "engine/core/runtime.hpp"
#include "engine/ui/label.hpp"
#include "ui/counting_label.hpp"

namespace {

class CountingLabelTest : public ::testing::Test {
  protected:
    CountingLabelTest() {
        runtime.scenes().Register("Ingame", [this](engine::Scene&) {
            engine::Node& node = engine::Node::Create("Counter");
            label = &node.AddComponent<engine::ui::Label>();
            counter = &node.AddComponent<CountingLabel>();
        });
        runtime.scenes().LoadSceneNow("Ingame");
    }
    /// Frames of 0.02 s until the count ends (EndEvent), at most `limit`.
    int FramesUntilEnd(int limit = 500) {
        bool ended = false;
        counter->EndEvent = [&ended] { ended = true; };
        int frames = 0;
        // The limit keeps a count that never ends from hanging the test; the result is then 500,
        // far from the expected frame numbers.
        while (!ended && frames < limit) {
            runtime.Frame(0.02);
            ++frames;
        }
        return frames;
    }

    engine::Runtime runtime;
    engine::ui::Label* label = nullptr;
    CountingLabel* counter = nullptr;
};

TEST_F(CountingLabelTest, EveryCountTakesThePlayTimeWhateverItsDistance) {
    counter->SetValue(100);
    counter->StartLabelCounting(false, 1100, 0, 0.5f);
    const int longCount = FramesUntilEnd();
    EXPECT_EQ(label->text(), "1,100");
    // A distance of 1 must take as many frames as the distance of 1,000 above.
    counter->SetValue(100);
    counter->StartLabelCounting(false, 101, 0, 0.5f);
    EXPECT_EQ(FramesUntilEnd(), longCount);
    EXPECT_EQ(label->text(), "101");
    EXPECT_NEAR(longCount, 26, 1) << "25 steps of 0.02 s, then the frame that ends it";
}

TEST_F(CountingLabelTest, ATargetEqualToTheShownValueEndsAfterTheDelayWithTextUnchanged) {
    counter->SetValue(40);
    // This text does not match the value 40, so a rewrite during the delay or at the end would
    // show.
    label->setText("forty");
    counter->StartLabelCounting(false, 40, 0, 0.5f, 0.1f);
    EXPECT_EQ(FramesUntilEnd(), 6) << "5 frames of delay, then the end";
    EXPECT_FALSE(counter->showCounting);
    EXPECT_EQ(label->text(), "forty");
}

TEST_F(CountingLabelTest, RetargetingMidCountContinuesFromTheShownValue) {
    counter->StartLabelCounting(true, std::string("x"), 200, std::string(" pts"), 1, 0.5f);
    // 12 frames are 0.24 s, about halfway through the 0.5 s count.
    runtime.RunFrames(12, 0.02);
    const float shown = counter->GetValue();
    EXPECT_GT(shown, 0.0f);
    counter->StartLabelCounting(false, 0, 0, 0.5f);
    EXPECT_EQ(counter->initialValue, shown);
    EXPECT_NEAR(FramesUntilEnd(), 26, 1);
    EXPECT_EQ(label->text(), "x0 pts") << "prefix and suffix kept, no decimals now";
}

TEST_F(CountingLabelTest, CountsShowDecimalsOrTheFormatString) {
    counter->StartLabelCounting(true, 1234.5f, 1, 0.5f);
    FramesUntilEnd();
    EXPECT_EQ(label->text(), "1,234.5");
    counter->formatString = "00";
    counter->SetValue(7);
    EXPECT_EQ(label->text(), "07");
}

TEST_F(CountingLabelTest, AFrozenGameHoldsTheCount) {
    counter->StartLabelCounting(true, 100, 0, 0.5f);
    engine::Time::setTimeScale(0.0f);
    // 100 frames are 2 s unscaled, four times the play time, yet the count must still need its
    // full length afterwards.
    runtime.RunFrames(100, 0.02);
    EXPECT_EQ(counter->GetValue(), 0.0f);
    EXPECT_TRUE(counter->showCounting);
    engine::Time::setTimeScale(1.0f);
    EXPECT_NEAR(FramesUntilEnd(), 26, 1);
}

}  // namespace
