// The mini-game as the whole game offers it, headless: a player at level 8 finds "Mini Game" on
// the home play button, presses it, plays level 101 from the entry popup with taps on its pins,
// collects the success popup's coins, sees them counted in at home, and the next press plays
// level 8 itself.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/app_paths.h"
#include "engine/engine.h"
#include "engine/ui/rect_transform.h"
#include "launch/game/tests/e2e_road.h"
#include "pull_pins/flow/mini_game_manager.h"
#include "pull_pins/runtime/pins.h"
#include "pull_pins/runtime/pull_pins_game.h"
#include "pull_pins/views/art_pp_scene_prefab.h"
#include "pull_pins/views/mini_game_popups.h"
#include "state/rules/request.h"
#include "state/store/attr_setters.h"
#include "state/store/corvane_durnel.h"

namespace {

namespace fs = std::filesystem;
using ArtPullPins::Art::ArtPpEntryPopupPrefab;
using ArtPullPins::Art::ArtPpScenePrefab;
using ArtPullPins::Art::ArtPpSuccessPopupPrefab;

// Looks in the persistent scene first, then in each loaded scene, and returns the first match
// below their roots. Null means the view isn't there now, and the waits below rely on that both
// for a popup opening and for the page closing.
template <class T>
T* Shown(engine::Engine& engine) {
    auto& scenes = engine.Scenes();
    std::vector<engine::Scene*> all{scenes.PersistentScene()};
    for (std::size_t i = 0; i < scenes.SceneCount(); ++i) all.push_back(scenes.GetSceneAt(i));
    for (auto* scene : all)
        for (std::size_t r = 0; scene && r < scene->RootCount(); ++r)
            if (auto* t = scene->Root(r)->GetComponentInChildren<T>()) return t;
    return nullptr;
}

engine::ui::Vector2 At(const engine::Component* c) {
    return engine::ui::WorldMatrixOf(c->GetTransform()).Apply({0, 0});
}

TEST(HeadlessMiniGameRoad, AtLevelEightThePlayButtonPlaysTheMiniGameAndItsCoinsComeHome) {
    // The old directory goes before the engine is built, so an earlier run's progress can't carry
    // over into this player's level or coins.
    const fs::path data = fs::path(CORVANE_E2E_ARTIFACTS) / "mini_game" / "data";
    std::error_code ec;
    fs::remove_all(data, ec);
    fs::create_directories(data);
    engine::AppPaths::SetDataPath(data);
    engine::Engine engine;
    e2e::GameRoad road(engine);
    // An ASSERT inside a helper only returns from that helper; this wrapper is what stops the test
    // when a step of the road fails.
    ASSERT_NO_FATAL_FAILURE(road.StartToHome());

    // A player who has reached level 8.
    auto& level = *Corvane::ServerData::Durnel::RootAttr()->mutable_level();
    Infrastructure::Durnel::Attr::SetLeaf(level, "current_level", level.current_level() + 7);
    ASSERT_EQ(Corvane::Home::Level::LevelManager::Instance().GetCurrentLevelIndex(), 8);
    // The level was written straight into the state, so the home view is refreshed before its
    // button's text is read.
    road.Home()->RefreshHomeView();
    road.RunFor(1);
    auto& games = TilePullPins::MiniGameManager::Instance();
    ASSERT_TRUE(games.ShouldShowMiniGameLevel())
        << "enabled " << games.MiniGameEnabled() << " entry " << games.HasLevelForLevelIndex(8) << " passed "
        << games.HasPassedLevel(8) << " scene " << games.ResourcesHasScene(8);
    ASSERT_NE(road.PlayButtonText().find("Mini Game"), std::string::npos) << road.PlayButtonText();
    const std::int32_t coinsBefore = e2e::UserAsset::GetAssetCount(e2e::AssetEnum::coin);

    ASSERT_NO_FATAL_FAILURE(road.ClickOn(road.PlayButton()));
    // Waits for hasFile as well as for the popup, so play isn't pressed before the preview is
    // there.
    ASSERT_TRUE(road.RunUntil(
        [&] { return Shown<ArtPpEntryPopupPrefab>(engine) && Shown<ArtPpEntryPopupPrefab>(engine)->hasFile; },
        10))
        << "no entry popup with its preview";
    road.RunFor(0.5);
    road.Click(At(Shown<ArtPpEntryPopupPrefab>(engine)->playButton.Get()));
    // The page can exist before its level does. The pins are tapped only once the page, its level
    // and a current game are all present.
    ASSERT_TRUE(road.RunUntil(
        [&] {
            auto* page = Shown<ArtPpScenePrefab>(engine);
            return page && page->Level() && ArtPullPins::Raw::PullPinsGame::Current();
        },
        10))
        << "the play page never placed the level; entry popup left: "
        << (Shown<ArtPpEntryPopupPrefab>(engine) != nullptr);
    road.RunFor(1.5);
    // Pin 2 is pulled before pin 1, with a pause between so the first pull can play out. Pins are
    // matched by pinId, not by their order in the hierarchy; an id that matches nothing taps
    // nothing and shows up as the missing success popup.
    for (const char* pin : {"2", "1"}) {
        for (auto* p : Shown<ArtPpScenePrefab>(engine)
                           ->Level()
                           ->GetComponentsInChildren<ArtPullPins::Raw::DefaultPin>())
            if (p->pinId == pin) road.Click(At(p));
        road.RunFor(1);
    }
    ASSERT_TRUE(road.RunUntil([&] { return Shown<ArtPpSuccessPopupPrefab>(engine) != nullptr; }, 20))
        << "level 101 was not won";
    road.RunFor(1);
    ASSERT_NO_FATAL_FAILURE(
        road.ClickOn(Shown<ArtPpSuccessPopupPrefab>(engine)->quitButton->GetGameObject()));
    ASSERT_TRUE(road.RunUntil([&] { return Shown<ArtPpScenePrefab>(engine) == nullptr; }, 10))
        << "still on the page";

    // The counter may not exist yet, and -1 can't pass for a real total. The loop looks it up
    // again on each frame, keeps the last number seen, and gives up after eight seconds' worth of
    // frames.
    std::int32_t shown = road.CoinCounter() ? road.CoinCounter()->DisplayCount() : -1;
    for (int i = 0; i < 8 * e2e::FramesPerSecond && shown != coinsBefore + 50; ++i) {
        road.RunFrames(1);
        if (auto* counter = road.CoinCounter()) shown = counter->DisplayCount();
    }
    // The stored total and the number on screen are checked apart, since the counter reaches the
    // new total only after a count-up.
    EXPECT_EQ(e2e::UserAsset::GetAssetCount(e2e::AssetEnum::coin), coinsBefore + 50);
    EXPECT_EQ(shown, coinsBefore + 50) << "the coins are counted in at home";
    // The mark is the player's own level index, 8, and not the number of the mini-game level, 101.
    EXPECT_EQ(TilePullPins::MiniGameManager::PassedProgress(), 8);
    // The default of -1 tells a key that was never written from a stored value.
    EXPECT_EQ(Corvane::ServerData::Requests::Request::GetInt(
                  TilePullPins::MiniGameManager::MiniGameLevelProgressKey, -1),
              8)
        << "the player state keeps the mark too";
    road.RunFor(1);
    EXPECT_EQ(road.PlayButtonText().find("Mini Game"), std::string::npos) << road.PlayButtonText();
    // Back home the flow offers the beginner bundle and the removal of ads first.
    ASSERT_NO_FATAL_FAILURE(road.TapPlayPastTheOffersAndEnterTheLevel());
    // The index is still 8 after the win, so the mini-game didn't use up the player's level.
    EXPECT_EQ(Corvane::Home::Level::LevelManager::Instance().GetCurrentLevelIndex(), 8) << "level 8 itself";
    road.Quit();
}

}  // namespace
