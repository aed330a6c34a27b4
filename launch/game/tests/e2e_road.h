#pragma once
// The whole game in this process, started by the game's own start-up on an engine with a
// window or headless, and a player's road through it: the home screen, the play button, level 1
// won with taps at the screen points of the tiles the level bot's finder picks, the pass popup,
// home again with the coins counted in, and the quit that saves.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "board/game/game_manager.h"
#include "core/logic/pb/boot.h"
#include "devtools/bot/level_bot_tile_finder.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/scene.h"
#include "engine/ui/event_system.h"
#include "engine/ui/text.h"
#include "home/popup_stack/popup/popup_manager.h"
#include "home/view/asset_text_view.h"
#include "home/view/home_view_home_show.h"
#include "home/view/top_view.h"
#include "launch/game/game_start.h"
#include "level/popups/level_pass_popup_v3.h"
#include "level/session/level_manager.h"
#include "play/board_view/tile_view.h"
#include "play/view/current_game.h"
#include "play/view/game_player_view.h"
#include "play/view/game_player_view_helper.h"
#include "state/store/user_asset.h"
#include "testing/waiting.h"
#include "ui_kit/widgets/world_space.h"

namespace e2e {

using Corvane::GamePlayer::Data::IServices::Game::PartStatus;
using Corvane::GamePlayer::Popup::LevelPass::LevelPassPopupV3;
using Corvane::GamePlayer::View::CurrentGame;
using Corvane::GamePlayer::View::GamePlayerView;
using Corvane::GamePlayer::View::GamePlayerViewHelper;
using Corvane::Home::View::HomeAssetTextView;
using Corvane::Home::View::HomeView_HomeShow;
using Corvane::Home::View::Top::TopView;
using Corvane::ServerData::UserAsset;
using Corvane::ServerData::Actions::AssetEnum;

// Frames at 60 a second of game time; a little real time between them lets workers answer.
constexpr int FramesPerSecond = 60;

inline engine::GameObject* FindUnder(engine::GameObject* root, const std::string& name) {
    if (!root) return nullptr;
    for (auto* child : root->GetComponentsInChildren<engine::Transform>(true))
        if (child->GetGameObject()->Name() == name) return child->GetGameObject();
    return nullptr;
}

inline engine::GameObject* FindRootInScenes(const engine::SceneManager& scenes, const std::string& name) {
    for (std::size_t i = 0; i < scenes.SceneCount(); ++i)
        if (auto* root = scenes.GetSceneAt(i)->FindRoot(name)) return root;
    return nullptr;
}

inline bool Shows(engine::GameObject* object) {
    return object && object->ActiveInHierarchy();
}

// Every text under `object`, joined by spaces.
inline std::string TextsUnder(engine::GameObject* object) {
    std::string all;
    if (!object) return all;
    for (auto* text : object->GetComponentsInChildren<engine::ui::Text>(false)) {
        if (!all.empty()) all += " ";
        all += text->GetText();
    }
    return all;
}

class GameRoad {
public:
    explicit GameRoad(engine::Engine& engine) : engine_(engine) {}

    // The game's start-up, to the first frame of the home scene and the home page's start.
    void StartToHome() {
        Corvane::Launch::GameStartOptions options;
        options.acceptConsent = true;  // nobody answers the consent dialog here
        game_ = std::make_unique<Corvane::Launch::GameStart>(engine_, options);
        if (afterGameStart) afterGameStart();
        ASSERT_TRUE(RunUntil([this] { return game_->ReachedHome(); }, 30)) << "the launch never reached home";
        ASSERT_TRUE(RunUntil([this] { return Home() && Home()->Started(); }, 10))
            << "the home page never started";
        // The page show flow and the bars' slide-in.
        RunFor(1.5);
    }

    // Runs once the game's start-up has set its services up, before its first frame.
    std::function<void()> afterGameStart;

    HomeView_HomeShow* Home() const {
        auto* root = FindRootInScenes(engine_.Scenes(), "HomeView");
        return root ? root->GetComponent<HomeView_HomeShow>() : nullptr;
    }
    engine::GameObject* PlayButton() const {
        return Home() ? FindUnder(Home()->GetGameObject(), "PlayButton") : nullptr;
    }
    std::string PlayButtonText() const { return TextsUnder(PlayButton()); }
    TopView* Top() const { return Home() ? dynamic_cast<TopView*>(Home()->topView.Get()) : nullptr; }
    HomeAssetTextView* CoinCounter() const {
        auto* top = Top();
        if (!top || !top->coinView || top->coinView->AssetTextViews.empty()) return nullptr;
        return dynamic_cast<HomeAssetTextView*>(top->coinView->AssetTextViews[0].Get());
    }
    GamePlayerView* PlayView() const {
        auto* root = FindRootInScenes(engine_.Scenes(), "CoreplayView");
        return root ? root->GetComponent<GamePlayerView>() : nullptr;
    }

    // A press and release at a canvas point, through the engine's input.
    void Click(engine::ui::Vector2 at) {
        auto* events = engine::ui::EventSystem::Current();
        ASSERT_TRUE(events) << "no event system";
        events->InjectPointerDown(at);
        RunFrames(2);

        events->InjectPointerUp(at);
        RunFrames(2);
    }
    void ClickOn(engine::GameObject* object) {
        ASSERT_TRUE(Shows(object)) << (object ? object->Name() : std::string("nothing")) << " is not shown";
        const auto at = ArtCore::WorldSpace::Position(object->GetTransform());
        Click({at.x, at.y});
    }

    // Presses play until the level opens, closing with its close button each offer the home flow
    // puts in the way, as a player would: each closed offer is let go before the next press.
    void TapPlayPastTheOffersAndEnterTheLevel() {
        std::string closed;
        // The home flow can offer a dozen events and offers in a row.
        for (int tries = 0; tries < 40 && !LevelOpened(); ++tries) {
            engine::GameObject* close = ShownOfferClose();
            if (close) {
                const engine::Ref<engine::GameObject> pressed(close);
                auto* owner =
                    close->Parent() && close->Parent()->Parent() ? close->Parent()->Parent() : close;
                closed += owner->Name() + " ";
                ASSERT_NO_FATAL_FAILURE(ClickOn(close));
                RunUntil([this, pressed] { return !pressed || !Shows(pressed.Get()); }, 5);
                RunFor(0.5);
                continue;
            }
            ASSERT_NO_FATAL_FAILURE(ClickOn(PlayButton()));
            RunUntilLoaded([this] { return LevelOpened() || ShownOfferClose() != nullptr; }, 15);
        }
        ASSERT_TRUE(LevelOpened()) << "the level never opened; closed: " << closed
                                   << "; shown over home: " << ShownOverHome();
        RunFor(3);
    }
    // The names of what stands shown under the popup parent and the module host, for messages.
    std::string ShownOverHome() const {
        std::string names;
        std::vector<engine::GameObject*> roots{Corvane::Home::Popup::PopupManager::Instance().PopupParent()};
        if (auto boot = Logic::Pb::IBoot::GetInstance(); boot && boot->HostObject())
            roots.push_back(boot->HostObject());
        for (auto* root : roots)
            for (auto* t : root->GetComponentsInChildren<engine::Transform>(false))
                if (t->Parent() == root->GetTransform()) names += t->GetGameObject()->Name() + " ";
        return names;
    }
    // The close button of a popup shown over the home page, if any.
    engine::GameObject* ShownOfferClose() const {
        std::vector<engine::GameObject*> roots;
        const auto& scenes = engine_.Scenes();
        for (std::size_t n = 0; n < scenes.SceneCount(); ++n)
            for (std::size_t r = 0; r < scenes.GetSceneAt(n)->RootCount(); ++r)
                roots.push_back(scenes.GetSceneAt(n)->Root(r));
        if (auto boot = Logic::Pb::IBoot::GetInstance(); boot && boot->HostObject())
            roots.push_back(boot->HostObject());
        roots.push_back(Corvane::Home::Popup::PopupManager::Instance().PopupParent());
        for (auto* root : roots)
            for (auto* t : root->GetComponentsInChildren<engine::Transform>(false))
                if (t->GetGameObject()->Name() == "CloseButton" && Shows(t->GetGameObject()))
                    return t->GetGameObject();
        return nullptr;
    }
    bool LevelOpened() const {
        auto* game = CurrentGame::Find();
        return PlayView() && game && game->GetPartStatus() == PartStatus::OnGoing &&
               GamePlayerViewHelper::GetLeftTileCount() > 0;
    }

    void TapPlayAndEnterTheLevel() {
        ASSERT_NO_FATAL_FAILURE(ClickOn(PlayButton()));
        ASSERT_TRUE(RunUntilLoaded(
            [this] {
                auto* game = CurrentGame::Find();
                return PlayView() && game && game->GetPartStatus() == PartStatus::OnGoing &&
                       GamePlayerViewHelper::GetLeftTileCount() > 0;
            },
            15))
            << "the level never opened";
        // The board's entry animation.
        RunFor(3);
    }

    // Taps the tiles the level bot's finder picks, at their views' screen points, to the end.
    void PlayToTheEnd(int mostTaps = 300) {
        for (int taps = 0; taps < mostTaps; ++taps) {
            auto* game = CurrentGame::Find();
            ASSERT_TRUE(game) << "the level went away";
            if (game->GetPartStatus() != PartStatus::OnGoing) return;
            Corvane::LevelBot::LevelBotTileFinder finder(game->GetDataLocatorForAutoTest());
            auto tile = finder.TryFindTile();
            ASSERT_TRUE(tile) << "the finder has nothing to tap";
            auto* tileView = GamePlayerViewHelper::GetTileView(tile);
            ASSERT_TRUE(tileView) << "the picked tile has no view";
            const auto at = ArtCore::WorldSpace::Position(tileView->GetTransform());
            ++taps_;
            ASSERT_NO_FATAL_FAILURE(Click({at.x, at.y}));
            RunUntil([this] { return !PlayView() || PlayView()->RunningReplays() == 0; }, 5);
        }
        FAIL() << "the level did not end within " << mostTaps << " taps";
    }

    LevelPassPopupV3* PassPopup() const {
        auto* parent = Corvane::Home::Popup::PopupManager::Instance().PopupParent();
        return parent ? parent->GetComponentInChildren<LevelPassPopupV3>() : nullptr;
    }

    // The popup's way home that its layout shows (the layouts differ by the remote values).
    engine::GameObject* PassHomeButton() const {
        auto* popup = PassPopup();
        if (!popup) return nullptr;
        for (auto* button : {popup->homeButton.Get(), popup->bottom2HomeButton2.Get(),
                             popup->bottom2HomeButton11.Get(), popup->bottom2HomeButton21.Get()})
            if (Shows(button)) return button;
        return nullptr;
    }

    void WaitForThePassPopup() {
        ASSERT_TRUE(RunUntil([this] { return PassPopup() != nullptr; }, 10)) << "no pass popup";
        ASSERT_TRUE(RunUntil([this] { return PassHomeButton() != nullptr; }, 10))
            << "the pass popup never offered the way home";
    }

    // Home from the pass popup; answers the coin counter's numbers seen while they came in.
    std::vector<std::int32_t> GoHomeAndWatchTheCoins() {
        std::vector<std::int32_t> seen;
        ClickOn(PassHomeButton());
        if (::testing::Test::HasFatalFailure()) return seen;
        EXPECT_TRUE(RunUntil([this] { return Home() && Home()->Started(); }, 15)) << "never home again";
        for (int i = 0; i < 5 * FramesPerSecond; ++i) {
            if (auto* counter = CoinCounter())
                if (seen.empty() || seen.back() != counter->DisplayCount())
                    seen.push_back(counter->DisplayCount());
            RunFrames(1);
        }
        return seen;
    }

    // The engine's quit, as closing the window does: the store saves on it.
    void Quit() {
        engine_.Quit();
        Corvane::Launch::GameStart::Finish();
    }

    bool RunUntil(const std::function<bool()>& done, double seconds) {
        return corvane::testing::PumpFrames(engine_, done, static_cast<int>(seconds * FramesPerSecond));
    }
    // As RunUntil, and at least as long in real time: a level and its views load on worker
    // threads, which a loaded machine slows while the frames still run at full speed.
    bool RunUntilLoaded(const std::function<bool()>& done, double seconds) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        if (RunUntil(done, seconds)) return true;
        while (std::chrono::steady_clock::now() < until)
            if (RunUntil(done, 0.5)) return true;
        return done();
    }
    void RunFrames(int frames) {
        int left = frames;
        corvane::testing::PumpFrames(
            engine_, [&left] { return left-- <= 0; }, frames + 1);
    }
    void RunFor(double seconds) { RunFrames(static_cast<int>(seconds * FramesPerSecond)); }

    int Taps() const { return taps_; }
    engine::Engine& Engine() { return engine_; }

private:
    engine::Engine& engine_;
    std::unique_ptr<Corvane::Launch::GameStart> game_;
    int taps_ = 0;
};

}  // namespace e2e
