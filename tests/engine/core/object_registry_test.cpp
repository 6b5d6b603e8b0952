/*
 * Checks which components each phase of a frame reaches and in what order. The component classes
 * override their callbacks at different depths of inheritance and log to the shared calls list,
 * which the tests compare after running frames. Callbacks of one phase follow creation order
 * across all nodes, and a component gets Start before its first Update.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/runtime.hpp"

namespace engine {
namespace {

std::vector<std::string> calls;

// Overrides only Update, and keeps it protected as many components do.
class Ticker : public Component {
  public:
    explicit Ticker(std::string label) : label_(std::move(label)) {}

  protected:
    void Start() override { calls.push_back(label_ + ".Start"); }
    void Update() override { calls.push_back(label_ + ".Update"); }

  private:
    std::string label_;
};

// Inherits its FixedUpdate from a base that is not Component.
class Stepper : public Ticker {
  public:
    using Ticker::Ticker;
    void FixedUpdate() override { calls.push_back("step"); }
};
// Declares no callback of its own: FixedUpdate comes from its base and Start and Update from the
// base above that.
class LateStepper final : public Stepper {
  public:
    using Stepper::Stepper;
};

// Overrides nothing, so it takes a place among the components without logging.
class Idle final : public Component {};

// Adds a ticker from its own Update, once.
class Spawner final : public Component {
  public:
    void Update() override {
        // Without this guard another ticker would be added on every frame.
        if (!spawned_)
            node().AddComponent<Ticker>("born");
        spawned_ = true;
    }

  private:
    bool spawned_ = false;
};

class ObjectRegistryTest : public ::testing::Test {
  protected:
    void SetUp() override { calls.clear(); }
    Runtime runtime;
};

TEST_F(ObjectRegistryTest, PhasesReachOverridesWhereverTheyAreDeclaredInCreationOrder) {
    Node& node = Node::Create("n");
    node.AddComponent<Ticker>("a");
    node.AddComponent<Idle>();
    node.AddComponent<LateStepper>("b");
    runtime.Frame(0.02);
    // Every Start comes before the fixed step. "step" appears once because only "b" has a
    // FixedUpdate.
    EXPECT_EQ(calls,
              (std::vector<std::string>{"a.Start", "b.Start", "step", "a.Update", "b.Update"}));
}

TEST_F(ObjectRegistryTest, OrderSurvivesManyDestructionsAndLaterAdditions) {
    Node& keep = Node::Create("keep");
    keep.AddComponent<Ticker>("first");
    std::vector<Node*> doomed;
    for (int i = 0; i < 200; ++i)
        doomed.push_back(&Node::Create("doomed"));
    // These components are made after "first" and before "second", so destroying them opens a gap
    // of 200 between the two.
    for (Node* node : doomed)
        node->AddComponent<Idle>();
    keep.AddComponent<Ticker>("second");
    for (Node* node : doomed)
        Object::Destroy(node);
    runtime.Frame(0.0);  // the registry closes its gaps at the end of this frame
    Node::Create("late").AddComponent<Ticker>("third");
    // Drops the first frame's log. The Start of "third" is still to come, because no frame has run
    // since it was added.
    calls.clear();
    runtime.Frame(0.0);
    EXPECT_EQ(calls, (std::vector<std::string>{"third.Start", "first.Update", "second.Update",
                                               "third.Update"}));
}

TEST_F(ObjectRegistryTest, ComponentsMadeOrEnabledLateStartBeforeTheirFirstUpdate) {
    Node& node = Node::Create("n");
    node.AddComponent<Spawner>();
    runtime.Frame(0.0);
    // The new ticker gets neither Start nor Update in the frame whose Update pass created it.
    EXPECT_TRUE(calls.empty()) << "one made during a pass waits for the next";
    runtime.Frame(0.0);
    EXPECT_EQ(calls, (std::vector<std::string>{"born.Start", "born.Update"}));

    Node& sleeper = Node::Create("sleeper");
    sleeper.SetActive(false);
    sleeper.AddComponent<Ticker>("sleeper");
    // The sleeper stays inactive for three frames, and the Start it is owed must not get lost in
    // them.
    runtime.RunFrames(3, 0.0);
    calls.clear();
    sleeper.SetActive(true);
    runtime.Frame(0.0);
    // "born" updates first because it was created first; the time of activation doesn't matter.
    EXPECT_EQ(calls, (std::vector<std::string>{"sleeper.Start", "born.Update", "sleeper.Update"}));
}

}  // namespace
}  // namespace engine
