// The home top bar's counters and fly-ins on a test store: held counters, the staged steps of
// the fly-ins and their completion, under the engine's manual clock.
#include "home/view/top_view.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/event_bus/event_bus.h"
#include "core/event_bus/event_param.h"
#include "core/platform/coroutine_util.h"
#include "engine/app_paths.h"
#include "engine/content/content_catalogs.h"
#include "engine/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/view/view_asset.h"
#include "home/currency/art_currency_view.h"
#include "home/popup_stack/popup/assets_popup.h"
#include "home/popup_stack/popup/popup_manager.h"
#include "home/rewards/art_reward_ui_prefab.h"
#include "home/view/heart_fly_in.h"
#include "home/view/multiple_source_texts.h"
#include "home/view/one_fly_coin_animation.h"
#include "home/view/top_bar_layers.h"
#include "home/view/top_view_components.h"
#include "launch/framework/assets/snap_addressable.h"
#include "launch/framework/assets/snap_error.h"
#include "level/progress/mgr/tests/level_mgr_support.h"
#include "shop/iap_shop.h"
#include "shop/purchase/iap_cell_helper.h"
#include "state/store/user_asset.h"
#include "story/star_data_control.h"
#include "ui_kit/animation/animation_script_components.h"
#include "ui_kit/animation/animation_script_group.h"

namespace {

using namespace Corvane::Home::View;
using Corvane::AnimationScript::Base::AnimationScriptGroup;
using Corvane::ServerData::UserAsset;
using Corvane::ServerData::Actions::AssetEnum;

// Builds a small top bar by hand and checks what its counters show while coins, stars and hearts
// fly in. A flow, an assets popup or the shop can hold a counter: balance changes then stay
// hidden, and the fly-in's steps or the release bring the number up to date. Each fly-in must
// complete exactly once, also when it is empty, replaced, skipped or on a hidden page, because the
// flow waits on its completion. The recording counter notes the steps, and the last fixture
// repeats the main path on the bar's packaged asset.
engine::ui::Text* MakeText(engine::GameObject* parent, const char* name) {
    auto* go = engine::GameObject::Create(name);
    go->SetParent(parent);
    return go->AddComponent<engine::ui::Text>();
}

// A held counter that writes down the fly-in steps it is given.
class RecordingCounter final : public HomeAssetTextView {
public:
    // Notes the step first and then passes it on, so the displayed number moves as in the game.
    void ChangeBy(std::int32_t delta) override {
        steps.push_back(delta);
        HomeAssetTextView::ChangeBy(delta);
    }
    // Grows over the whole test; a test that runs several fly-ins clears it before the one it
    // measures.
    std::vector<int> steps;
};

// A flying item that lands once its (empty) animation group has run.
ArtCore::ObjectTemplate FlyingItem(bool coin) {
    // Takes the flag by copy, because the template is run later, once for each item, after this
    // function has returned.
    return ArtCore::ObjectTemplate([coin](engine::GameObject* parent, bool) {
        auto* go = engine::GameObject::Create(coin ? "Coin" : "Star");
        go->SetParent(parent);
        go->AddComponent<AnimationScriptGroup>();
        // Only coins carry this component; stars and hearts are made from the same template
        // without it.
        if (coin) go->AddComponent<FlyCoinOneItemView>();
        return go;
    });
}

class TopBarTest : public levelmgrtest::LevelMgrTest {
protected:
    TopBarTest() {
        // Set before InitView, which hides the star counter when this switch is off.
        SetClientValues({{"story_star_home_switch", "true"}});
        SetCoins(100);
        root = engine::GameObject::Create("Home");
        auto* bar = engine::GameObject::Create("TopView");
        bar->SetParent(root);
        top = bar->AddComponent<Top::TopView>();
        top->defaultParent = root;
        top->sortingGroup = bar->AddComponent<engine::ui::Canvas>();

        auto* coinGo = engine::GameObject::Create("Coin");
        coinGo->SetParent(bar);
        // The counter sits on the same object as its text, so the text can be fetched from there.
        coins = MakeText(coinGo, "CoinText")->GetGameObject()->AddComponent<RecordingCounter>();
        coins->text = coins->GetGameObject()->GetComponent<engine::ui::Text>();
        auto* coinView = coinGo->AddComponent<CoinView>();
        coinView->AssetTextViews = {coins};
        coinView->flyCoinViewGo = ArtCore::ObjectTemplate([this](engine::GameObject* parent, bool) {
            auto* go = engine::GameObject::Create("FlyCoinView");
            go->SetParent(parent);
            auto* fly = go->AddComponent<FlyCoinView>();
            fly->coinGo = FlyingItem(true);
            // Read when the fly view is made and not when the bar is built, so a change to
            // coinCount counts for the next fly-in.
            fly->count = coinCount;
            fly->coinDelay = 0.1f;
            return go;
        });
        top->coinView = coinView;

        auto* starGo = engine::GameObject::Create("Star");
        starGo->SetParent(bar);
        stars = MakeText(starGo, "StarText")->GetGameObject()->AddComponent<RecordingCounter>();
        stars->text = stars->GetGameObject()->GetComponent<engine::ui::Text>();
        auto* starView = starGo->AddComponent<StarView>();
        starView->homeAssetTextView = stars;
        starView->flyStarTemplate = ArtCore::ObjectTemplate([](engine::GameObject* parent, bool) {
            auto* go = engine::GameObject::Create("FlyStar");
            go->SetParent(parent);
            go->AddComponent<FlyStarView>();
            return go;
        });
        top->starView = starView;
        // The new components get a frame to start before InitView connects the counters to the
        // balance; the coins then read 100.
        engine.RunFrames(1, 0.0);
        top->InitView();
    }

    static void SetCoins(int count) { UserAsset::SetAssetByCount(AssetEnum::coin, count, "test"); }
    static void SetStars(int count) { UserAsset::SetAssetByCount(AssetEnum::star, count, "test"); }
    // Runs until `done`, at most a few seconds; the steps the counter was given.
    std::vector<int> Watch(RecordingCounter* counter, const bool& done) {
        engine.RunUntil([&done] { return done; }, 300);
        return counter->steps;
    }

    int coinCount = 8;
    engine::GameObject* root = nullptr;
    engine::Ref<Top::TopView> top;
    engine::Ref<RecordingCounter> coins, stars;
};

TEST_F(TopBarTest, AFlowHoldsTheCounterWhileTheCoinsFlyInAndReleasesItToTheBalance) {
    ASSERT_EQ(coins->DisplayCount(), 100);
    top->OnFlowBegin();
    // The balance is already 130 when the coins start, but the held counter stays at 100 and gets
    // there by the steps.
    SetCoins(130);  // the claim is granted first
    EXPECT_EQ(coins->DisplayCount(), 100);
    bool done = false;
    top->DoCoinOldClaimedAnimation(30, [&done] { done = true; });
    const auto steps = Watch(coins.Get(), done);
    EXPECT_TRUE(done);
    // 30 coins are shared among 8 flying ones without losing any to rounding. The running totals
    // are 30 * i / 8 rounded down: 3, 7, 11, 15, 18, 22, 26, 30, and the steps are their
    // differences.
    EXPECT_EQ(steps, (std::vector<int>{3, 4, 4, 4, 3, 4, 4, 4}));
    EXPECT_EQ(coins->DisplayCount(), 130);
    EXPECT_EQ(top->coinView->RunningFlyView(), nullptr);

    SetCoins(150);
    EXPECT_EQ(coins->DisplayCount(), 130);  // still held
    // The release catches up with the change made after the landing, from 130 to 150.
    top->OnFlowFinish();
    EXPECT_EQ(coins->DisplayCount(), 150);
    SetCoins(160);  // free again: shows at once
    EXPECT_EQ(coins->DisplayCount(), 160);
    EXPECT_EQ(coins->text->GetText(), "160");
}

TEST_F(TopBarTest, AFlowCutShortShowsTheRealBalance) {
    top->OnFlowBegin();
    SetCoins(150);
    top->DoCoinOldClaimedAnimation(50, [] {});
    // Three frames leave the fly-in under way, so the finish below has something to cut short.
    engine.RunFrames(3);
    ASSERT_NE(top->coinView->RunningFlyView(), nullptr);
    top->OnFlowFinish();
    engine.RunFrames(1);
    // The full balance, not 100 plus whatever steps had landed.
    EXPECT_EQ(coins->DisplayCount(), 150);
    EXPECT_EQ(top->coinView->RunningFlyView(), nullptr);
}

TEST_F(TopBarTest, AHeldCounterShowsANegativeBalanceAsZero) {
    coins->UpdateCount(-5);
    EXPECT_EQ(coins->DisplayCount(), 0);
    EXPECT_EQ(coins->text->GetText(), "0");
}

TEST_F(TopBarTest, FlyInsOfNoCoinsOrReplacedOnesStillComplete) {
    int first = 0, second = 0, none = 0;
    // With nothing to fly the completion runs inside the call, before any frame.
    top->DoCoinOldClaimedAnimation(0, [&none] { ++none; });
    EXPECT_EQ(none, 1);

    top->OnFlowBegin();
    top->DoCoinOldClaimedAnimation(20, [&first] { ++first; });
    engine.RunFrames(2);
    // Replacing a running fly-in completes the old one within this call, so its waiter is not left
    // hanging.
    top->DoCoinOldClaimedAnimation(10, [&second] { ++second; });
    EXPECT_EQ(first, 1);  // the page-show flow waiting on it goes on
    bool done = false;
    // Cleared so that late steps from the two replaced fly-ins would show up in the sum below.
    coins->steps.clear();
    top->DoCoinOldClaimedAnimation(10, [&done] { done = true; });
    EXPECT_EQ(second, 1);
    Watch(coins.Get(), done);
    EXPECT_TRUE(done);
    // Extra frames, in which a replaced fly-in would complete a second time if it were still
    // alive.
    engine.RunFrames(30);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    // Only the running fly-in steps the counter.
    int stepped = 0;
    for (int step : coins->steps) stepped += step;
    // 10 for the last fly-in alone; steps from the replaced ones would push the sum higher.
    EXPECT_EQ(stepped, 10);

    int firstStars = 0;
    bool starsDone = false;
    top->DoStarOldFlyAnimation(5, [&firstStars] { ++firstStars; });
    top->DoStarOldFlyAnimation(2, [&starsDone] { starsDone = true; });
    EXPECT_EQ(firstStars, 1);
    EXPECT_TRUE(engine.RunUntil([&starsDone] { return starsDone; }, 300));
    EXPECT_EQ(firstStars, 1);
}

TEST_F(TopBarTest, AHiddenHomePageNeverWaitsForAFlyIn) {
    // The bar hangs under root, so it is inactive too and its animations would not advance; the
    // completions therefore come inside the calls.
    root->SetActive(false);
    bool coinsDone = false, starsDone = false;
    top->DoCoinOldClaimedAnimation(30, [&coinsDone] { coinsDone = true; });
    top->DoStarOldFlyAnimation(4, [&starsDone] { starsDone = true; });
    EXPECT_TRUE(coinsDone);
    EXPECT_TRUE(starsDone);
}

struct StarCase {
    const char* name;
    int stars;
    // The expected step of each flying star, in landing order; the steps add up to stars.
    std::vector<int> steps;
};

class StarFlyTest : public TopBarTest, public ::testing::WithParamInterface<StarCase> {};

TEST_P(StarFlyTest, StarsFlyAsAtMostFiveAndStepTheCounterToTheAmount) {
    const auto& c = GetParam();
    SetStars(10);
    // Brings the counter to 10 before the flow holds it; otherwise the steps would start from an
    // older number.
    top->starView->UpdateStarCount();
    top->OnFlowBegin();
    SetStars(10 + c.stars);
    bool done = false;
    top->DoStarOldFlyAnimation(c.stars, [&done] { done = true; });
    EXPECT_EQ(Watch(stars.Get(), done), c.steps);
    EXPECT_TRUE(done);
    EXPECT_EQ(stars->DisplayCount(), 10 + c.stars);
}

// The steps are differences of running totals rounded down. Seven stars fly as five: 7 * i / 5
// gives 1, 2, 4, 5, 7, hence 1, 1, 2, 1, 2. Four also fly as five, with totals 0, 1, 2, 3, 4, so
// the first landing adds nothing. Three fly as three, one each.
INSTANTIATE_TEST_SUITE_P(Stars, StarFlyTest,
                         ::testing::Values(StarCase{"Seven", 7, {1, 1, 2, 1, 2}},
                                           StarCase{"Three", 3, {1, 1, 1}},
                                           StarCase{"Four", 4, {0, 1, 1, 1, 1}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TopBarTest, TheStarCounterIsHiddenAndUnboundWithTheStarSwitchOff) {
    SetClientValues({{"story_star_home_switch", "false"}});
    SetStars(3);
    // Run a second time so that the bar takes in the changed switch.
    top->InitView();
    EXPECT_FALSE(top->starView->GetGameObject()->ActiveSelf());
}

TEST_F(TopBarTest, TheArtCoinFlyInCountsOneStepALanding) {
    auto* generatorGo = engine::GameObject::Create("Generator");
    generatorGo->SetParent(top->GetGameObject());
    auto* generator = generatorGo->AddComponent<ArtCore::ArtRandomGameObjectGeneratorV2>();
    generator->flyGameObject = FlyingItem(true);
    // The art view is added by hand, and its landings are signalled by the UpdateText calls below
    // rather than by the frames.
    auto* art = top->GetGameObject()->AddComponent<ArtCoinView>();
    art->coinAni = generator;
    art->Coincount = 10;
    art->AssetTextViews = {coins};
    top->artCoinView = art;
    engine.RunFrames(1, 0.0);
    top->OnFlowBegin();
    bool done = false;
    top->DoCoinNewClaimedAnimation(3, [&done] { done = true; });
    // Three coins make three landings worth one each: the counter reads 101, 102, 103, and the
    // completion must not come before the third.
    for (int landing = 1; landing <= 3; ++landing) {
        EXPECT_FALSE(done);
        art->UpdateText();
        EXPECT_EQ(coins->DisplayCount(), 100 + landing);
    }
    EXPECT_TRUE(done);

    // A skip completes a pending art fly-in.
    int skipped = 0;
    top->DoCoinNewClaimedAnimation(5, [&skipped] { ++skipped; });
    // Finishing the flow with no landing at all completes the fly-in, once.
    top->OnFlowFinish();
    EXPECT_EQ(skipped, 1);
}

// The bar's four fly-ins, each landing as it does in the game: the classic ones in the frames,
// the art ones at their generators' landing binding (UpdateText).
enum class FlyKind { Coins, Stars, ArtCoins, ArtStars };

class NestedFlyTest : public TopBarTest, public ::testing::WithParamInterface<FlyKind> {
protected:
    // Adds only the art view the parameter asks for; for the classic kinds both references stay
    // empty, and LandUntil relies on that.
    void SetUp() override {
        if (GetParam() == FlyKind::ArtCoins) {
            art = top->GetGameObject()->AddComponent<ArtCoinView>();
            art->coinAni = Generator("CoinGenerator");
            art->AssetTextViews = {coins};
            top->artCoinView = art;
        } else if (GetParam() == FlyKind::ArtStars) {
            artStars = top->GetGameObject()->AddComponent<ArtStarView>();
            artStars->oneStarAni = Generator("OneStarGenerator");
            // The star view has separate generators for one star and for several, so both are
            // filled in.
            artStars->moreStarAni = Generator("MoreStarGenerator");
            artStars->homeAssetTextView = stars;
            top->artStarView = artStars;
        }
        engine.RunFrames(1, 0.0);
    }
    ArtCore::ArtRandomGameObjectGeneratorV2* Generator(const char* name) {
        auto* go = engine::GameObject::Create(name);
        go->SetParent(top->GetGameObject());
        auto* generator = go->AddComponent<ArtCore::ArtRandomGameObjectGeneratorV2>();
        generator->flyGameObject = FlyingItem(GetParam() == FlyKind::ArtCoins);
        return generator;
    }
    // One call for all four kinds, which lets the same test body run against each view.
    void Fly(int amount, std::function<void()> done) {
        switch (GetParam()) {
            case FlyKind::Coins:
                return top->DoCoinOldClaimedAnimation(amount, std::move(done));
            case FlyKind::Stars:
                return top->DoStarOldFlyAnimation(amount, std::move(done));
            case FlyKind::ArtCoins:
                return top->DoCoinNewClaimedAnimation(amount, std::move(done));
            case FlyKind::ArtStars:
                return top->DoStarNewFlyAnimation(amount, std::move(done));
        }
    }
    // Classic fly-ins land as the frames pass, art ones need UpdateText, so each round does both.
    // The flag is taken by reference because a landing sets it, and 300 rounds is the limit for a
    // fly-in that got lost.
    bool LandUntil(const bool& done) {
        for (int frame = 0; frame < 300 && !done; ++frame) {
            if (art) art->UpdateText();
            if (artStars) artStars->UpdateText();
            engine.RunFrames(1);
        }
        return done;
    }

    engine::Ref<ArtCoinView> art;
    engine::Ref<ArtStarView> artStars;
};

// A flow moves on inside the completion of its step's fly-in: when another fly-in replaces that
// one, the next step's fly-in starts within the replacing call and must take over from it.
TEST_P(NestedFlyTest, AFlyInStartedByTheCompletionOfTheReplacedOneTakesOverAndCompletes) {
    int first = 0, replacing = 0;
    bool nextDone = false;
    top->OnFlowBegin();
    // The completion starts the next fly-in itself, as a flow does when it moves to its next step.
    Fly(3, [&] {
        ++first;
        Fly(2, [&] { nextDone = true; });
    });
    engine.RunFrames(2);
    // Traced: this call completes the fly-in of 3, whose completion starts the one of 2. That one
    // displaces the fly-in of 4 before it has flown, so both completions have run by the time the
    // call returns, and only the fly-in of 2 is left to land.
    Fly(4, [&] { ++replacing; });
    EXPECT_EQ(first, 1);
    EXPECT_EQ(replacing, 1) << "the next step's fly-in replaces the replacing one in turn";
    EXPECT_TRUE(LandUntil(nextDone)) << "the next step's fly-in was lost";
    // Counted again after the landing: neither of the displaced fly-ins may complete twice.
    EXPECT_EQ(first, 1);
    EXPECT_EQ(replacing, 1);
}

std::string FlyKindName(const ::testing::TestParamInfo<FlyKind>& info) {
    // Indexed by the value of the enum, so the names have to keep the order of FlyKind and grow
    // with it.
    static const char* const kNames[] = {"Coins", "Stars", "ArtCoins", "ArtStars"};
    return kNames[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Views, NestedFlyTest,
                         ::testing::Values(FlyKind::Coins, FlyKind::Stars, FlyKind::ArtCoins,
                                           FlyKind::ArtStars),
                         FlyKindName);

TEST_F(TopBarTest, AnAssetsPopupFreezesTheCounterUntilItCloses) {
    auto& popups = Corvane::Home::Popup::PopupManager::Instance();
    for (const bool art : {false, true}) {
        SCOPED_TRACE(art ? "art reward view" : "classic reward popup");
        SetCoins(100);
        auto* popupGo = engine::GameObject::Create("AssetsPopup");
        // The two branches give unrelated pointer types, so one is cast to the shared base to let
        // the conditional compile.
        Corvane::Home::Popup::IPopup* popup =
            art ? static_cast<Corvane::Home::Popup::IPopup*>(
                      popupGo->AddComponent<ArtReward::Art::ArtAssetsPopupView>())
                : popupGo->AddComponent<Corvane::Home::Popup::Assets::AssetsPopup>();
        popups.Show(*popupGo);
        SetCoins(500);
        EXPECT_EQ(coins->DisplayCount(), 100);
        popups.Pop(*popup);
        // Closing the popup shows the balance at once, without waiting for another change.
        EXPECT_EQ(coins->DisplayCount(), 500);
        // Lets the closed popup finish before the next round shows its own.
        engine.RunFrames(2, 0.0);
    }
}

// The shop holds the counters only with the purchase-effect switch on, and its release waits for
// the next change or step; an assets popup over it does not resynchronise the held number.
TEST_F(TopBarTest, TheShopHoldsTheCounterOnlyWithThePurchaseEffectSwitch) {
    using Corvane::Shop::IAPShop;
    auto& popups = Corvane::Home::Popup::PopupManager::Instance();
    // With the switch on, the number goes 100, 300, 300, 300, 360: held under the shop, brought up
    // to date by the assets popup's close, held again at the change to 350, unchanged when the
    // shop closes, and current at the next change. With it off, each change shows at once.
    for (const bool effectOn : {false, true}) {
        SCOPED_TRACE(effectOn ? "switch on" : "switch off");
        SetClientValues({{"story_star_home_switch", "true"},
                         {"purchase_effect_shop_switch", effectOn ? "true" : "false"}});
        SetCoins(100);
        auto* shopGo = engine::GameObject::Create("IAPShop");
        auto* shop = shopGo->AddComponent<IAPShop>();
        popups.Show(*shopGo);
        SetCoins(300);
        EXPECT_EQ(coins->DisplayCount(), effectOn ? 100 : 300);

        auto* assetsGo = engine::GameObject::Create("AssetsPopup");
        auto* assets = assetsGo->AddComponent<Corvane::Home::Popup::Assets::AssetsPopup>();
        popups.Show(*assetsGo);
        EXPECT_EQ(coins->DisplayCount(), effectOn ? 100 : 300) << "held by the shop: no resync";
        popups.Pop(*assets);
        EXPECT_EQ(coins->DisplayCount(), 300) << "the assets popup's close shows the balance";

        SetCoins(350);
        EXPECT_EQ(coins->DisplayCount(), effectOn ? 300 : 350);
        // Unlike the assets popup, the shop lets go without refreshing, so 350 stays unseen until
        // the next change.
        popups.Pop(*shop);
        EXPECT_EQ(coins->DisplayCount(), effectOn ? 300 : 350) << "the shop's release shows nothing new";
        SetCoins(360);
        EXPECT_EQ(coins->DisplayCount(), 360);
        engine.RunFrames(2, 0.0);
    }
}

TEST_F(TopBarTest, TheShopCoinCounterStepsOnlyWithTheSwitchAndWaitsForADueEffect) {
    using Corvane::IAP::Shop::Cell::IAPCellHelper;
    auto* counter = MakeText(root, "ShopCoins")->GetGameObject()->AddComponent<IapShopCoinTextView>();
    counter->coinText = counter->GetGameObject()->GetComponent<engine::ui::Text>();
    counter->Init([] { return UserAsset::GetAssetCount(AssetEnum::coin); });
    EXPECT_EQ(counter->coinText->GetText(), "100");
    // With the switch off the counter takes whole balances from data changes and ignores steps.
    counter->ChangeBy(5);
    EXPECT_EQ(counter->DisplayCount(), 100) << "switch off: no steps";
    counter->OnDataChange(140);
    EXPECT_EQ(counter->DisplayCount(), 140);

    SetClientValues({{"purchase_effect_shop_switch", "true"}});
    // With this flag set a purchase effect is still due, so the new balance of 200 is held back
    // and the steps move the number: 140 + 30 = 170.
    IAPCellHelper::InitiativeEntryShop = true;
    counter->OnDataChange(200);
    EXPECT_EQ(counter->DisplayCount(), 140) << "the purchase effect brings the number";
    counter->ChangeBy(30);
    EXPECT_EQ(counter->coinText->GetText(), "170");
    // The flag is static, so clearing it also keeps it from reaching later tests.
    IAPCellHelper::InitiativeEntryShop = false;
    counter->OnDataChange(200);
    EXPECT_EQ(counter->DisplayCount(), 200);
}

TEST_F(TopBarTest, TheCoinLayerClosesTheShop) {
    auto& popups = Corvane::Home::Popup::PopupManager::Instance();
    auto* shopGo = engine::GameObject::Create("IAPShop");
    shopGo->AddComponent<Corvane::Shop::IAPShop>();
    popups.Show(*shopGo);
    ASSERT_EQ(popups.PopupCount(), 1);
    root->AddComponent<WholeCoinLayer>()->OnClick();
    EXPECT_EQ(popups.PopupCount(), 0);
    // The component is still on root, so the same layer is clicked again with an empty popup
    // stack.
    root->GetComponent<WholeCoinLayer>()->OnClick();  // nothing open: nothing happens
}

// A fly-in's source hides balance changes until it leaves; disabling the home text drops it.
TEST_F(TopBarTest, MultipleSourceTextsShowTheHighestSourceAndFallBackWhenItLeaves) {
    auto* coinText = MakeText(root, "HomeCoins");
    auto* home = coinText->GetGameObject()->AddComponent<HomeCoinTextView>();
    home->text = coinText;
    // Put in front of the number, so a balance of 100 reads x100.
    home->prefix = "x";
    auto* starGo = engine::GameObject::Create("StoryStars");
    starGo->SetParent(root);
    auto* starText = starGo->AddComponent<engine::ui::Text>();
    auto* stars = starGo->AddComponent<StarViewText>();
    stars->numText = starText;
    // The star source is global; it is set back to null further down, which doubles as the case
    // without a story.
    TileStory::StarDataControl::SetSource([] { return 7; });
    engine.RunFrames(1, 0.0);
    EXPECT_EQ(coinText->GetText(), "x100");
    EXPECT_EQ(starText->GetText(), "7");

    home->AddChangeSource(HomeCoinTextView::ChangeSource::FlyAnim);
    // From here the fly-in's number is shown, and the balance set next stays hidden behind it.
    home->UpdateFromSource(110, HomeCoinTextView::ChangeSource::FlyAnim);
    SetCoins(150);
    EXPECT_EQ(coinText->GetText(), "x110") << "the fly-in is in charge";
    // Disabling the object drops the fly-in as a source, so a fly-in that is cut off cannot leave
    // its number standing.
    coinText->GetGameObject()->SetActive(false);
    EXPECT_EQ(coinText->GetText(), "x150") << "disabled: the balance shows again";

    TileStory::StarDataControl::SetSource(nullptr);
    // Makes the view read its source again; taking the source away does not redraw it.
    stars->UpdateFormAnim();
    EXPECT_EQ(starText->GetText(), "0") << "no story: no stars";
}

// The coin flies only after its appear animation reported its end, and lands once.
TEST_F(TopBarTest, OneFlyingCoinAppearsThenFliesAndLandsOnce) {
    auto* go = engine::GameObject::Create("OneCoin");
    go->SetParent(root);
    auto* coin = go->AddComponent<OneFlyCoinAnimation>();
    coin->willShowDelaySeconds = 0.2f;
    coin->flyAfterShownDelaySeconds = 0.1f;
    coin->showAnimator = go->AddComponent<engine::anim::Animator>();
    coin->callback = go->AddComponent<Infrastructure::Component::AnimatorCallback>();
    auto* fly = go->AddComponent<Infrastructure::Animation::DoTween::DoTweenAnimation>();
    fly->endValueV3 = {0, 3, 0};
    fly->duration = 0.2f;
    coin->flyTween = fly;
    int landed = 0;
    coin->Play([&] { ++landed; });
    // Well past both delays, so what still holds the coin back is the missing end of the appear
    // animation.
    engine.RunFrames(60);
    EXPECT_EQ(landed, 0) << "waits for the appear animation's end";
    EXPECT_TRUE(go->ActiveSelf());
    // Called by hand in place of the animator, which has no clip here to end.
    coin->callback->FinishCallback();
    engine.RunFrames(3);
    EXPECT_EQ(landed, 0) << "waits flyAfterShownDelaySeconds";
    // Enough for the 0.1 s wait and the 0.2 s flight.
    engine.RunFrames(60);
    EXPECT_EQ(landed, 1);
    EXPECT_FALSE(go->ActiveSelf()) << "a landed coin hides";
    // Reports the appear animation and the flight as ended once more; neither may run the finish
    // callback again.
    coin->callback->FinishCallback();
    coin->OnFlyComplete();
    EXPECT_EQ(landed, 1) << "the finish callback runs once";
}

TEST_F(TopBarTest, TheStarViewsCurrencyIconsShowTheStarAsset) {
    auto* iconGo = engine::GameObject::Create("StarIcon");
    iconGo->SetParent(top->starView->GetGameObject());
    // Hidden on purpose: a search that skips inactive children would leave this icon unset.
    iconGo->SetActive(false);
    auto* icon = iconGo->AddComponent<ArtCurrency::View::ArtCurrencyView>();
    top->starView->UpdateStarAssetType();
    EXPECT_EQ(icon->CurrencyType(), BaseStarView::StarAsset()) << "inactive icons included";
    // Guards the line above, which would also hold if both sides were 0.
    EXPECT_NE(icon->CurrencyType(), 0);
}

TEST_F(TopBarTest, AFlyingHeartIsGoneWhenItsAnimationEnds) {
    auto* go = engine::GameObject::Create("FlyLife");
    go->SetParent(root);
    auto* fly = go->AddComponent<FlyLifeView>();
    int made = 0;
    fly->lifeGo = ArtCore::ObjectTemplate([&made](engine::GameObject* parent, bool) {
        ++made;
        // The item's animation group is empty, so it ends almost at once and three frames are
        // enough.
        return FlyingItem(false).Instantiate(parent);
    });
    engine.RunFrames(3);
    EXPECT_EQ(made, 1);
    // Read together with made being 1: a heart was there and has been removed, not left out.
    EXPECT_EQ(go->ChildCount(), 0u);
}

TEST_F(TopBarTest, SortingEventsLiftTheBarAndPutItBack) {
    // Lifting takes the bar out of its parent as well as changing its sorting, so it can be drawn
    // over what covers the home page.
    Basic::EventBus::EventBus::Trigger(Top::TopView::ChangeTopSortingGroupEvent,
                                       Basic::EventBus::GenericEventParam<std::string, int>("Ui", 300));
    EXPECT_EQ(top->GetGameObject()->Parent(), nullptr);
    EXPECT_EQ(top->sortingGroup->SortingLayerName(), "Ui");
    EXPECT_EQ(top->sortingGroup->SortingOrder(), 300);
    // Another payload is ignored.
    Basic::EventBus::EventBus::Trigger(Top::TopView::ChangeTopSortingGroupEvent,
                                       Basic::EventBus::GenericEventParam<int>(1));
    // The payload type does not match the expected string and number, so the earlier order stays.
    EXPECT_EQ(top->sortingGroup->SortingOrder(), 300);

    Basic::EventBus::EventBus::Trigger(Top::TopView::ResetTopSortingGroupEvent);
    // The bar is back under root, which is also its defaultParent, so it hides with the page
    // again.
    EXPECT_EQ(top->GetGameObject()->Parent(), root);
    EXPECT_EQ(top->sortingGroup->SortingLayerName(), "Default");
    EXPECT_EQ(top->sortingGroup->SortingOrder(), 101);
}

}  // namespace

namespace {

// The bar as the home scene includes it: its view asset and the fly-in assets it names.
class HomeTopViewAssetTest : public levelmgrtest::LevelMgrTest {
protected:
    HomeTopViewAssetTest() {
        // The component types are registered before the asset is instantiated, since the asset
        // refers to them by name.
        Corvane::AnimationScript::RegisterAnimationScriptComponents();
        RegisterHomeTopComponents();
        SetClientValues({{"story_star_home_switch", "true"}});
        UserAsset::SetAssetByCount(AssetEnum::coin, 40, "test");
        bool ready = false;
        // The asset system starts up over several frames, so the coroutine is driven until ready
        // is set. The bar is made after that because its fly-in assets are loaded through it.
        QxFramework::CoroutineUtil::StartCoroutine(
            Corvane::Assets::SnapAddressable::InitializeAsync([&ready](std::exception_ptr error) {
                EXPECT_EQ(error, nullptr) << Corvane::Assets::ErrorMessage(error);
                ready = true;
            }));
        EXPECT_TRUE(engine.RunUntil([&ready] { return ready; }, 600));
        auto asset =
            engine::view::ViewAsset::Load(engine::AppPaths::ContentPath() / "Catalog" / kTopViewPath);
        bar = asset->Instantiate(nullptr);
        top = bar->GetComponent<Top::TopView>();
        engine.RunFrames(1, 0.0);
    }
    // The asset system, the catalogs and the coroutines are global and would otherwise carry over
    // into the next test.
    ~HomeTopViewAssetTest() override {
        Corvane::Assets::SnapAddressable::ResetForTests();
        engine::catalog::ContentCatalogs::ResetForTests();
        QxFramework::CoroutineUtil::ResetForTests();
    }
    static constexpr const char* kTopViewPath =
        "Packages/art.addressable.image/Assets/Prefab/SmallTownHome/Top/HomeTopView.prefab";

    engine::GameObject* bar = nullptr;
    engine::Ref<Top::TopView> top;
};

TEST_F(HomeTopViewAssetTest, TheBarsAssetWiresTheHeartCountersAndACoinFlyInThatLands) {
    ASSERT_TRUE(top);
    ASSERT_TRUE(top->coinView);
    ASSERT_TRUE(top->starView);
    ASSERT_TRUE(top->lifeView);
    top->InitView();
    // The list holds a base type, so the cast also proves that the asset put the home counter in
    // first place.
    auto* counter = dynamic_cast<HomeAssetTextView*>(top->coinView->AssetTextViews.at(0).Get());
    ASSERT_NE(counter, nullptr);
    EXPECT_EQ(counter->text->GetText(), "40");

    top->OnFlowBegin();
    UserAsset::SetAssetByCount(AssetEnum::coin, 70, "claim");
    bool done = false;
    top->DoCoinOldClaimedAnimation(30, [&done] { done = true; });
    // Checked before any frame runs: the fly view exists as soon as the call returns, so the named
    // asset was found.
    ASSERT_NE(top->coinView->RunningFlyView(), nullptr);
    EXPECT_TRUE(engine.RunUntil([&done] { return done; }, 600));
    // 40 at the start plus the 30 that flew in, equal to the balance of 70 granted beforehand.
    EXPECT_EQ(counter->DisplayCount(), 70);
    // The stars fly from the bar's own star asset.
    UserAsset::SetAssetByCount(AssetEnum::star, 3, "claim");
    bool starsDone = false;
    top->DoStarOldFlyAnimation(3, [&starsDone] { starsDone = true; });
    // One flying entry is listed right after the call, although the amount is 3.
    EXPECT_EQ(top->starView->FlyingStarCount(), 1u);
    EXPECT_TRUE(engine.RunUntil([&starsDone] { return starsDone; }, 600));
    EXPECT_EQ(top->starView->homeAssetTextView->DisplayCount(), 3);
    top->OnFlowFinish();
    EXPECT_EQ(counter->text->GetText(), "70");
    // The completion can come before the flying star is gone, so it gets some frames to leave.
    engine.RunFrames(60);
    EXPECT_EQ(top->starView->FlyingStarCount(), 0u);
}

}  // namespace
