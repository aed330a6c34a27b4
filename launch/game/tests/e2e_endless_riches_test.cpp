// The endless riches chain in the whole game: its module asset launches with the feature modules,
// and at level 15 the home flow's item opens its popup; the free offer is claimed with a tap and
// paid for nothing, the paid one is bought at the game's local store and then claimed.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "core/log/log_manager.h"
#include "engine/app_paths.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/scene.h"
#include "home/popup_stack/flow/flow_chance_manager.h"
#include "home/popup_stack/popup/popup_manager.h"
#include "launch/framework/bootstrap/bootstrap.h"
#include "launch/game/tests/e2e_road.h"
#include "shop/offers/endless_riches/endless_loop_manager.h"
#include "shop/offers/endless_riches/ui/art_activity_endless_riches.h"
#include "shop/offers/endless_riches/ui/endless_riches_home.h"
#include "state/store/attr_setters.h"
#include "state/store/corvane_durnel.h"
#include "state/store/root_attr.pb.h"
#include "testing/log/log_recorder.h"

namespace {

namespace fs = std::filesystem;
using ArtActivityEndlessRiches::Art::ArtEndlessRichesUIPrefab;
using ZurActivityEndlessRiches::EndlessRecord;

// Runs the whole game in one engine and checks the offers through the log, the saved record and
// the cards on screen. The fixture collects log lines from before start-up, and its helpers look
// up the popup and the continue button at the moment of asking, so the test holds no pointer to
// either across frames. The test starts on an empty data folder, raises the level and lets the
// flow item open the popup. Then order matters: the first claim must move TaskIndex to 1 and the
// list must come to rest before the paid offer is read from the front.
class HeadlessEndlessRichesRoad : public ::testing::Test {
protected:
    void SetUp() override {
        Basic::Log::LogManager::Instance().AddLogger(
            std::make_unique<corvane::testing::LogRecorder>(&lines_));
    }
    int Fatal(const std::string& containing) const {
        return static_cast<int>(std::count_if(lines_.begin(), lines_.end(), [&](const auto& line) {
            return line.fatal && line.msg.find(containing) != std::string::npos;
        }));
    }
    // Searches the persistent scene as well as the loaded ones, since the popup may hang under
    // either. A popup already marked for destruction is passed over, so null means that none is
    // open, even in the frames where a closed one still exists.
    ArtEndlessRichesUIPrefab* Popup() {
        auto& scenes = engine_.Scenes();
        std::vector<engine::Scene*> all{scenes.PersistentScene()};
        for (std::size_t n = 0; n < scenes.SceneCount(); ++n) all.push_back(scenes.GetSceneAt(n));
        for (auto* scene : all)
            for (std::size_t i = 0; scene && i < scene->RootCount(); ++i)
                for (auto* popup : scene->Root(i)->GetComponentsInChildren<ArtEndlessRichesUIPrefab>(false))
                    if (!popup->GetGameObject()->DestroyPending()) return popup;
        return nullptr;
    }
    // The success popup's continue button, when one shows.
    static engine::GameObject* Continue() {
        auto* parent = Corvane::Home::Popup::PopupManager::Instance().PopupParent();
        if (!parent) return nullptr;
        for (std::size_t i = 0; i < parent->ChildCount(); ++i)
            if (parent->Child(i)->ActiveInHierarchy())
                if (auto* found = e2e::FindUnder(parent->Child(i), "ContinueButton")) return found;
        return nullptr;
    }

    // Declared before engine_ and road_, so it is destroyed after them and whatever they log on
    // the way down still has a list to go to.
    std::vector<corvane::testing::LoggedLine> lines_;
    engine::Engine engine_;
    e2e::GameRoad road_{engine_};
};

TEST_F(HeadlessEndlessRichesRoad, TheFlowOpensTheChainAFreeOfferIsClaimedAndAPaidOneBought) {
    const fs::path data = fs::path(CORVANE_E2E_ARTIFACTS) / "endless_riches" / "data";
    std::error_code ec;
    // The error code keeps a failed removal from throwing. The folder has to be emptied and set as
    // the data path before StartToHome, because a save left by an earlier run would start the
    // chain at another TaskIndex.
    fs::remove_all(data, ec);
    fs::create_directories(data);
    engine::AppPaths::SetDataPath(data);
    ASSERT_NO_FATAL_FAILURE(road_.StartToHome());
    EXPECT_EQ(Fatal("Launch ZurActivityEndlessRiches Failed"), 0);
    ASSERT_TRUE(
        Corvane::Assets::Bootstrap::GetComponentInChildren<ZurActivityEndlessRiches::ArtTileFlowChancePlugin>(
            false))
        << "the module launched";

    // Every week of the calendar has a loop; the event opens at level 15.
    auto& level = *Corvane::ServerData::Durnel::RootAttr()->mutable_level();
    Infrastructure::Durnel::Attr::SetLeaf(level, "current_level", 15);
    const auto* item = Corvane::FlowChance::FlowChanceManager::Instance().FindFlowItem("ShowEndlessFortune");
    ASSERT_TRUE(item) << "the flow knows the chain";
    ASSERT_TRUE(road_.RunUntil([item] { return item->canShow(); }, 5));
    int completed = 0;
    // The callback counts instead of setting a flag, so the check for exactly 1 at the end would
    // also notice a second completion.
    item->action([&completed] { ++completed; });
    ASSERT_TRUE(road_.RunUntil([this] { return Popup() != nullptr; }, 10)) << "the chain popped up";
    road_.RunFor(0.5);
    auto cards = Popup()->listView->Cards();
    ASSERT_EQ(cards.size(), 6u);
    EXPECT_EQ(cards[0]->Title(), "Free");
    EXPECT_EQ(cards[1]->Title(), "$ 0.99") << "the store's price of the cheapest step";

    // The balance before any claim is the base for both rewards: the free offer must bring it to
    // coins + 100, the paid one to at least coins + 400.
    const auto coins = e2e::UserAsset::GetAssetCount(e2e::AssetEnum::coin);
    ASSERT_NO_FATAL_FAILURE(road_.ClickOn(cards[0]->GetGameObject()));
    ASSERT_TRUE(road_.RunUntil([] { return EndlessRecord::Load().TaskIndex == 1; }, 5));
    EXPECT_EQ(e2e::UserAsset::GetAssetCount(e2e::AssetEnum::coin), coins + 100) << "the free reward";
    // The claimed card leaves the list with an animation. Only when that is over is the front card
    // the paid offer, which the title check then confirms.
    ASSERT_TRUE(road_.RunUntil([this] { return !Popup()->listView->Animating(); }, 10));

    // The paid offer: the local store approves, then the offer's reward is granted.
    auto* paid = Popup()->listView->Cards().front();
    EXPECT_EQ(paid->Title(), "$ 0.99");
    ASSERT_NO_FATAL_FAILURE(road_.ClickOn(paid->GetGameObject()));
    ASSERT_TRUE(road_.RunUntil(
        [this] {
            // The condition also acts: on each poll it taps the success popup's continue button if
            // one shows, then looks whether the record has reached step 2.
            if (auto* go = Continue()) road_.ClickOn(go);
            return EndlessRecord::Load().TaskIndex == 2;
        },
        20))
        << "bought and claimed";
    EXPECT_GE(e2e::UserAsset::GetAssetCount(e2e::AssetEnum::coin), coins + 100 + 300);
    ASSERT_TRUE(road_.RunUntil([this] { return Popup() && !Popup()->listView->Animating(); }, 10));
    ASSERT_NO_FATAL_FAILURE(road_.ClickOn(e2e::FindUnder(Popup()->GetGameObject(), "CloseButton")));
    EXPECT_TRUE(road_.RunUntil([&completed] { return completed == 1; }, 5));
    EXPECT_FALSE(item->canShow()) << "once per loop";
    road_.Quit();
}

}  // namespace
