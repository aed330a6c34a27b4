// The level popups over the play scene on packaged level 1: the buy offer of an empty booster
// button and the out-of-space offer at a full tray, opened through the popup stack from their
// packaged views and answered through their buttons.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/screen.h"
#include "engine/ui/text.h"
#include "home/popup_stack/home_services.h"
#include "home/popup_stack/popup/popup_manager.h"
#include "launch/framework/infrastructure/infrastructure_config_mgr.h"
#include "launch/language/language_manager.h"
#include "launch/loading/load_asset_path.h"
#include "launch/scene/popup_ad_banner_manager.h"
#include "launch/scene/tests/offer_banner_support.h"
#include "launch/scene/tests/play_scene_support.h"
#include "level/popups/buy_prop_popup.h"
#include "level/popups/level_popups.h"
#include "level/popups/out_of_space_popup.h"
#include "play/bars/prop_view.h"
#include "shop/iap_banner.h"
#include "shop/iap_helper.h"
#include "shop/iap_manager.h"
#include "state/config/client_tables.h"
#include "state/rules/game_actions.h"
#include "state/rules/reward_helper.h"
#include "state/store/durnel.h"
#include "state/store/user_asset.h"

namespace {

using namespace playscene;
using Corvane::GamePlayer::Popup::BuyPropPopup;
using Corvane::GamePlayer::Popup::OutOfSpace::OutOfSpaceHelper;
using Corvane::GamePlayer::Popup::OutOfSpace::OutOfSpacePopup;
using Corvane::Home::Popup::PopupManager;
using Corvane::ServerData::UserAsset;
using AssetEnum = Corvane::ServerData::Actions::AssetEnum;

// Kept as a separate base so that the engine exists before the harness that is built on it. C++
// constructs bases in the order they are listed and destroys them in reverse, so ownEngine also
// outlives the harness.
struct HeadlessEngine {
    // The member ownEngine is already constructed when this body runs, so the size is set with an
    // engine in place.
    HeadlessEngine() { engine::ui::Screen::SetSize(800, 1200); }
    engine::Engine ownEngine;
};

// HeadlessEngine must stay ahead of PlaySceneHarness in this base list: the harness constructor
// receives a reference to ownEngine, and with the two swapped it would get an engine that has not
// been constructed yet.
class PlayPopupsTest : public ::testing::Test, protected HeadlessEngine, public PlaySceneHarness {
protected:
    // Prepares what the popups depend on before a test opens a level: their views, the play
    // scene's way of opening them, the text table and the rules that charge coins and grant
    // boosters. The tests then only set up the player and the tables.
    PlayPopupsTest() : PlaySceneHarness(ownEngine) {
        playscene::UseGamePopupViews();
        Corvane::GamePlayer::View::IPlayPopups::SetInstance(
            std::make_shared<Corvane::GamePlayer::Popup::LevelPopups>());
        // The popups' texts come from the packaged text table.
        Basic::Language::LanguageManager::Instance().SetCmsProvider(
            [] { return Corvane::Config::ClientConfig::GetRawMetas<Corvane::Config::CmsLanguageRawMeta>(); });
        // The purchases and revives run the player-state rules.
        auto& actions = Infrastructure::Durnel::DurnelInner::Instance().ActionInterceptor();
        // The collection is in place before Init runs on the interceptor, so keep these two lines
        // in this order. A new collection for each fixture keeps one test's actions out of the
        // next.
        actions.ActionCollection = std::make_unique<Corvane::ServerData::Actions::ActionCollection>();
        actions.Init();
    }
    // Runs before the base destructors, so the engine and the harness can still step frames.
    // Popups left open are popped first, and the short run afterwards gives their closing time to
    // play out.
    ~PlayPopupsTest() override {
        PopupManager::Instance().PopAll();
        RunFor(0.1);
    }

    // Finds the popup of type T under the stack's parent, or null when there is none, so one call
    // serves both as a getter and as the check that a popup is open or gone. It searches afresh
    // each time; after a close, ask again instead of reusing an older pointer.
    template <class T>
    static T* Shown() {
        return PopupManager::Instance().PopupParent()->GetComponentInChildren<T>();
    }
    // A missing text component gives a readable marker, so a comparison fails with a message
    // instead of crashing on a null pointer.
    static std::string TextOf(engine::ui::Text* text) { return text ? text->GetText() : "no text"; }
    // A click on the popup's button of that object name.
    static void Click(engine::Component* popup, const std::string& name) {
        // A fatal assertion leaves only this helper, not the test that called it, so callers first
        // assert the popup themselves when they go on to use it.
        ASSERT_TRUE(popup);
        // Calls the handler of the first button with that name directly, without pointer position
        // or input events. The effects that need no frames can therefore be checked on the next
        // line, which the toast checks rely on.
        for (auto* button : popup->GetGameObject()->GetComponentsInChildren<engine::ui::Button>())
            if (button->GetGameObject()->Name() == name) return button->onClick();
        // Reached only when no button matched, because a match returns from the loop. A renamed
        // button in a packaged view shows up here by name.
        FAIL() << "no button " << name;
    }
    // A press on the popup's button of that object name, through the event system.
    void Press(engine::Component* popup, const std::string& name) {
        // Unlike Click, this goes through the harness's pointer input, so it also covers whether
        // the button can be reached where it is drawn.
        ASSERT_TRUE(popup);
        for (auto* button : popup->GetGameObject()->GetComponentsInChildren<engine::ui::Button>()) {
            if (button->GetGameObject()->Name() != name) continue;
            // The press lands on the position of the button's own transform, so the view has to be
            // laid out and in place before this is called.
            const auto at = ArtCore::WorldSpace::Position(button->GetTransform());
            press({at.x, at.y});
            return;
        }
        FAIL() << "no button " << name;
    }
    // Presses a booster button of the bar through pointer input. What follows depends on the count
    // owned: the tests here press with none owned, which opens the buy offer.
    void PressBooster(AssetEnum type) {
        auto* prop = Bar()->GetPropView(type);
        // Catches a booster that the bar does not hold. The tests set the booster order before
        // they open the level.
        ASSERT_TRUE(prop);
        const auto at = ArtCore::WorldSpace::Position(prop->GetTransform());
        press({at.x, at.y});
    }
};

// One purchase attempt: the coins and product rows going in, and the pack, toast, button face and
// balance expected to come out.
struct BuyCase {
    std::string name;
    AssetEnum booster;
    // Coins owned before the offer opens. The packaged price is 900, so the cases sit at and just
    // below that value.
    int coins;
    // Rows of the coin product table that replace the packaged ones.
    std::vector<std::string> coinRows;
    // The pack the offer shows, the toast after the buy press, then what the button shows.
    std::string pack;
    // An empty text means that no toast is expected, as after a purchase that succeeds.
    std::string toast;
    // Either "count " followed by the number on the button, or "none" when the button shows no
    // active count.
    std::string shownAfter;
    int coinsAfter;
    // The packaged shop switch is on: short coins keep the offer for the shop.
    bool staysOpen = false;
};

// GoogleTest picks this up by argument lookup and prints the case's name in failure output;
// without it the struct would be dumped as raw bytes.
void PrintTo(const BuyCase& c, std::ostream* os) {
    *os << c.name;
}

// Adds the case parameter to the popup fixture, so each case gets a newly built engine, scene and
// popup stack.
class BuyOfferTest : public PlayPopupsTest, public ::testing::WithParamInterface<BuyCase> {};

// Drives one purchase from the booster button to the bar. The same steps serve bought, refused and
// short cases, and the case alone says which result is right.
TEST_P(BuyOfferTest, ABuyForCoinsAddsTheBoosterOrSaysWhyNot) {
    const BuyCase& c = GetParam();
    UsePlayer(7);
    SetGameValue("prop_coreplay_order", "502|503|515|516");
    // Cases without rows keep the packaged products. Replacement rows go in before the level
    // opens, so the offer is built from them.
    if (!c.coinRows.empty()) AddTableRows("config_server_coin", c.coinRows);
    UserAsset::SetAssetByCount(AssetEnum::coin, c.coins);
    // The toast capture is set up before the press that may raise a message, so Toast() has
    // something to report afterwards.
    UseToast();
    Open("L1");
    ASSERT_TRUE(Bar());
    PressBooster(c.booster);
    auto* popup = Shown<BuyPropPopup>();
    ASSERT_TRUE(popup) << "none owned: the offer opens over the play screen";
    // The pack size is read before the buy press, while the offer is certain to be open.
    EXPECT_EQ(TextOf(popup->propCountText.Get()), c.pack);
    Click(popup, "BuyButton");
    EXPECT_EQ(Toast(), c.toast);
    // Gives the offer time to close. Without this run an offer that is on its way out could still
    // be found by Shown.
    RunFor(1);
    EXPECT_EQ(Shown<BuyPropPopup>() != nullptr, c.staysOpen) << "the offer closed, or stayed for the shop";
    EXPECT_EQ(UserAsset::GetAssetCount(AssetEnum::coin), c.coinsAfter);
    auto* prop = Bar()->GetPropView(c.booster);
    ASSERT_TRUE(prop);
    // Both the existence of the count view and its own active flag matter: a booster with none
    // left may still have the view, only hidden.
    const bool counted = prop->propCountView && prop->propCountView->GetGameObject()->ActiveSelf();
    // Folds the number and the hidden state into one text, so a single comparison tells a wrong
    // count from a count that is not shown.
    EXPECT_EQ(counted ? "count " + prop->propCountView->count->GetText() : std::string("none"), c.shownAfter);
}

// With 900 coins and a price of 900 the purchase goes through and leaves 0, so equal is enough;
// with 899 it does not. The replaced row costs 700 and grants 502 twice, 2 and 4: the offer shows
// the later 4, the player gets 2 + 4 = 6, and the balance is 1000 - 700 + 5 = 305, because 100_5
// pays back five coins. An empty reward text or a booster without a product leaves the 2000 coins
// untouched and shows a pack of 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, BuyOfferTest,
    ::testing::Values(BuyCase{"CoinsEqualToThePrice", AssetEnum::undo, 900, {}, "3", "", "count 3", 0},
                      BuyCase{"TheLaterItemOfItsTypeIsThePack",
                              AssetEnum::undo,
                              1000,
                              {"coreplay_buy_undo,3,700,503_1;502_2;100_5;502_4"},
                              "4",
                              "",
                              "count 6",
                              305},
                      BuyCase{
                          "CoinsShort", AssetEnum::undo, 899, {}, "3", "Not enough coins", "none", 899, true},
                      BuyCase{"EmptyRewardTextSellsNothing",
                              AssetEnum::undo,
                              2000,
                              {"coreplay_buy_undo,3,900,"},
                              "0",
                              "This booster cannot be bought now",
                              "none",
                              2000},
                      BuyCase{"NoCoinProduct",
                              AssetEnum::new_undo,
                              2000,
                              {},
                              "0",
                              "This booster cannot be bought now",
                              "none",
                              2000}),
    [](const ::testing::TestParamInfo<BuyCase>& info) { return info.param.name; });

// The home screen's services as the buy offer calls them: the reward presentation is held
// until the test finishes it.
class PresentationLog final : public Corvane::Home::IHomeServices {
public:
    void GotoNextLevel() override {}
    void PlayHomeCoinAnim(std::int32_t, std::function<void()> finishCb) override {
        if (finishCb) finishCb();
    }
    void ShowTips(const std::string&, float) override {}
    void ShowRefillLivesPopup(Corvane::Home::PopupTitleType, std::int32_t,
                              std::function<void()> cb) override {
        // Also answered at once; the presentation below is the one call whose end is kept back.
        if (cb) cb();
    }
    void PushBuyPropPopup(std::int32_t, std::function<void(bool)>) override {}
    void PushPurchaseSuccessPopup(const std::string&, std::function<void()>) override {}
    // Records what would be presented and reports it as loaded, but keeps the finish callback.
    // That freezes the purchase in the state where the pack is granted and the offer is still
    // open, so the test can look at it.
    void PushAssetsPopup(const Corvane::Home::AssetPopupData& data, std::function<void()> finishCb,
                         std::function<void()> loaded) override {
        shown.push_back(data);
        finish = std::move(finishCb);
        if (loaded) loaded();
    }
    std::vector<Corvane::Home::AssetPopupData> shown;
    // Holds the callback of the latest presentation only; a further one would overwrite it.
    std::function<void()> finish;
};

// The shop as opened from the offer: it stays open until the test closes it.
class OpeningShop final : public Corvane::Shop::IIAPHelper {
public:
    // Logs each opening as one line of page and source, with " initiative" added when the
    // parameter says the player entered the shop unprompted. One text comparison then covers all
    // three values.
    void ShowIAPShop(const std::string& page, const std::string& source,
                     const Corvane::Shop::IAPShopParam& param, std::function<void()> closeCallback) override {
        opened.push_back(page + " " + source + (param.InitiativeEntryShop ? " initiative" : ""));
        // Kept and not called here, so the offer behind the shop sees a shop that has not closed.
        close = std::move(closeCallback);
    }
    void BuyProduct(const std::string&, std::function<void(const Corvane::Shop::IAPPurchase&)>,
                    std::function<void()> fail, std::function<void()>) override {
        // A purchase attempt fails immediately, so nothing can be granted through this shop.
        if (fail) fail();
    }
    std::int32_t GetBannerDiscount(std::int32_t) override { return 0; }
    void SetPurchaseSource(const std::string&, const std::string&) override {}
    void LogIapShow(const std::string&, const std::string&, const std::string&) override {}
    std::vector<std::string> opened;
    std::function<void()> close;
};

// The same purchase with the reward effect on or off. An empty effectSwitch leaves the packaged
// value as it is.
struct PresentCase {
    std::string name;
    std::string effectSwitch;
    bool presented;
};

void PrintTo(const PresentCase& c, std::ostream* os) {
    *os << c.name;
}

class BuyPresentTest : public PlayPopupsTest, public ::testing::WithParamInterface<PresentCase> {};

// Payment and grant happen at the press, while closing may wait. The test checks the two apart, so
// a change that moves the grant behind the presentation is noticed.
TEST_P(BuyPresentTest, ABoughtPackIsPresentedBeforeTheOfferClosesWhileTheEffectIsOn) {
    const PresentCase& c = GetParam();
    auto home = std::make_shared<PresentationLog>();
    // The services are a shared instance, installed before the level opens and cleared at the end
    // of the test so that a later test does not reach this log.
    Corvane::Home::IHomeServices::SetInstance(home);
    UsePlayer(7);
    SetGameValue("prop_coreplay_order", "502|503|515|516");
    if (!c.effectSwitch.empty()) SetGameValue(BuyPropPopup::RewardEffectSwitch, c.effectSwitch);
    // Exactly one pack's price, so the balance after the purchase is 0.
    UserAsset::SetAssetByCount(AssetEnum::coin, 900);
    Open("L1");
    PressBooster(AssetEnum::undo);
    auto* popup = Shown<BuyPropPopup>();
    ASSERT_TRUE(popup);
    Press(popup, "BuyButton");
    // Checked before any further frames run: the grant does not depend on the presentation being
    // shown or finished.
    EXPECT_EQ(UserAsset::GetAssetCount(AssetEnum::undo), 3) << "paid and granted at the press";
    EXPECT_EQ(UserAsset::GetAssetCount(AssetEnum::coin), 0);
    // Time for the offer to ask for the presentation. With the effect off, the same time passes
    // and the log must stay empty.
    RunFor(0.5);
    ASSERT_EQ(home->shown.size(), c.presented ? 1u : 0u);
    if (c.presented) {
        const auto& shown = home->shown.front();
        // The reward is turned back into table text, so one comparison covers both the kind and
        // the amount: 502 is the undo booster and 3 is the pack.
        EXPECT_EQ(Corvane::ServerData::Helper::RewardHelper::ConvertRewardToStr(shown.Reward), "502_3");
        EXPECT_EQ(shown.TitleId, BuyPropPopup::RewardTitleTextId);
        EXPECT_FLOAT_EQ(shown.Delay, BuyPropPopup::RewardDelay);
        EXPECT_TRUE(Shown<BuyPropPopup>()) << "the offer waits for the presentation";
        // The offer is still on screen, so its buy button can be hit again while the first
        // purchase is being presented.
        Press(Shown<BuyPropPopup>(), "BuyButton");
        EXPECT_EQ(UserAsset::GetAssetCount(AssetEnum::undo), 3) << "no second purchase meanwhile";
        ASSERT_TRUE(home->finish);
        // Stands for the end of the presentation; the offer closes from here and the following
        // second lets it do so.
        home->finish();
        RunFor(1);
    }
    // Both cases end in the same state: the offer gone and three boosters on the bar. Only the
    // route differs.
    EXPECT_FALSE(Shown<BuyPropPopup>());
    auto* prop = Bar()->GetPropView(AssetEnum::undo);
    ASSERT_TRUE(prop && prop->propCountView);
    EXPECT_EQ(prop->propCountView->count->GetText(), "3") << "the bar counts the bought pack";
    Corvane::Home::IHomeServices::SetInstance(nullptr);
}

INSTANTIATE_TEST_SUITE_P(Cases, BuyPresentTest,
                         ::testing::Values(PresentCase{"PackagedOn", "", true},
                                           PresentCase{"SwitchedOff", "F", false}),
                         [](const ::testing::TestParamInfo<PresentCase>& info) { return info.param.name; });

// Runs two short-coin presses in one level. Between them only the shop switch changes, so the
// different outcomes come from the switch and not from the player or the scene.
TEST_F(PlayPopupsTest, ShortCoinsOpenTheShopWhileItIsOnAndElseTheOfferClosesWithAToast) {
    auto shop = std::make_shared<OpeningShop>();
    Corvane::Shop::IIAPHelper::SetInstance(shop);
    UsePlayer(7);
    SetGameValue("prop_coreplay_order", "502|503|515|516");
    // Far below the price of 900, and the same 10 coins are expected at the end, since neither
    // press may charge anything.
    UserAsset::SetAssetByCount(AssetEnum::coin, 10);
    UseToast();
    Open("L1");
    PressBooster(AssetEnum::undo);
    auto* popup = Shown<BuyPropPopup>();
    ASSERT_TRUE(popup);
    Press(popup, "BuyButton");
    RunFor(0.5);
    // The log line has no " initiative" part: an opening caused by missing coins does not count as
    // the player's own entry to the shop.
    EXPECT_EQ(shop->opened, (std::vector<std::string>{"coreplay coin_no_enough"}));
    // The product the player was about to buy is left as the source, so a shop purchase can be
    // traced back to this offer.
    EXPECT_EQ(Corvane::Shop::IAPManager::Instance().UiSource, "coreplay_buy_undo");
    EXPECT_EQ(Toast(), "") << "the shop showed";
    EXPECT_TRUE(Shown<BuyPropPopup>()) << "the offer waits behind the shop";
    // The offer's own shop button opens it too.
    Press(Shown<BuyPropPopup>(), "ShopButton");
    // The count goes from 1 to 2, which shows that the offer remained usable behind the shop.
    EXPECT_EQ(shop->opened.size(), 2u);

    // With the shop switched off, short coins are told and the offer closes unbought.
    Click(Shown<BuyPropPopup>(), "CloseButton");
    RunFor(1);
    // Changed while the level is open and without reopening it, so the next press must read the
    // switch afresh.
    SetGameValue("iap_shop_switch", "F");
    PressBooster(AssetEnum::undo);
    // The first offer was closed, so the pointer is fetched again for the new one.
    popup = Shown<BuyPropPopup>();
    ASSERT_TRUE(popup);
    Click(popup, "BuyButton");
    EXPECT_EQ(Toast(), "Not enough coins");
    RunFor(1);
    EXPECT_FALSE(Shown<BuyPropPopup>());
    // Still 2: with the switch off the press did not reach the shop.
    EXPECT_EQ(shop->opened.size(), 2u);
    EXPECT_EQ(UserAsset::GetAssetCount(AssetEnum::coin), 10);
    Corvane::Shop::IIAPHelper::SetInstance(nullptr);
}

using playscene::BannerShop;
using playscene::BannerView;

// Follows one banner from its loading through its display to the claim, and checks that the banner
// and the hold on the banner ad both end with the offer.
TEST_F(PlayPopupsTest, TheOfferBannerSellsTheBoosterAndKeepsTheAdBannerHiddenMeanwhile) {
    // The build settings name the play scene the banner manager looks for.
    Basic::Infrastructure::InfrastructureConfigMgr::Instance().Init();
    auto banners = std::make_shared<BannerShop>();
    Corvane::Shop::IAPBannerManager::SetInstance(banners);
    // This reference turns null once the view is destroyed, which the last check of the test uses
    // to see that the banner went away.
    engine::Ref<BannerView> made;
    // The loader captures the local variable by reference. It is replaced by an empty one at the
    // end of the test, because a call after that would write to a variable that no longer exists.
    Corvane::Shop::IAPBannerView::SetLoader([&made](engine::GameObject* parent) {
        auto* view = engine::GameObject::Create("Banner", parent)->AddComponent<BannerView>();
        made = view;
        return view;
    });
    UsePlayer(7);
    SetGameValue("prop_coreplay_order", "502|503|515|516");
    // With no coins the booster cannot have been bought at the normal price, so the count at the
    // end can only come from the banner.
    UserAsset::SetAssetByCount(AssetEnum::coin, 0);
    Open("L1");
    PressBooster(AssetEnum::undo);
    auto* popup = Shown<BuyPropPopup>();
    ASSERT_TRUE(popup);
    RunFor(0.5);
    // One request, made up of the banner's place and the booster's id, 502 for undo. A second
    // entry would mean that the offer asked twice.
    EXPECT_EQ(banners->asked, (std::vector<std::string>{"coin_buy_prop 502"}));
    ASSERT_TRUE(made);
    EXPECT_EQ(made->GetGameObject()->Parent(), popup->bannerParent.Get()) << "in the banner's place";
    EXPECT_EQ(made->displayed, 1) << "shown once the offer has appeared";
    EXPECT_EQ(Corvane::Launch::PopupAdBannerManager::Instance().Current(), popup)
        << "the banner ad stays hidden while the offer shows its banner";

    ASSERT_TRUE(made->claim);
    // Runs the claim as the banner would after a successful purchase. The offer has to grant,
    // close and release the ad banner from this one call.
    made->claim();
    RunFor(1);
    EXPECT_FALSE(Shown<BuyPropPopup>());
    EXPECT_EQ(UserAsset::GetAssetCount(AssetEnum::undo), 5) << "the banner's count of the booster";
    EXPECT_EQ(Corvane::Launch::PopupAdBannerManager::Instance().Current(), nullptr);
    EXPECT_FALSE(made) << "the banner goes with the offer";
    Corvane::Shop::IAPBannerView::SetLoader({});
    Corvane::Shop::IAPBannerManager::SetInstance(nullptr);
}

// Covers the offer's texts and art, then a close without a purchase. The 5000 coins would pay for
// a pack, so an unchanged balance shows that closing buys nothing.
TEST_F(PlayPopupsTest, TheBuyOfferShowsThePackAndItsPriceAndClosesUntouched) {
    UsePlayer(7);
    SetGameValue("prop_coreplay_order", "502|503|515|516");
    UserAsset::SetAssetByCount(AssetEnum::coin, 5000);
    Open("L1");
    PressBooster(AssetEnum::magneto);
    auto* popup = Shown<BuyPropPopup>();
    ASSERT_TRUE(popup);
    EXPECT_EQ(TextOf(popup->propCountText.Get()), "3");
    EXPECT_EQ(TextOf(popup->propPriceText.Get()), "Buy  <sprite index=5> 900");
    EXPECT_EQ(TextOf(popup->propNameText.Get()), "Magnet");
    // The art is loaded over some frames, so the icon is checked only after this run.
    RunFor(0.5);
    ASSERT_TRUE(popup->iconView && popup->iconView->icon);
    const auto* art = popup->iconView->icon->GetSprite().get();
    ASSERT_TRUE(art) << "the booster's art is loaded";
    // Looks for the expected name inside the sprite's name, so a prefix or suffix around it does
    // not fail the test.
    EXPECT_NE(art->Name().find(Corvane::Assets::LoadAssetPath::GetAssetMainSpriteName(AssetEnum::magneto)),
              std::string::npos)
        << art->Name();
    Click(popup, "CloseButton");
    RunFor(1);
    EXPECT_FALSE(Shown<BuyPropPopup>());
    EXPECT_EQ(UserAsset::GetAssetCount(AssetEnum::coin), 5000);
    EXPECT_EQ(UserAsset::GetAssetCount(AssetEnum::magneto), 0);
}

// The player has no coins, so a level that goes on after the press can only have been revived for
// free.
TEST_F(PlayPopupsTest, WithFreeRecoveryTheContinueShowsItsFreeFaceAndRevivesWithoutCoins) {
    UsePlayer(1);
    SetGameValue("free_bag_spring_level_switch", "T");
    AddTableRows("config_server_game", {"free_bag_spring_level,5"});
    UserAsset::SetAssetByCount(AssetEnum::coin, 0);
    Open("L1");
    FillTheTray();
    auto* popup = Shown<OutOfSpacePopup>();
    ASSERT_TRUE(popup);
    auto* button = popup->outOfSpaceView->continueBtn.Get();
    ASSERT_TRUE(button);
    // The two faces exclude each other, so both flags are checked: one alone would miss a button
    // showing both.
    EXPECT_TRUE(button->freeFace->ActiveSelf());
    EXPECT_FALSE(button->paidFace->ActiveSelf());
    // The price text is filled in on the free button too, with 0 in place of 900.
    EXPECT_EQ(TextOf(button->priceText.Get()), "Continue\n<sprite index=5> 0");
    Press(popup, "ContinueButton");
    RunFor(1);
    EXPECT_FALSE(Shown<OutOfSpacePopup>());
    EXPECT_EQ(Game().GetPartStatus(), PartStatus::OnGoing) << "revived with no coins";
    EXPECT_EQ(UserAsset::GetAssetCount(AssetEnum::coin), 0);
}

// Needs no scene, since the sprite name depends only on the style number and the size flag.
TEST(ReviveIconReplaceTest, EachStepStyleHasItsIconAndAnyOtherThePlainOne) {
    using Corvane::GamePlayer::Popup::ReviveIconReplace;
    struct Row {
        int style;
        const char* big;
        const char* small;
    };
    // Styles 2 to 4 have their own colours. The rows for 1 and 5 sit just outside that range on
    // either side and fall back to the plain icon.
    const Row rows[] = {{2, "icon_prop_resurrection_yellow_big", "icon_prop_resurrection_yellow_small"},
                        {3, "icon_prop_resurrection_green_big", "icon_prop_resurrection_green_small"},
                        {4, "icon_prop_resurrection_blue_big", "icon_prop_resurrection_blue_small"},
                        {1, "bag_spring_moves_icon", "bag_spring_moves_icon_shop"},
                        {5, "bag_spring_moves_icon", "bag_spring_moves_icon_shop"}};
    for (const Row& r : rows) {
        EXPECT_EQ(ReviveIconReplace::SpriteName(r.style, true), r.big) << r.style;
        EXPECT_EQ(ReviveIconReplace::SpriteName(r.style, false), r.small) << r.style;
    }
}

// Two full trays in one level: the first is paid for with 900 of 1000 coins, the second meets the
// remaining 100 and ends in giving up. This covers the state that must survive a revive as well as
// the two answers.
TEST_F(PlayPopupsTest, AFullTrayOffersACoinContinueThatRevivesAndClosingGivesUp) {
    UsePlayer(1);
    UserAsset::SetAssetByCount(AssetEnum::coin, 1000);
    UseToast();
    // The counter may already hold a value from earlier, so the test compares against this start
    // and not against a fixed number.
    const int shownBefore = OutOfSpaceHelper::GetOutOfSpaceShowTimes();
    Open("L1");
    FillTheTray();
    auto* popup = Shown<OutOfSpacePopup>();
    ASSERT_TRUE(popup) << "the offer opens at the full tray";
    EXPECT_EQ(popup->OfferedAsset(), AssetEnum::bag_spring);
    auto* element = popup->outOfSpaceView.Get();
    ASSERT_TRUE(element && element->continueBtn && element->bagSpringMoveIcon);
    EXPECT_EQ(TextOf(element->content.Get()), "Clear 3 tiles from the tray and keep playing!");
    EXPECT_EQ(TextOf(element->bagSpringMoveIcon->numberGreen.Get()), "3");
    EXPECT_EQ(element->continueBtn->Asset(), AssetEnum::bag_spring);
    EXPECT_EQ(TextOf(element->continueBtn->priceText.Get()), "Continue\n<sprite index=5> 900");
    EXPECT_TRUE(element->continueBtn->paidFace->ActiveSelf());
    EXPECT_FALSE(element->continueBtn->freeFace->ActiveSelf());
    // Steps beyond either end are clamped: 7 gives the last bag spring and -1 the first, so a long
    // run of revives still has an offer.
    EXPECT_EQ(OutOfSpacePopup::GetBagSpring(7), AssetEnum::bag_spring_4);
    EXPECT_EQ(OutOfSpacePopup::GetBagSpring(-1), AssetEnum::bag_spring);

    Click(popup, "ContinueButton");
    RunFor(1);
    EXPECT_FALSE(Shown<OutOfSpacePopup>());
    ExpectViewsAgree();
    EXPECT_EQ(Game().GetPartStatus(), PartStatus::OnGoing) << "the revive freed the tray";
    // 1000 - 900 = 100, which is also what makes the next continue too expensive.
    EXPECT_EQ(UserAsset::GetAssetCount(AssetEnum::coin), 100) << "the revive took its price";
    EXPECT_TRUE(session_->ends.empty());

    // The next full tray: the coins are short, so the offer stays and says so; closing gives up.
    FillTheTray();
    popup = Shown<OutOfSpacePopup>();
    ASSERT_TRUE(popup);
    Click(popup, "ContinueButton");
    EXPECT_EQ(Toast(), "Not enough coins");
    RunFor(0.5);
    ASSERT_TRUE(Shown<OutOfSpacePopup>()) << "coins short: the offer stays open";
    Click(popup, "CloseButton");
    RunFor(1);
    // A single entry: the revived tray reported no failure, and the given-up one reported it once.
    EXPECT_EQ(session_->popups, (std::vector<std::string>{"failed no_more_space"}));
    EXPECT_EQ(UserAsset::GetAssetCount(AssetEnum::coin), 100);
    // Two offers were opened, the revived one and the given-up one. The press that fell short
    // reused the open offer and does not count again.
    EXPECT_EQ(OutOfSpaceHelper::GetOutOfSpaceShowTimes(), shownBefore + 2);
}

// Without an ad offer the extra row keeps its one-button face, priced as the step's revive; the
// row itself stays hidden.
TEST_F(PlayPopupsTest, TheExtraButtonRowStaysHiddenWithItsOneButtonFaceWithoutAnAdOffer) {
    UsePlayer(1);
    UserAsset::SetAssetByCount(AssetEnum::coin, 1000);
    Open("L1");
    FillTheTray();
    auto* popup = Shown<OutOfSpacePopup>();
    ASSERT_TRUE(popup);
    // The premise of the test, so it stops here if an ad is on offer and the row would rightly
    // look different.
    ASSERT_FALSE(popup->CanShowRewardAd());
    ASSERT_TRUE(popup->buttonExtraParent && popup->buttonExtraOne && popup->buttonExtraTwo);
    EXPECT_FALSE(popup->buttonExtraParent->ActiveSelf());
    // ActiveSelf reads the object's own flag and ignores its parents, so a face can be active
    // inside a hidden row.
    EXPECT_TRUE(popup->buttonExtraOne->ActiveSelf());
    EXPECT_FALSE(popup->buttonExtraTwo->ActiveSelf());
    auto* extra = popup->outOfSpaceView->continueBtnExtra.Get();
    ASSERT_TRUE(extra);
    EXPECT_EQ(extra->Asset(), AssetEnum::bag_spring);
    EXPECT_EQ(TextOf(extra->priceText.Get()), "Continue\n<sprite index=5> 900");
    EXPECT_TRUE(extra->paidFace->ActiveSelf());
}

// A revive must leave a level that can still be finished, so this one is played to its end with
// taps and not just checked for its status.
TEST_F(PlayPopupsTest, ALevelRevivedForCoinsIsPlayedOnToItsWin) {
    UsePlayer(1);
    UserAsset::SetAssetByCount(AssetEnum::coin, 1000);
    Open("L1");
    FillTheTray();
    auto* popup = Shown<OutOfSpacePopup>();
    ASSERT_TRUE(popup);
    Click(popup, "ContinueButton");
    RunFor(1);
    ASSERT_EQ(Game().GetPartStatus(), PartStatus::OnGoing);

    // The limit of 200 taps ends the loop if the level never finishes; the status check after it
    // then fails instead of the test hanging.
    for (int taps = 0; Game().GetPartStatus() == PartStatus::OnGoing && taps < 200; ++taps) {
        // The revive parks the tray's tiles in the staging columns: they are played last.
        auto tile = NextTile(false);
        // Staged tiles count only when NextTile found nothing, and the first one that accepts a
        // click is taken. Without this the play would get stuck on the tiles the revive put aside.
        for (const auto& staged : StagedTiles())
            if (!tile && staged->CanResponseToPointerClick()) tile = staged;
        ASSERT_TRUE(tile) << "a free tile to tap after " << taps << " taps";
        Tap(tile);
        RunFor(0.2);
    }
    EXPECT_EQ(Game().GetPartStatus(), PartStatus::Success);
    // The session hears of the win later than the status changes, so some time passes before the
    // recorded ends are checked.
    RunFor(1.5);
    EXPECT_EQ(session_->ends, (std::vector{Corvane::Home::Level::PartStatus::Success}));
    EXPECT_EQ(UserAsset::GetAssetCount(AssetEnum::coin), 100) << "one revive paid";
    EXPECT_EQ(OutOfSpaceHelper::GetOutOfSpaceShowTimes(), 0) << "a won level starts the offers' count again";
}

// A refused payment must leave everything as it was: the offer, the full tray, the coins and the
// owned bag spring are each checked.
TEST_F(PlayPopupsTest, AContinueWhosePaymentIsRefusedKeepsTheOfferOpenAndRevivesNothing) {
    UsePlayer(1);
    // A price the player-state rules refuse to charge.
    AddTableRows("config_server_game", {"prop_bagspring_coin_count,-1"});
    UserAsset::SetAssetByCount(AssetEnum::coin, 1000);
    // One is owned on purpose, so a revive that used the stock in spite of the refused payment
    // would show as 0.
    UserAsset::SetAssetByCount(AssetEnum::bag_spring, 1);
    UseToast();
    Open("L1");
    FillTheTray();
    auto* popup = Shown<OutOfSpacePopup>();
    ASSERT_TRUE(popup);
    Press(popup, "ContinueButton");
    EXPECT_EQ(Toast(), "The continue could not be paid. Please try again.");
    RunFor(1);
    EXPECT_TRUE(Shown<OutOfSpacePopup>()) << "the offer stays open";
    // Seven tiles is the full tray; a revive would have taken some of them out.
    EXPECT_EQ(TrayTiles().size(), 7u) << "no revive";
    EXPECT_EQ(UserAsset::GetAssetCount(AssetEnum::bag_spring), 1) << "the owned bag spring is not used";
    EXPECT_EQ(UserAsset::GetAssetCount(AssetEnum::coin), 1000);
    EXPECT_TRUE(session_->ends.empty());

    // The offer has to stay usable after the refusal, so closing it must still give up the level
    // as usual.
    Press(popup, "CloseButton");
    RunFor(1);
    EXPECT_EQ(session_->popups, (std::vector<std::string>{"failed no_more_space"}));
}

}  // namespace
