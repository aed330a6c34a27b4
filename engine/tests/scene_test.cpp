/*
 * Covers loading and unloading of scenes through the engine's scene manager. Builders are
 * registered under a name, and the objects they create become roots of the scene being loaded.
 * LoadScene and UnloadScene return an operation, and the work is carried out in a later frame, so
 * tests tick before they look at the outcome. A Ref turns false once its object is destroyed,
 * which is how the tests tell what survived.
 */
#include <string>
#include <vector>

#include "engine/waits.h"
#include "test_support.h"

namespace engine::testing {
namespace {

using Scenes = EngineTest;

TEST_F(Scenes, SingleLoadDestroysEverythingNotKeptAndBuildsTheNewScene) {
    auto& sm = engine.Scenes();
    sm.Register("Home", [](Scene&) { GameObject::Create("home-root"); });
    Ref<GameObject> kept = GameObject::Create("kept");
    Ref<GameObject> keptChild = GameObject::Create("kept-child", kept.Get());
    // Called on the parent only; the child is expected to survive along with it.
    kept->DontDestroyOnLoad();
    Ref<GameObject> dropped = GameObject::Create("dropped");

    std::vector<std::string> events;
    sm.sceneUnloaded.Add([&](Scene& s) { events.push_back("unloaded " + s.Name()); });
    sm.sceneLoaded.Add([&](Scene& s, LoadSceneMode) { events.push_back("loaded " + s.Name()); });

    // The load is merely queued here. Until the tick the operation is not done and the old scene's
    // objects are still alive.
    auto op = sm.LoadScene("Home");
    EXPECT_FALSE(op->IsDone());
    EXPECT_TRUE(dropped);
    engine.Tick(1 / 60.0);
    EXPECT_TRUE(op->IsDone());
    EXPECT_FALSE(op->Failed());
    EXPECT_FALSE(dropped);
    EXPECT_TRUE(kept);
    EXPECT_TRUE(keptChild);
    ASSERT_EQ(sm.SceneCount(), 1u);
    EXPECT_EQ(sm.ActiveScene()->Name(), "Home");
    EXPECT_NE(sm.ActiveScene()->FindRoot("home-root"), nullptr);
    // The old scene is announced as unloaded before the new one is announced as loaded.
    EXPECT_EQ(events, (std::vector<std::string>{"unloaded Untitled", "loaded Home"}));
}

TEST_F(Scenes, AdditiveLoadKeepsTheOthersAndUnloadRemovesOnlyItsOwn) {
    auto& sm = engine.Scenes();
    sm.Register("Home", [](Scene&) { GameObject::Create("home-root"); });
    sm.Register("Popup", [](Scene&) { GameObject::Create("popup-root"); });
    sm.LoadScene("Home");
    // Both requests are carried out in order by one tick: Home replaces the initial scene, then
    // Popup joins it, giving two scenes.
    sm.LoadScene("Popup", LoadSceneMode::Additive);
    engine.Tick(1 / 60.0);
    ASSERT_EQ(sm.SceneCount(), 2u);
    Ref<GameObject> home = sm.GetScene("Home")->FindRoot("home-root");
    Ref<GameObject> popup = sm.GetScene("Popup")->FindRoot("popup-root");
    auto op = sm.UnloadScene("Popup");
    engine.Tick(1 / 60.0);
    EXPECT_TRUE(op->IsDone());
    EXPECT_TRUE(home);
    EXPECT_FALSE(popup);
    EXPECT_EQ(sm.ActiveScene()->Name(), "Home");
    // A single load also clears additive scenes.
    sm.LoadScene("Popup");
    engine.Tick(1 / 60.0);
    EXPECT_FALSE(home);
    EXPECT_EQ(sm.SceneCount(), 1u);
}

TEST_F(Scenes, UnloadOfOneSceneLeavesAnotherOfTheSameName) {
    auto& sm = engine.Scenes();
    sm.Register("Sync", [](Scene&) { GameObject::Create("sync-root"); });
    sm.LoadScene("Sync", LoadSceneMode::Additive);
    sm.LoadScene("Sync", LoadSceneMode::Additive);
    engine.Tick(1 / 60.0);
    // Both loads are additive, so the initial scene stays at index 0 and the two copies follow at
    // 1 and 2.
    ASSERT_EQ(sm.SceneCount(), 3u);
    Scene* first = sm.GetSceneAt(1);
    Scene* second = sm.GetSceneAt(2);
    Ref<GameObject> firstRoot = first->FindRoot("sync-root");
    // The scene is passed by pointer because its name would fit both copies.
    auto op = sm.UnloadScene(second);
    engine.Tick(1 / 60.0);
    EXPECT_TRUE(op->IsDone());
    EXPECT_FALSE(op->Failed());
    EXPECT_TRUE(firstRoot);
    EXPECT_TRUE(sm.IsLoaded(first));
    ASSERT_EQ(sm.SceneCount(), 2u);
    EXPECT_EQ(sm.GetSceneAt(1), first);
    // A scene already gone, or none, fails.
    auto again = sm.UnloadScene(second);
    auto none = sm.UnloadScene(static_cast<Scene*>(nullptr));
    engine.Tick(1 / 60.0);
    EXPECT_TRUE(again->Failed());
    EXPECT_TRUE(none->Failed());
    EXPECT_EQ(sm.SceneCount(), 2u);
}

TEST_F(Scenes, BadLoadsAndUnloadsFailWithoutHarm) {
    auto& sm = engine.Scenes();
    auto unknown = sm.LoadScene("Nowhere");
    // An unregistered name fails straight away, before any tick, whereas the two unloads below are
    // checked after one.
    EXPECT_TRUE(unknown->Failed());
    // This is the only scene there is, and the last scene cannot be unloaded.
    auto last = sm.UnloadScene("Untitled");
    auto missing = sm.UnloadScene("Nowhere");
    engine.Tick(1 / 60.0);
    EXPECT_TRUE(last->Failed());
    EXPECT_TRUE(missing->Failed());
    EXPECT_EQ(sm.SceneCount(), 1u);
}

TEST_F(Scenes, ARoutineOnAKeptHostWaitsForTheLoad) {
    auto& sm = engine.Scenes();
    sm.Register("Home", [](Scene&) {});
    auto* host = MakeHost("keeper");
    // Without this the single load would destroy the host, and the routine waiting for the load
    // would stop with it.
    host->GetGameObject()->DontDestroyOnLoad();
    std::int64_t loadedAt = -1;
    auto load = [&]() -> Routine {
        co_yield sm.LoadScene("Home");
        loadedAt = Time::FrameCount();
    };
    host->StartRoutine(load());
    engine.RunFrames(2);
    // The request is made inside StartRoutine, before frame 1. Frame 1 completes the load and also
    // resumes the routine, so the second frame is not needed; -1 would mean it never resumed.
    EXPECT_EQ(loadedAt, 1);
}

}  // namespace
}  // namespace engine::testing
