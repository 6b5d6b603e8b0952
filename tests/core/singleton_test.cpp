/*
 * Checks which instance survives when a scene that creates its own singletons is loaded again, and
 * what becomes of the losing copy's node. The Ingame scene holds an always-on singleton, a
 * scene-bound one and one that keeps itself across loads, so a reload sets new copies against the
 * survivors. The Empty scene has none, so reading an instance there has to create it.
 */
#include <gtest/gtest.h>

#include "core/always_on_component.hpp"
#include "core/singleton_component.hpp"

namespace {

class Manager final : public AlwaysOnComponent<Manager> {
  public:
    int loads = 0;

  protected:
    void OnInitializeSingleton() override { ++loads; }
};

class SceneAudio final : public SingletonComponent<SceneAudio> {};

class PersistentSound final : public SingletonComponent<PersistentSound> {
  protected:
    // Takes the node out of the scene's lifetime, so a reload finds this instance still alive.
    void OnAwakeSingleton() override { engine::DontDestroyOnLoad(node()); }
};

class SingletonTest : public ::testing::Test {
  protected:
    void SetUp() override {
        runtime.scenes().Register("Ingame", [](engine::Scene&) {
            engine::Node::Create("Managers").AddComponent<Manager>();
            engine::Node::Create("Audio").AddComponent<SceneAudio>();
            engine::Node::Create("Sound").AddComponent<PersistentSound>();
        });
        runtime.scenes().Register("Empty", [](engine::Scene&) {});
    }
    void Reload(const char* scene = "Ingame") {
        engine::LoadScene(scene);
        runtime.Frame(0.02);
    }
    engine::Runtime runtime;
};

TEST_F(SingletonTest, AlwaysOnInstanceIsCreatedOnFirstReadAndInitialisedOnce) {
    runtime.scenes().LoadSceneNow("Empty");
    Manager* manager = Manager::instance();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->node().name(), "Manager");
    EXPECT_TRUE(manager->node().scene()->persistent());
    EXPECT_EQ(Manager::instance(), manager);
    EXPECT_EQ(manager->loads, 1);
}

TEST_F(SingletonTest, ReloadKeepsTheFirstAlwaysOnAndRemovesTheCopysWholeNode) {
    runtime.scenes().LoadSceneNow("Ingame");
    Manager* first = Manager::instance();
    // Neither a fresh instance, which would hold 1, nor a second initialisation of this one, which
    // would make 8, can pass for this 7.
    first->loads = 7;
    Reload();
    EXPECT_EQ(engine::FindObjectsOfType<Manager>().size(), 1u);
    EXPECT_EQ(Manager::instance(), first);
    EXPECT_EQ(first->loads, 7);
    EXPECT_EQ(runtime.scenes().activeScene()->Find("Managers"), nullptr)
        << "the copy's node went too";
}

TEST_F(SingletonTest, SceneSingletonIsReplacedOnReloadWhilePersistentOneSurvives) {
    runtime.scenes().LoadSceneNow("Ingame");
    // Held through a Ref because the reload destroys it; the persistent sound outlives the load,
    // so a plain pointer will do.
    engine::Ref<SceneAudio> oldAudio(SceneAudio::Instance());
    PersistentSound* sound = PersistentSound::Instance();
    Reload();
    EXPECT_FALSE(oldAudio);
    ASSERT_TRUE(SceneAudio::HasInstance());
    EXPECT_EQ(SceneAudio::Instance()->node().scene(), runtime.scenes().activeScene());
    EXPECT_EQ(PersistentSound::Instance(), sound);
    engine::Node* copyNode = runtime.scenes().activeScene()->Find("Sound");
    ASSERT_NE(copyNode, nullptr) << "the copy removes only its component";
    EXPECT_EQ(copyNode->GetComponent<PersistentSound>(), nullptr);
}

TEST_F(SingletonTest, DestroySingletonKeepsAFoundInstancesNodeButRemovesACreatedOne) {
    runtime.scenes().LoadSceneNow("Ingame");
    SceneAudio::DestroySingleton();
    runtime.Frame(0.02);
    EXPECT_FALSE(SceneAudio::HasInstance());
    EXPECT_NE(runtime.scenes().activeScene()->Find("Audio"), nullptr);

    // With no instance in the scene, the read creates a node named after the class, and destroying
    // the singleton takes that node along.
    runtime.scenes().LoadSceneNow("Empty");
    SceneAudio* created = SceneAudio::Instance();
    EXPECT_EQ(created->node().name(), "SceneAudio");
    SceneAudio::DestroySingleton();
    runtime.Frame(0.02);
    EXPECT_EQ(runtime.scenes().activeScene()->Find("SceneAudio"), nullptr);
}

}  // namespace
