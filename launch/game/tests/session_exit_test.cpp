// A process that returns from main with its game still running and without the game's teardown
// (the engine's quit, the start-up's Finish), as the benchmarks leave theirs: what the process
// destroys after main (every static, in the order the process runs them) must not reach into the
// engine or its objects, which are left as they were.
#include <gtest/gtest.h>
#include <sanitizer/asan_interface.h>

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "engine/app_paths.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/scene.h"
#include "launch/game/tests/e2e_road.h"
#include "testing/temp_dir.h"

namespace {

struct Session {
    corvane::testing::TempDir data{"corvane-session-exit"};
    engine::Engine engine;
    e2e::GameRoad road{engine};
};

Session* g_left = nullptr;

void Collect(engine::GameObject* go, std::vector<std::pair<const void*, std::size_t>>& out) {
    out.emplace_back(go, sizeof(engine::GameObject));
    for (auto* c : go->GetComponents<engine::Component>()) out.emplace_back(c, sizeof(engine::Component));
    for (std::size_t i = 0; i < go->ChildCount(); ++i) Collect(go->Child(i), out);
}

// Under AddressSanitizer, any later read or write of the engine, its scenes, objects and
// components (their virtual calls included) is reported and fails the process.
void PoisonTheLeftEngine() {
    engine::Engine& engine = g_left->engine;
    auto& scenes = engine.Scenes();
    std::vector<std::pair<const void*, std::size_t>> regions{{&engine, sizeof(engine::Engine)},
                                                             {&scenes, sizeof(engine::SceneManager)}};
    std::vector<engine::Scene*> all{scenes.PersistentScene()};
    for (std::size_t i = 0; i < scenes.SceneCount(); ++i) all.push_back(scenes.GetSceneAt(i));
    for (auto* scene : all) {
        for (std::size_t i = 0; i < scene->RootCount(); ++i) Collect(scene->Root(i), regions);
        regions.emplace_back(scene, sizeof(engine::Scene));
    }
    for (const auto& [at, size] : regions) ASAN_POISON_MEMORY_REGION(at, size);
}

// In a child process of its own: the game home, a level played and won with the music and the
// sounds of the taps, home again from its pass popup, then main's return.
[[noreturn]] void PlayAndLeave() {
    g_left = new Session;  // left at exit on purpose
    engine::AppPaths::SetDataPath(g_left->data.Path());
    g_left->road.StartToHome();
    g_left->road.TapPlayAndEnterTheLevel();
    g_left->road.PlayToTheEnd();
    g_left->road.WaitForThePassPopup();
    g_left->road.GoHomeAndWatchTheCoins();
    if (::testing::Test::HasFailure()) std::_Exit(3);
    // Registered last, so it runs first once main has returned, before any static goes.
    std::atexit(PoisonTheLeftEngine);
    std::fprintf(stderr, "the session is left running\n");
    std::exit(0);
}

TEST(SessionLeftAtExit, NothingTheProcessDestroysAfterMainReachesTheEngine) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The left session is still reachable, though through poisoned memory.
    const char* lsan = std::getenv("LSAN_OPTIONS");
    const std::string options = std::string(lsan ? lsan : "") + ":use_poisoned=1";
    ::setenv("LSAN_OPTIONS", options.c_str(), 1);
    EXPECT_EXIT(PlayAndLeave(), ::testing::ExitedWithCode(0), "the session is left running");
}

}  // namespace
