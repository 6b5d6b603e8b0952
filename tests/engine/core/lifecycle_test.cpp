/*
 * Checks the order in which components get their callbacks as nodes are created, switched on and
 * off, destroyed and carried across scene loads. Recorder appends its label and the callback's
 * name to the shared calls list, and a test compares that list after each step, clearing it in
 * between so that one step's callbacks don't mix with the next. On an active node Awake and
 * OnEnable come at once, while Start, the updates and pending destruction wait for Runtime::Frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/runtime.hpp"

namespace engine {
namespace {

// Global, so it outlives each fixture's Runtime and callbacks made while that is torn down still
// have a list to write to.
std::vector<std::string> calls;

class Recorder : public Component {
  public:
    explicit Recorder(std::string label = "r") : label_(std::move(label)) {}
    void Awake() override { calls.push_back(label_ + ".Awake"); }
    void OnEnable() override { calls.push_back(label_ + ".OnEnable"); }
    void Start() override { calls.push_back(label_ + ".Start"); }
    void FixedUpdate() override { calls.push_back(label_ + ".FixedUpdate"); }
    void Update() override { calls.push_back(label_ + ".Update"); }
    void LateUpdate() override { calls.push_back(label_ + ".LateUpdate"); }
    void OnDisable() override { calls.push_back(label_ + ".OnDisable"); }
    void OnDestroy() override { calls.push_back(label_ + ".OnDestroy"); }

  private:
    std::string label_;
};

class LifecycleTest : public ::testing::Test {
  protected:
    void SetUp() override { calls.clear(); }
    // Node::Create, LoadScene and Time take no runtime argument and act on this one, which is new
    // for each test, so time and tick counts start afresh.
    Runtime runtime;
};

TEST_F(LifecycleTest, CallbacksRunInEngineOrderAcrossAFrame) {
    Node& node = Node::Create("n");
    node.AddComponent<Recorder>();
    EXPECT_EQ(calls, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
    calls.clear();
    // 0.02 s is long enough for exactly one fixed step, so FixedUpdate shows up once, between
    // Start and Update.
    runtime.Frame(0.02);
    EXPECT_EQ(calls,
              (std::vector<std::string>{"r.Start", "r.FixedUpdate", "r.Update", "r.LateUpdate"}));
    calls.clear();
    Object::Destroy(&node);
    EXPECT_TRUE(calls.empty()) << "destruction waits for the end of the frame";
    // A frame of zero length has no fixed step but still runs Update and LateUpdate, and the
    // doomed node takes part in both before it is disabled and destroyed.
    runtime.Frame(0.0);
    EXPECT_EQ(calls,
              (std::vector<std::string>{"r.Update", "r.LateUpdate", "r.OnDisable", "r.OnDestroy"}));
}

TEST_F(LifecycleTest, InactiveNodeWakesOnActivationAndDisablesOnDeactivation) {
    Node& parent = Node::Create("parent");
    parent.SetActive(false);
    Node& child = parent.AddChild("child");
    child.AddComponent<Recorder>();
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(child.activeInHierarchy());
    // Switching the parent on wakes components further down, not just its own.
    parent.SetActive(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
    calls.clear();
    // Awake happens once in a component's life, so the second activation brings only OnEnable.
    parent.SetActive(false);
    parent.SetActive(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"r.OnDisable", "r.OnEnable"}));
    calls.clear();
    auto* recorder = child.GetComponent<Recorder>();
    // Disabling calls OnDisable at once. No frame has run yet, so Start is still owed, and the
    // next frame must not deliver it.
    recorder->setEnabled(false);
    runtime.Frame(0.02);
    EXPECT_EQ(calls, (std::vector<std::string>{"r.OnDisable"}))
        << "a disabled component gets no updates or Start";
}

TEST_F(LifecycleTest, ComponentDestroyedBeforeWakingNeverWakes) {
    Node& parent = Node::Create("parent");
    parent.SetActive(false);
    Node& child = parent.AddChild("child");
    // Destroyed while its node is inactive, so it has had no Awake; it must then get no other
    // callback either, OnDestroy included.
    Object::Destroy(&child.AddComponent<Recorder>("gone"));
    child.AddComponent<Recorder>("kept");
    parent.SetActive(true);
    runtime.Frame(0.02);
    EXPECT_EQ(calls,
              (std::vector<std::string>{"kept.Awake", "kept.OnEnable", "kept.Start",
                                        "kept.FixedUpdate", "kept.Update", "kept.LateUpdate"}));
}

TEST_F(LifecycleTest, RefReadsEmptyAfterDestruction) {
    Node& node = Node::Create("n");
    auto& recorder = node.AddComponent<Recorder>();
    Ref<Node> nodeRef(node);
    Ref<Recorder> componentRef(recorder);
    Object::Destroy(&node);
    EXPECT_TRUE(nodeRef) << "still there until the end of the frame";
    runtime.Frame(0.0);
    EXPECT_FALSE(nodeRef);
    EXPECT_FALSE(componentRef);
}

TEST_F(LifecycleTest, DelayedDestroyFollowsScaledTime) {
    Node& node = Node::Create("n");
    Ref<Node> ref(node);
    Object::Destroy(&node, 0.5f);
    // 24 frames of 0.02 s reach 0.48 s, short of the 0.5 s delay; the 25th reaches 0.50 s and
    // destroys the node in that same frame.
    runtime.RunFrames(24, 0.02);
    EXPECT_TRUE(ref);
    runtime.Frame(0.02);
    EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, DestroyingAComponentKeepsItsNode) {
    Node& node = Node::Create("n");
    auto& recorder = node.AddComponent<Recorder>();
    Object::Destroy(&recorder);
    runtime.Frame(0.0);
    // The node reference is still usable here because only the component was destroyed.
    EXPECT_EQ(node.GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(calls.back(), "r.OnDestroy");
}

TEST_F(LifecycleTest, SceneLoadDestroysOldSceneBeforeBuildingNewAndKeepsPersistentNodes) {
    // The function given to Register builds the scene's nodes each time the scene is loaded.
    runtime.scenes().Register("A", [](Scene&) {
        Node::Create("a").AddComponent<Recorder>("a");
        Node::Create("keep").AddComponent<Recorder>("keep");
    });
    runtime.scenes().Register("B", [](Scene&) {
        Node& b = Node::Create("b");
        b.AddComponent<Recorder>("b1");
        b.AddComponent<Recorder>("b2");
        calls.push_back("built");
    });
    runtime.scenes().LoadSceneNow("A");
    // Moves the node to the persistent scene, so loading B leaves it alone. LoadSceneNow has
    // already built A, so Find can see it.
    DontDestroyOnLoad(*runtime.scenes().activeScene()->Find("keep"));
    calls.clear();
    LoadScene("B");
    EXPECT_TRUE(calls.empty()) << "the load waits for the end of the frame";
    runtime.Frame(0.0);
    // The old scene gets one last full frame. Then "a" is torn down before B's builder runs, and
    // "keep" gets no OnDisable. The components of B wake only after the builder has returned,
    // which is why "built" comes ahead of b1.Awake.
    EXPECT_EQ(calls, (std::vector<std::string>{"a.Start", "keep.Start", "a.Update", "keep.Update",
                                               "a.LateUpdate", "keep.LateUpdate", "a.OnDisable",
                                               "a.OnDestroy", "built", "b1.Awake", "b1.OnEnable",
                                               "b2.Awake", "b2.OnEnable"}));
    EXPECT_EQ(runtime.scenes().activeScene()->name(), "B");
    EXPECT_NE(runtime.scenes().persistentScene().Find("keep"), nullptr);
}

TEST_F(LifecycleTest, FindObjectOfTypeSkipsInactiveUnlessAsked) {
    Node& node = Node::Create("n");
    node.AddComponent<Recorder>();
    node.SetActive(false);
    // The default search passes over components on inactive nodes; the argument true includes
    // them.
    EXPECT_EQ(FindObjectOfType<Recorder>(), nullptr);
    EXPECT_NE(FindObjectOfType<Recorder>(true), nullptr);
    node.SetActive(true);
    EXPECT_NE(FindObjectOfType<Recorder>(), nullptr);
}

TEST_F(LifecycleTest, PrefabIsBuiltWholeBeforeItsComponentsWake) {
    runtime.resources().RegisterPrefab("Cars/test", [](Node& root) {
        root.AddComponent<Recorder>("root");
        // The root already has a component here, yet nothing has woken. Waking starts after the
        // builder returns and goes from the root down to its children.
        EXPECT_TRUE(calls.empty());
        root.AddChild("Body").AddComponent<Recorder>("body");
    });
    Node* car = Instantiate("Cars/test");
    ASSERT_NE(car, nullptr);
    // The name is the last part of the prefab's path with "(Clone)" added.
    EXPECT_EQ(car->name(), "test(Clone)");
    EXPECT_EQ(calls, (std::vector<std::string>{"root.Awake", "root.OnEnable", "body.Awake",
                                               "body.OnEnable"}));
    EXPECT_EQ(Instantiate("Cars/missing"), nullptr);
}

TEST_F(LifecycleTest, TimeScaleZeroStopsFixedStepsButNotUpdate) {
    Node::Create("n").AddComponent<Recorder>();
    // Gets Awake, OnEnable and Start out of the way, so that the frame under test logs updates
    // only.
    runtime.Frame(0.0);
    calls.clear();
    Time::setTimeScale(0.0f);
    runtime.Frame(0.1);
    EXPECT_EQ(calls, (std::vector<std::string>{"r.Update", "r.LateUpdate"}));
    EXPECT_EQ(Time::deltaTime(), 0.0f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.1f);
    Time::setTimeScale(1.0f);
    runtime.Frame(0.05);
    // The count covers the whole test: neither the zero-length frame nor the 0.1 s spent at time
    // scale zero may leave fixed time behind to be caught up later.
    EXPECT_EQ(Time::fixedTicks(), 2) << "0.05 s of scaled time holds two whole fixed steps";
}

}  // namespace
}  // namespace engine
