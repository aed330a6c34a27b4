/*
 * Checks how a singleton that lives as an engine behaviour is made, found, lost and replaced. The
 * fixture gives each of its tests a fresh engine, and Manager writes its callbacks into the shared
 * g_trace, so a test reads the order of events from that list. Frames are stepped by hand, and the
 * effects of scene loads and destruction are checked after a frame has run. The last tests cover
 * the cases in which Instance() has to answer null.
 */
#include "core/pattern/mono_singleton.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/pattern/singleton_registry.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/scene.h"
#include "testing/log_capture.h"

namespace mono_singleton_test {

using QxLib::Basic::Pattern::MonoSingleton;

std::vector<std::string> g_trace;

class Manager : public MonoSingleton<Manager> {
public:
    Manager* seenInOnCreate = nullptr;

protected:
    void Awake() override { g_trace.push_back("Awake"); }
    void OnCreate() override {
        g_trace.push_back("OnCreate");
        // Asks for the instance while it is still being set up: the object must already be stored
        // here, or this call would start making another one.
        seenInOnCreate = Instance();
    }
    void OnClean() override { g_trace.push_back("OnClean"); }
};

// No test ever gets an instance of this type, so its null answers cannot come from an object left
// by an earlier test.
class NeverUsed : public MonoSingleton<NeverUsed> {};

// Reaches the quit callback without quitting the engine.
class Quitter : public MonoSingleton<Quitter> {
public:
    void SimulateQuit() { OnApplicationQuit(); }
};

class PatternMonoSingleton : public ::testing::Test {
protected:
    void SetUp() override { g_trace.clear(); }
    // Runs while the fixture's engine still exists, because the members are destroyed only after
    // TearDown.
    void TearDown() override { QxLib::Basic::Pattern::ResetAllSingletonsForTests(); }

    // Declared before the engine, so it is built first and destroyed last and spans the engine's
    // whole life.
    corvane::testing::LogCapture log;
    engine::Engine engine;
};

TEST_F(PatternMonoSingleton, MadeOnANamedObjectThatSurvivesSceneLoads) {
    Manager* m = Manager::Instance();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->GetGameObject()->Name(), "Manager [Singleton]");
    EXPECT_EQ(m->GetGameObject()->GetScene(), engine.Scenes().PersistentScene());
    EXPECT_EQ(m->seenInOnCreate, m);
    EXPECT_EQ(g_trace, (std::vector<std::string>{"Awake", "OnCreate"}));
    EXPECT_EQ(Manager::Instance(), m);

    engine.Scenes().Register("Home", [](engine::Scene&) {});
    engine.Scenes().LoadScene("Home");
    engine.RunFrames(2);
    EXPECT_EQ(Manager::Instance(), m);
    // Still the two entries from the making: the scene change caused neither a second Awake nor an
    // OnClean.
    EXPECT_EQ(g_trace.size(), 2u);
}

TEST_F(PatternMonoSingleton, AHandPlacedOneIsUsedUnchangedUntilItsSceneGoes) {
    engine::Ref<Manager> placed;
    engine.Scenes().Register("Play", [&](engine::Scene&) {
        auto* holder = engine::GameObject::Create("Holder");
        placed = engine::GameObject::Create("Placed", holder)->AddComponent<Manager>();
    });
    engine.Scenes().Register("Home", [](engine::Scene&) {});
    engine.Scenes().LoadScene("Play");
    engine.Tick(1 / 60.0);
    // The scene's builder fills this reference, so it is checked only after the load and one
    // frame.
    ASSERT_TRUE(placed);

    EXPECT_EQ(Manager::Instance(), placed.Get());
    EXPECT_EQ(placed->GetGameObject()->Name(), "Placed");
    EXPECT_EQ(g_trace, (std::vector<std::string>{"Awake"}));  // found, not made: no OnCreate

    engine.Scenes().LoadScene("Home");
    engine.Tick(1 / 60.0);
    EXPECT_FALSE(placed);
    EXPECT_EQ(g_trace.back(), "OnClean");

    Manager* made = Manager::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetGameObject()->Name(), "Manager [Singleton]");
    EXPECT_EQ(g_trace.back(), "OnCreate");
}

TEST_F(PatternMonoSingleton, BehavioursOnInactiveObjectsAreNotFound) {
    auto* hidden = engine::GameObject::Create("Hidden");
    hidden->SetActive(false);
    auto* idle = hidden->AddComponent<Manager>();
    Manager* m = Manager::Instance();
    EXPECT_NE(m, idle);
    EXPECT_EQ(m->GetGameObject()->Name(), "Manager [Singleton]");
}

TEST_F(PatternMonoSingleton, ADestroyedInstanceIsReplacedOnTheNextAccess) {
    Manager* first = Manager::Instance();
    // The Ref turns false once its object is gone, which the raw pointer cannot show.
    engine::Ref<Manager> firstRef = first;
    engine::Object::Destroy(first->GetGameObject());
    EXPECT_EQ(Manager::Instance(), first);  // destruction waits for the end of the frame
    engine.Tick(1 / 60.0);
    EXPECT_FALSE(firstRef);
    EXPECT_EQ(g_trace, (std::vector<std::string>{"Awake", "OnCreate", "OnClean"}));

    Manager* second = Manager::Instance();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(g_trace.back(), "OnCreate");
}

TEST_F(PatternMonoSingleton, AfterQuitNothingIsMade) {
    Manager* m = Manager::Instance();
    engine::Ref<Manager> ref = m;
    engine.Quit();
    EXPECT_FALSE(ref);
    EXPECT_EQ(g_trace.back(), "OnClean");
    EXPECT_EQ(Manager::Instance(), nullptr);    // quit callback ran: never made again
    EXPECT_EQ(NeverUsed::Instance(), nullptr);  // never used before the quit
}

TEST_F(PatternMonoSingleton, TheQuitCallbackStopsMakingForItsType) {
    Quitter* q = Quitter::Instance();
    q->SimulateQuit();
    EXPECT_EQ(Quitter::Instance(), q);  // the stored one, still alive
    engine::Object::Destroy(q->GetGameObject());
    engine.Tick(1 / 60.0);
    EXPECT_EQ(Quitter::Instance(), nullptr);
    EXPECT_NE(Manager::Instance(), nullptr);  // other types go on

    Quitter::ResetForTests();  // the test hook forgets the flag
    EXPECT_NE(Quitter::Instance(), nullptr);
}

// A plain TEST, since the fixture would bring an engine with it; googletest does not let TEST and
// TEST_F share a suite name, hence the separate one.
TEST(PatternMonoSingletonWithoutEngine, AnswersNull) {
    EXPECT_EQ(engine::Engine::Current(), nullptr);
    EXPECT_EQ(NeverUsed::Instance(), nullptr);
}

}  // namespace mono_singleton_test
