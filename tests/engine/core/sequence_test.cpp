/*
 * Checks how a component's sequences (coroutines) start, wait, nest and end. The tests start them
 * on one Sequencer, drive the runtime by frames whose length they choose, and read the order of
 * steps back from the shared log. Since the frame lengths are fixed, each test can work out on
 * which frame a wait falls due.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/runtime.hpp"

namespace engine {
namespace {

class Sequencer : public Component {
  public:
    std::vector<std::string> log;

    Sequence WaitScaled(float seconds) {
        log.push_back("begin");
        co_await Wait(seconds);
        log.push_back("after " + std::to_string(Time::frameCount()));
    }
    Sequence WaitReal(float seconds) {
        co_await WaitRealtime(seconds);
        log.push_back("real");
    }
    Sequence Steps() {
        co_await NextFrame();
        log.push_back("frame");
        co_await Child();
        log.push_back("after child");
    }
    Sequence Child() {
        log.push_back("child");
        co_await Wait(0.1f);
        log.push_back("child done");
    }
    Sequence StopsItself() {
        co_await NextFrame();
        log.push_back("a");
        // `self` is set only once StartSequence has returned, so the NextFrame above is needed:
        // without it this line would run inside StartSequence and still read 0. The call does not
        // leave the coroutine; the body runs on to the next co_await and is not resumed from
        // there.
        StopSequence(self);
        co_await NextFrame();
        log.push_back("never");
    }
    SequenceId self = 0;
};

class SequenceTest : public ::testing::Test {
  protected:
    // Declared before the node, since members are built in order of declaration and the runtime
    // must be there first.
    Runtime runtime;
    Sequencer& sequencer = Node::Create("n").AddComponent<Sequencer>();
};

TEST_F(SequenceTest, ScaledWaitResumesOnFirstFrameAtOrAfterItsTime) {
    const SequenceId wait = sequencer.StartSequence(sequencer.WaitScaled(0.5f));
    EXPECT_EQ(sequencer.log, std::vector<std::string>{"begin"})
        << "runs at once up to its first wait";
    runtime.RunFrames(2, 0.2);
    EXPECT_EQ(sequencer.log.size(), 1u);
    EXPECT_TRUE(sequencer.IsSequenceRunning(wait));
    runtime.Frame(0.2);  // time 0.6
    EXPECT_EQ(sequencer.log.back(), "after 3");
    EXPECT_FALSE(sequencer.IsSequenceRunning(wait));
}

TEST_F(SequenceTest, ScaledWaitHoldsAtTimeScaleZeroWhileRealtimeWaitRuns) {
    sequencer.StartSequence(sequencer.WaitScaled(0.5f));
    sequencer.StartSequence(sequencer.WaitReal(0.5f));
    Time::setTimeScale(0.0f);
    // Thirty frames of 0.05 s are 1.5 s of real time, three times either wait, while scaled time
    // stands still.
    runtime.RunFrames(30, 0.05);
    EXPECT_EQ(sequencer.log, (std::vector<std::string>{"begin", "real"}));
    Time::setTimeScale(1.0f);
    runtime.RunFrames(10, 0.05);
    EXPECT_EQ(sequencer.log.size(), 3u);
}

TEST_F(SequenceTest, AwaitedChildRunsToItsEndBeforeParentContinues) {
    sequencer.StartSequence(sequencer.Steps());
    EXPECT_TRUE(sequencer.log.empty());
    runtime.Frame(0.02);
    EXPECT_EQ(sequencer.log, (std::vector<std::string>{"frame", "child"}));
    // The child began its 0.1 s wait at time 0.02, so it is due at 0.12, which the fifth frame
    // reaches. The parent goes on in that same frame.
    runtime.RunFrames(5, 0.02);
    EXPECT_EQ(sequencer.log,
              (std::vector<std::string>{"frame", "child", "child done", "after child"}));
}

TEST_F(SequenceTest, StopByIdAndByDeactivationAndFromInside) {
    const SequenceId a = sequencer.StartSequence(sequencer.WaitScaled(0.1f));
    const SequenceId b = sequencer.StartSequence(sequencer.WaitScaled(0.1f));
    sequencer.StopSequence(a);
    EXPECT_FALSE(sequencer.IsSequenceRunning(a));
    EXPECT_TRUE(sequencer.IsSequenceRunning(b)) << "stopping one sequence leaves the other";
    sequencer.StopSequence(a);
    sequencer.StopSequence(0);
    EXPECT_TRUE(sequencer.IsSequenceRunning(b)) << "an ended id and 0 stop nothing";
    sequencer.node().SetActive(false);
    sequencer.node().SetActive(true);
    EXPECT_FALSE(sequencer.IsSequenceRunning(b)) << "deactivation ends the node's sequences";
    sequencer.log.clear();
    sequencer.self = sequencer.StartSequence(sequencer.StopsItself());
    runtime.RunFrames(3, 0.02);
    EXPECT_EQ(sequencer.log, std::vector<std::string>{"a"});
}

TEST_F(SequenceTest, InvokeRunsAfterScaledDelayAndDiesWithOwner) {
    int fired = 0;
    sequencer.Invoke([&fired] { ++fired; }, 0.1f);
    // Four frames make 0.08 s, short of the 0.1 s delay; the fifth reaches it.
    runtime.RunFrames(4, 0.02);
    EXPECT_EQ(fired, 0);
    runtime.Frame(0.02);
    EXPECT_EQ(fired, 1);
    sequencer.Invoke([&fired] { ++fired; }, 0.1f);
    Object::Destroy(&sequencer.node());
    // Twice the delay, so a call that outlived its node would have fired by now.
    runtime.RunFrames(10, 0.02);
    EXPECT_EQ(fired, 1);
}

}  // namespace
}  // namespace engine
