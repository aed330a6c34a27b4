// The finish road of feature-module levels: the ordinary pass popup with the level's coins when
// "coreplay_star_switch" is off, the star-collect pass screen with the module's items and the
// coin item when it is on; and the hard-level marks of the quit popup.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/platform/qx_preferences.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/ui/screen.h"
#include "engine/ui/text.h"
#include "launch/scene/tests/level_pass_support.h"
#include "launch/scene/tests/play_scene_support.h"
#include "level/popups/hard_level_plugin_quit_level_retain_popup.h"
#include "level/popups/triple_in_game_service.h"
#include "level/progress/mgr/level_pass_popup_help.h"
#include "level/progress/mgr/tile_level_mgr.h"
#include "level/session/in_game_service.h"
#include "level/session/level_manager.h"

namespace {

using namespace levelpass;
using Corvane::GamePlayer::Popup::LevelPass::LevelPassPopupHelp;
using Corvane::GamePlayer::Popup::LevelPass::LevelPassPopupV3;
using Corvane::TriplePlugin::Callback;
using Corvane::TriplePlugin::CollectItems;
using Corvane::TriplePlugin::TripleInGameService;
using Corvane::TriplePlugin::TripleLevelPassPopupHelp;

// Checks what finishing a level puts on the screen: which pass screen opens, with which coins and
// items, and which of the two callbacks runs. ShowFinish sends the items through
// TripleInGameService, and the tests steer the road beforehand with a switch row in the game
// table. The star and duel screens are static slots filled with lambdas, so a test can record a
// call, close the screen at once or hold it open. One further test covers the quit popup's marks,
// which need no finish.
struct HeadlessEngine {
    HeadlessEngine() { engine::ui::Screen::SetSize(800, 1200); }
    engine::Engine ownEngine;
};

// Bases are built in the order listed, so HeadlessEngine's ownEngine already exists when
// PlaySceneHarness receives it, and it is destroyed after the harness. Changing the order would
// hand the harness an engine not yet constructed.
class TripleFinishTest : public ::testing::Test,
                         protected HeadlessEngine,
                         public playscene::PlaySceneHarness {
protected:
    TripleFinishTest() : PlaySceneHarness(ownEngine) {
        // Preferences are wiped before the player and popups are set up, so nothing saved by an
        // earlier test steers this one.
        QxFramework::QxPreferences::DeleteAll();
        UsePlayer(2);  // level 1 has just been passed
        UsePassPopups();
        Corvane::Home::Level::LevelManager::Instance().Init(
            std::make_shared<Corvane::Home::Level::LevelMgr::TileLevelMgr>());
        Corvane::Home::Level::IInGameService::SetInstance(
            std::make_shared<Corvane::Home::Level::InGameService>());
        Open("L1");
    }
    ~TripleFinishTest() override {
        // The slots are static and their lambdas capture locals of a test body that has already
        // ended. They are emptied before PopAll and the last frames, so nothing run there can
        // reach those dead references.
        TripleLevelPassPopupHelp::StarCollectScreen() = nullptr;
        TripleLevelPassPopupHelp::DuelResultScreen() = {};
        Corvane::Home::Popup::PopupManager::Instance().PopAll();
        RunFor(0.1);
    }
    void ShowFinish(CollectItems items) {
        // The leading 0 is the host's share of the coins, so the LevelCoin seen in the tests is
        // the level's own. The callbacks merely count: the first stands for continue, the second
        // for exit.
        TripleInGameService::ShowFinishPop(
            0, std::move(items), [this] { ++continued_; }, [this] { ++exited_; });
        RunFor(0.5);
    }

    int continued_ = 0;
    int exited_ = 0;
};

const CollectItems kModuleItems{{{"id", "card"}, {"count", "2"}}};

TEST_F(TripleFinishTest, SwitchOffOpensTheOrdinaryPassPopupWithTheLevelsCoins) {
    AddTableRows("config_server_game", {"coreplay_star_switch,F"});
    bool starScreen = false;
    // The slot is filled although it must stay unused. That way the switch, and not an empty slot,
    // is what keeps the star screen away.
    TripleLevelPassPopupHelp::StarCollectScreen() = [&starScreen](auto&&...) { starScreen = true; };
    ShowFinish(kModuleItems);
    auto* popup = Shown<LevelPassPopupV3>();
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->Param()->LevelCoin, 10) << "level 1's coins, plus none from the host";
    EXPECT_TRUE(popup->Param()->CollectItems.empty()) << "the module's items are dropped";
    EXPECT_FALSE(starScreen);
}

TEST_F(TripleFinishTest, SwitchOnShowsTheItemsWithTheCoinItemOnTheStarScreen) {
    AddTableRows("config_server_game", {"coreplay_star_switch,T"});
    // The failed flag is raised first, so the check at the end can hold only if the finish road
    // has cleared it.
    LevelPassPopupHelp::SetLevelFailed();
    CollectItems shown;
    std::shared_ptr<Corvane::Home::Level::PopupLevelPassParam> param;
    // The items come by reference and are copied for the checks after the finish. Calling onClose
    // at once lets the road run to its exit callback within ShowFinish.
    TripleLevelPassPopupHelp::StarCollectScreen() = [&](const CollectItems& items, auto p, auto onClose) {
        shown = items;
        param = p;
        onClose();
    };
    ShowFinish(kModuleItems);
    EXPECT_FALSE(Shown<LevelPassPopupV3>());
    ASSERT_TRUE(param);
    EXPECT_EQ(param->LevelCoin, 10);
    CollectItems expected = kModuleItems;
    // The coin item is appended behind the module's items, and its count is text like theirs, so
    // the comparison covers order and format too.
    expected.push_back({{"id", "coin"}, {"count", "10"}, {"image", "coin"}});
    EXPECT_EQ(shown, expected);
    EXPECT_FALSE(LevelPassPopupHelp::GetLevelFailed());
    EXPECT_EQ(exited_, 1) << "closed without continue";
    EXPECT_EQ(continued_, 0);
}

TEST_F(TripleFinishTest, SwitchOnWithoutTheStarScreenStillShowsThePassPopup) {
    AddTableRows("config_server_game", {"coreplay_star_switch,T"});
    LevelPassPopupHelp::SetLevelFailed();
    // The star slot is empty here, so the road has to fall back to the ordinary popup even with
    // the switch on.
    ShowFinish(kModuleItems);
    auto* popup = Shown<LevelPassPopupV3>();
    ASSERT_TRUE(popup) << "the win is not left without its pass screen";
    EXPECT_EQ(popup->Param()->LevelCoin, 10);
    EXPECT_FALSE(LevelPassPopupHelp::GetLevelFailed());
}

TEST_F(TripleFinishTest, APendingDuelResultComesFirstAndTheStarScreenOnlyAfterItCloses) {
    AddTableRows("config_server_game", {"coreplay_star_switch,T"});
    std::vector<std::string> order;
    Callback closeDuel;
    int points = 2;
    // The slot is a pair: a function giving the pending points and one opening the screen. points
    // is captured by reference, so setting it to 0 later changes what the same slot answers.
    TripleLevelPassPopupHelp::DuelResultScreen() = {[&points] { return points; },
                                                    [&order, &closeDuel](Callback closed) {
                                                        order.push_back("duel");
                                                        // The close callback is kept instead of called. This
                                                        // holds the duel screen open, so the test can see
                                                        // that neither the star screen nor the exit has come
                                                        // yet.
                                                        closeDuel = std::move(closed);
                                                    }};
    TripleLevelPassPopupHelp::StarCollectScreen() = [&order](const CollectItems&, auto, auto onClose) {
        order.push_back("stars");
        onClose();
    };
    ShowFinish(kModuleItems);
    EXPECT_EQ(order, std::vector<std::string>{"duel"});
    EXPECT_EQ(exited_, 0);
    ASSERT_TRUE(closeDuel);
    closeDuel();
    RunFor(0.5);
    EXPECT_EQ(order, (std::vector<std::string>{"duel", "stars"}));
    EXPECT_EQ(exited_, 1);

    // Nothing left to collect: straight to the star screen.
    points = 0;
    ShowFinish(kModuleItems);
    EXPECT_EQ(order, (std::vector<std::string>{"duel", "stars", "stars"}));
}

TEST_F(TripleFinishTest, ALevelWithoutCoinsAddsNoCoinItem) {
    CollectItems items = kModuleItems;
    CollectItems shown;
    TripleLevelPassPopupHelp::StarCollectScreen() = [&](const CollectItems& seen, auto, auto onClose) {
        shown = seen;
        onClose();
    };
    auto param = std::make_shared<Corvane::Home::Level::PopupLevelPassParam>();
    // Calls the step behind ShowFinish directly, with a param whose LevelCoin was left at its
    // default, so the items should arrive just as they were passed.
    TripleLevelPassPopupHelp::ToLevelPassPopup(param, items, [] {});
    EXPECT_EQ(shown, kModuleItems);
}

TEST_F(TripleFinishTest, TheQuitPopupMarksOnlyAHardLevelWithTheStyleOn) {
    using Corvane::TriplePlugin::HardLevelPluginQuitLevelRetainPopup;
    auto* root = engine::GameObject::Create("QuitMarks");
    auto* hard = engine::GameObject::Create("Hard", root);
    auto* superHard = engine::GameObject::Create("SuperHard", root);
    auto* label = hard->AddComponent<engine::ui::Text>();
    label->SetText("before");
    // The root is switched off before the component is added, so its fields and the setting are in
    // place by the time activation runs it.
    root->SetActive(false);
    auto* marks = root->AddComponent<HardLevelPluginQuitLevelRetainPopup>();
    marks->HardLevelGO = hard;
    marks->SuperHardLevelGO = superHard;
    marks->HardLevelText = label;
    SetGameValue("retain_hard_level_popup_style", "1");
    root->SetActive(true);
    // Both marks were created active, so finding them off shows that the component hid them. The
    // label still reading "before" shows that its text was not written.
    EXPECT_FALSE(hard->ActiveSelf()) << "level 2 is a normal level";
    EXPECT_FALSE(superHard->ActiveSelf());
    EXPECT_EQ(label->GetText(), "before");
    engine::GameObject::Destroy(root);
}

}  // namespace
