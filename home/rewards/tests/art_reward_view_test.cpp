// The art reward view from its shipped view asset: the popup chosen by "type", the show started
// by "rewardList", the taps it takes, auto-collect, fly targets by asset kind and the two actions.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/logic/context.h"
#include "core/logic/value.h"
#include "engine/app_paths.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/object.h"
#include "engine/ui/screen.h"
#include "engine/ui/view/view_asset.h"
#include "home/currency/art_currency_view_service.h"
#include "home/currency/currency_components.h"
#include "home/rewards/art_reward_ui_prefab.h"
#include "home/rewards/reward_components.h"
#include "launch/framework/bootstrap/bootstrap.h"
#include "ui_binding/data/key_path.h"
#include "ui_binding/logic/ui_logic.h"
#include "ui_binding/logic/ui_logic_components.h"
#include "ui_kit/animation/animation_script_components.h"
#include "ui_kit/layout/layout_control.h"
#include "ui_kit/views/art_anchor_view.h"
#include "ui_kit/views/art_view_components.h"
#include "ui_kit/widgets/world_space.h"

namespace {

using namespace ArtReward;
using ArtConst::ArtAnchorType;
using View::RewardItemView;

// Paths are relative to the Catalog folder of the app's content. A null parent makes the loaded
// view a root object.
engine::GameObject* Load(const std::string& path, engine::GameObject* parent) {
    return engine::view::ViewAsset::Load(engine::AppPaths::ContentPath() / "Catalog" / path)
        ->Instantiate(parent);
}

// Builds one "rewardList" entry in the nested form the view reads: the asset type outside, the
// count under "info".
Logic::Object Reward(int type, int count) {
    return Logic::Dictionary{{"type", type}, {"info", Logic::Dictionary{{"count", count}}}};
}

// Each test gets a fresh engine and a newly loaded view, with two recorders: closeClicks counts
// the close actions and claims keeps the values of the claim action.
class ArtRewardViewTest : public ::testing::Test {
protected:
    ArtRewardViewTest() {
        // These two hold static state, so whatever an earlier test left in them is cleared before
        // anything is loaded.
        ArtCore::ArtAnchorViewLocateSystem::ResetForTests();
        ArtCurrency::View::IArtCurrencyViewService::ResetForTests();
        // The component types are registered before the first Load, which has to build them from
        // the asset.
        Logic::Ui::RegisterUiLogicComponents();
        ArtCore::RegisterArtViewComponents();
        Corvane::AnimationScript::RegisterAnimationScriptComponents();
        RegisterArtRewardComponents();
        // The shipped icon template, read from its file.
        auto* icons = engine::GameObject::Create("NormalInfo", Corvane::Assets::Bootstrap::RootObject())
                          ->AddComponent<ArtCurrency::View::ArtCurrencyViewService>();
        // Covers the four asset types that the tests put into a reward list. A test that opens
        // with another type needs an entry here as well.
        for (int asset : {100, 200, 300, 502})
            icons->_manifests.push_back(
                {asset, "", "", ArtCore::ObjectTemplate([](engine::GameObject* parent, bool) {
                     return Load(ArtCurrency::View::CurrencyIconTemplatePath, parent);
                 })});
        root = Load(Art::ArtRewardUIPrefab::Address, nullptr);
        view = root->GetComponent<Art::ArtRewardUIPrefab>();
        // Items are copied from the shipped template file.
        const ArtCore::ObjectTemplate item([](engine::GameObject* parent, bool) {
            return Load("Packages/art.reward/Assets/Art/RewardItem.prefab", parent);
        });
        // The multiple and box popups are both given the same item template; the single popup is
        // left as the asset has it.
        view->rewardMultiplePopup->rewardItem = item;
        view->rewardBoxPopup->rewardItem = item;
        view->UseState([this](const ArtCore::ContextPtr&, ArtCore::IDataObserver&) { ++closeClicks; },
                       std::vector<std::string>{"actionOnCloseClick"});
        view->UseState(
            [this](const ArtCore::ContextPtr&, ArtCore::IDataObserver& data) {
                claims.push_back(data.Get({"actionOnClaimCompleted"}));
            },
            std::vector<std::string>{"actionOnClaimCompleted"});
    }
    // Runs before the members go, so anchors placed by a test are dropped while the engine still
    // exists.
    ~ArtRewardViewTest() override { ArtCore::ArtAnchorViewLocateSystem::ResetForTests(); }

    // Sets the value under the split key path and notifies the view, the way outside data reaches
    // it.
    void Write(const std::string& key, const Logic::Object& value) {
        view->Data()->SetAndChange(ctx, Logic::Data::SplitKeys(key), value);
    }
    // The opener's order: everything, then the list.
    void Open(int type, std::vector<Logic::Object> list, float delay = 0, int coinAnchor = 0) {
        Write("title", 0);
        Write("btnTitle", 0);
        Write("details", 0);
        Write("hasDetails", false);
        Write("type", type);
        Write("rewards", "");
        Write("delay", delay);
        Write("propCollectPoint", static_cast<int>(ArtAnchorType::None));
        Write("lifeCollectPoint", static_cast<int>(ArtAnchorType::None));
        Write("coinCollectPoint", coinAnchor);
        // Written last because this key starts the show, and the popup needs its type, delay and
        // collect points by then.
        Write("rewardList", Logic::List(std::move(list)));
    }
    // Counts 60 frames to a second and rounds to the nearest: 0.85 s gives 51 frames even if the
    // product comes out a hair below 51.
    void Seconds(double seconds) { engine.RunFrames(static_cast<int>(seconds * 60 + 0.5)); }
    // `at` throws when the claim is absent, so the tests assert the number of claims first.
    int V(std::size_t claim) const {
        return Logic::Value::IntValue(Logic::Value::Get(claims.at(claim), "v"));
    }

    // Declared first, so the engine is built before the other members and destroyed after them.
    engine::Engine engine;
    std::shared_ptr<Logic::Context> ctx =
        std::make_shared<Logic::Context>("test", Logic::Context::NewID(), "");
    // Plain pointers into the loaded view; the fixture does not delete them.
    engine::GameObject* root = nullptr;
    Art::ArtRewardUIPrefab* view = nullptr;
    int closeClicks = 0;
    std::vector<Logic::Object> claims;
};

TEST_F(ArtRewardViewTest, TheTypeShowsOnePopupAndOtherValuesChangeNothing) {
    struct Case {
        int type;
        View::BaseRewardPopup* shown;
    };
    // The order matters: 7 is no popup's own type and comes right after 3, so the box popup that
    // is already showing is expected to stay.
    const std::vector<Case> cases = {{1, view->rewardOnePopup.Get()},
                                     {2, view->rewardMultiplePopup.Get()},
                                     {3, view->rewardBoxPopup.Get()},
                                     {7, view->rewardBoxPopup.Get()}};
    for (const Case& c : cases) {
        Write("type", c.type);
        EXPECT_EQ(view->Type(), c.type);
        EXPECT_EQ(view->SelectedPopup(), c.shown) << c.type;
        // Checks the hidden popups too. Since the cases run on one view, this also proves that the
        // previous popup was switched off.
        for (View::BaseRewardPopup* popup : std::vector<View::BaseRewardPopup*>{
                 view->rewardOnePopup.Get(), view->rewardMultiplePopup.Get(), view->rewardBoxPopup.Get()})
            EXPECT_EQ(popup->GetGameObject()->ActiveSelf(), popup == c.shown) << c.type;
    }
}

TEST_F(ArtRewardViewTest, ASingleCoinIsCollectedOnceAtTheTapAndReportsTheOrigin) {
    Open(1, {Reward(100, 50)});
    // No time has passed since the list was written, so the item is not ready and the tap has to
    // be ignored.
    view->ClickForContinue();  // still rising
    EXPECT_EQ(closeClicks, 0);
    Seconds(0.5);
    // Two taps with no frame between them: the first one starts collecting, and the second must
    // not close or claim again.
    view->ClickForContinue();
    view->ClickForContinue();  // collecting
    Seconds(1);
    EXPECT_EQ(closeClicks, 1);
    ASSERT_EQ(claims.size(), 1u);
    // The claim carries the coin count of the list, here 50.
    EXPECT_EQ(V(0), 50);
    EXPECT_FLOAT_EQ(Logic::Value::FloatValue(Logic::Value::Get(claims[0], "x")), 0);
}

TEST_F(ArtRewardViewTest, OnlyTheFirstTenItemsShowAndACoinBeyondThemIsNotReported) {
    std::vector<Logic::Object> list;
    // Ten props fill the visible places, which puts the coin eleventh and the life twelfth.
    for (int i = 0; i < 10; ++i) list.push_back(Reward(502, 1));
    list.push_back(Reward(100, 300));
    list.push_back(Reward(200, 1));
    Open(2, list);
    Seconds(2);
    EXPECT_EQ(view->rewardMultiplePopup->rewardItemViews.size(), 10u);
    view->ClickForContinue();
    Seconds(3);
    ASSERT_EQ(claims.size(), 1u);
    // The coin was not among the shown items, so the claim holds -1 and not 300.
    EXPECT_EQ(V(0), -1);
}

TEST_F(ArtRewardViewTest, ItemsFlyToTheCollectPointOfTheirKind) {
    auto anchor = [](const char* name, ArtAnchorType type, engine::Vector3 at) {
        auto* object = engine::GameObject::Create(name);
        // Kept inactive while it is set up, so the anchor view first becomes active with its type
        // and position in place.
        object->SetActive(false);
        object->AddComponent<ArtCore::ArtAnchorView>()->_anchorType = type;
        ArtCore::WorldSpace::SetPosition(object->GetTransform(), at);
        object->SetActive(true);
    };
    anchor("coins", ArtAnchorType::HomeTopCoinView, {100, 500, 0});
    auto* popup = view->rewardMultiplePopup.Get();
    // Choosing an anchor for coins also switches on their move; without one, EndAni fades them
    // where they stand.
    popup->SetCoinCollectPoint(static_cast<int>(ArtAnchorType::HomeTopCoinView));
    EXPECT_TRUE(popup->UseCoinMoveAni);
    struct Case {
        int asset;
        engine::Vector3 target;
    };
    // Only the coin point comes from an anchor. Life and prop have none set here, so these are the
    // targets the popup uses without one.
    const engine::Vector3 coin{100, 500, 0}, life{0, 9, 0}, prop{0, -9, 0};
    // Card packs share the coin target, tested at both ends of their range, 1001 and 1003. EndAni
    // fades them in place, so for them this covers the lookup alone.
    for (const Case& c : std::vector<Case>{{100, coin},
                                           {1001, coin},
                                           {1003, coin},
                                           {200, life},
                                           {201, life},
                                           {300, life},
                                           {502, prop},
                                           {810, prop}}) {
        const auto at = popup->CollectPointOf(c.asset);
        EXPECT_EQ(at, c.target) << c.asset;
    }
    // Zero means no anchor and must turn the coin move off again after it was on.
    popup->SetCoinCollectPoint(0);
    EXPECT_FALSE(popup->UseCoinMoveAni);
}

TEST_F(ArtRewardViewTest, WithADelayTapsDoNothingAndThePopupCollectsByItself) {
    Open(2, {Reward(502, 1), Reward(100, 20), Reward(300, 60)}, 1.5f);
    // The hint asks for a tap, and taps do not count with a delay, so it has to be hidden.
    EXPECT_FALSE(view->rewardMultiplePopup->tipView->GetGameObject()->ActiveSelf());
    Seconds(1);
    // One second in, the items are ready (0.7 s), so this tap is ignored because of the delay and
    // not because the items are still appearing.
    view->ClickForContinue();
    Seconds(1);  // ready at 0.3 + 0.4 s, collects 1.5 s later
    // Two seconds in, just before the collection due at 0.7 + 1.5 = 2.2 s; the next check, at 2.4
    // s, is just after it.
    EXPECT_EQ(closeClicks, 0);
    Seconds(0.4);
    EXPECT_EQ(closeClicks, 1);
    Seconds(2);
    ASSERT_EQ(claims.size(), 1u);
    // Only the coin's count is reported, not the 60 of the last reward.
    EXPECT_EQ(V(0), 20);
}

TEST_F(ArtRewardViewTest, TheBoxOpensAtTheFirstTapAndCollectsAtTheSecond) {
    // The same delay as in the auto-collect test, yet here both taps are expected to work.
    Open(3, {Reward(100, 40), Reward(502, 2), Reward(200, 1)}, 1.5f);
    auto* box = view->rewardBoxPopup.Get();
    Seconds(1);  // the flight has landed
    ASSERT_FALSE(box->IsClick());
    view->ClickForContinue();
    EXPECT_TRUE(box->IsClick());
    // A tap while the box is opening must not collect; the later check for zero close clicks
    // covers it.
    view->ClickForContinue();  // opening
    // Half a second for the opening, 0.1 s for each of the three items and 0.05 s to spare.
    Seconds(0.5 + 0.1 * 3 + 0.05);
    EXPECT_TRUE(box->IsOpenBox());
    EXPECT_EQ(box->rewardItemViews.size(), 3u);
    EXPECT_EQ(closeClicks, 0);
    view->ClickForContinue();
    Seconds(3);
    // Still one after three more seconds, so the delay does not lead to a second collection on top
    // of the tap.
    EXPECT_EQ(closeClicks, 1);
    ASSERT_EQ(claims.size(), 1u);
    EXPECT_EQ(V(0), 40);
    EXPECT_TRUE(box->IsCollect());
    EXPECT_FALSE(box->GetGameObject()->FindChild("RewardTargets") == nullptr);
}

}  // namespace

namespace {

TEST_F(ArtRewardViewTest, DetailsReplaceTheTapHintWhenGiven) {
    auto* details = view->rewardOnePopup->detailsView->GetGameObject();
    auto* tip = view->rewardOnePopup->tipView->GetGameObject();
    // The last `true` checks that the switch works again after it was undone. No list is written:
    // the flag alone has to swap the two.
    for (bool has : {true, false, true}) {
        Write("hasDetails", has);
        EXPECT_EQ(details->ActiveSelf(), has);
        EXPECT_EQ(tip->ActiveSelf(), !has);
    }
}

}  // namespace

// The title keeps its top size below the top edge of a short screen and stays where it is placed
// on a tall one.
TEST_F(ArtRewardViewTest, TheTitleMovesDownOnlyWhereTheScreenIsTooShortForIt) {
    // Height in pixels and in layout units, 100 pixels to the unit in both cases.
    struct Case {
        int height;
        float units;
    };
    // Screen size outlives the test, so the old values are kept and put back at the end.
    const int width = engine::ui::Screen::Width();
    const int height = engine::ui::Screen::Height();
    for (const Case c : {Case{700, 7}, Case{1600, 16}}) {
        engine::ui::Screen::SetSize(800, c.height);
        // Must come before Load, since the title reads the layout once, in Awake. That is also why
        // each size loads its own view and does not reuse the fixture's.
        Infrastructure::Layout::LayoutControl::SetData(8 / c.units, 8 / c.units, {8, c.units}, c.units, 1);
        auto* shown = Load(Art::ArtRewardUIPrefab::Address, nullptr);
        auto* title = shown->GetComponentInChildren<View::RewardTitleView>(true);
        ASSERT_TRUE(title && title->posGo);
        const float placed = ArtCore::WorldSpace::Position(title->posGo->GetTransform()).y;
        // 100 pixels a unit: the limit is 2.4 units below the top.
        const float limit = static_cast<float>(c.height) - 240;
        // The asset places the title 330 pixels above the centre. At 700 that is 680, over the
        // limit of 460, so it moves to 460; at 1600 it is 1130, under the limit of 1360, so it
        // stays.
        EXPECT_NEAR(placed, c.height == 700 ? limit : c.height / 2.0f + 330, 0.5f) << c.height;
        engine::Object::Destroy(shown);
    }
    Infrastructure::Layout::LayoutControl::ResetForTests();
    engine::ui::Screen::SetSize(width, height);
}
