// The main story's chest on the shipped home scene, as the home flow shows a pending story reward:
// the box flies in and lands, the first press lifts its lid and lets the items out, the second
// claims them (the bonus is paid) and sends them to the page's counters, and the flow goes on.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "home/popup_stack/popup/popup_manager.h"
#include "home/reward/assets_presentations.h"
#include "home/view/game_home_services.h"
#include "home/view/home_top_bar.h"
#include "home/view/top_view.h"
#include "launch/scene/tests/home_scene_support.h"
#include "level/bonus/bonus_info.h"
#include "state/store/user_asset.h"

namespace {

using Corvane::Home::BonusSystem::BonusInfo;
using Corvane::Home::BonusSystem::BonusManager;
using Corvane::Home::Popup::PopupManager;
using Corvane::Home::Popup::Assets::CommonRewardPopup;
using Corvane::ServerData::UserAsset;
using Corvane::ServerData::Actions::AssetEnum;

class RewardBoxSceneTest : public ::testing::Test,
                           protected homescene::HeadlessScreen,
                           public homescene::HomeSceneHarness {
protected:
    RewardBoxSceneTest() : HomeSceneHarness(ownEngine) { UseGameActions(); }
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(UseCatalog());
        playscene::UseGamePopupViews();
        // The game's own home services, which show rewards through the reward popup.
        Corvane::Home::IHomeServices::SetInstance(std::make_shared<Corvane::Home::View::GameHomeServices>());
    }
    CommonRewardPopup* Box() const {
        auto shown =
            PopupManager::Instance().PopupParent()->GetComponentsInChildren<CommonRewardPopup>(false);
        return shown.empty() ? nullptr : shown.front();
    }
    std::string CoinCounter() {
        auto* top = dynamic_cast<Corvane::Home::View::Top::TopView*>(view->topView.Get());
        if (!top || !top->coinView || top->coinView->AssetTextViews.empty()) return "<none>";
        auto* counter =
            dynamic_cast<Corvane::Home::View::HomeAssetTextView*>(top->coinView->AssetTextViews[0].Get());
        return counter ? counter->text->GetText() : "<none>";
    }
    // A press on the popup below the box, through the event system.
    void PressPopup() { press({engine::ui::Screen::Width() / 2.0f, engine::ui::Screen::Height() * 0.3f}); }
};

TEST_F(RewardBoxSceneTest, TheStoryChestFliesInOpensAtTheFirstPressAndPaysAtTheSecond) {
    UserAsset::SetAssetByCount(AssetEnum::coin, 40, "test");
    const auto boosters = UserAsset::GetAssetCount(static_cast<AssetEnum>(502));
    ASSERT_NO_FATAL_FAILURE(OpenHome());
    BonusManager::Instance().PrepareBonus(std::make_shared<BonusInfo>(
        "100_50;502_1", "story_complete_reward", "ShowMainStoryReward", "home_page_show"));
    view->DoPageShowFlow();
    RunFor(0.4);
    engine::Ref<CommonRewardPopup> box = Box();
    ASSERT_TRUE(box) << "the chest's presentation of the classic reward popup";
    ASSERT_TRUE(box->flyRewardBox);
    EXPECT_TRUE(box->flyRewardBox->GetGameObject()->FindChild("FlyRewardBox")) << "the chest flies in";
    PressPopup();  // while it flies: nothing
    RunFor(1.0);
    ASSERT_TRUE(box && box->BoxView()) << "landed";
    EXPECT_FALSE(box->IsOpen());
    EXPECT_FALSE(box->BoxView()->IsLidOpen());

    PressPopup();
    RunFor(0.3);
    ASSERT_TRUE(box->BoxView());
    EXPECT_TRUE(box->BoxView()->IsLidOpen());
    EXPECT_TRUE(box->IsOpen());
    RunFor(1.0);
    EXPECT_EQ(box->Items().size(), 2u) << "out of the chest, on their slots";
    EXPECT_FALSE(BonusManager::Instance().PendingBonuses().empty()) << "nothing claimed at the opening";
    EXPECT_EQ(UserAsset::GetAssetCount(AssetEnum::coin), 40);

    PressPopup();
    RunFor(0.2);
    EXPECT_TRUE(BonusManager::Instance().PendingBonuses().empty()) << "claimed at the second press";
    EXPECT_EQ(UserAsset::GetAssetCount(AssetEnum::coin), 90);
    EXPECT_EQ(UserAsset::GetAssetCount(static_cast<AssetEnum>(502)), boosters + 1);
    RunFor(5.0);
    EXPECT_FALSE(box) << "the popup has gone";
    EXPECT_EQ(PopupManager::Instance().PopupCount(), 0);
    EXPECT_EQ(CoinCounter(), "90") << "the coins flew into the page's counter";
    EXPECT_EQ(MaskCount(), 0) << "the flow ended and let the input go";
}

}  // namespace
