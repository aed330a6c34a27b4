// The popups of the play view's start flow over the play scene on packaged level 1: the let-help
// offers of a retried level (which offer applies, the coin offer paying or refused, the ad
// offer), the level tips and the new story item, and the pre-level booster popup after a loss.
#include <gtest/gtest.h>

#include <exception>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "ads/tile_ad_qx_sdk_util.h"
#include "board/core/i_expansion_bag_service.h"
#include "core/platform/date_time_utils.h"
#include "core/platform/qx_preferences.h"
#include "core/timer/grand_tick_timer.h"
#include "engine/engine.h"
#include "engine/exception_text.h"
#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/screen.h"
#include "engine/ui/text.h"
#include "home/popup_stack/popup/popup_manager.h"
#include "launch/language/language_manager.h"
#include "launch/scene/tests/local_ad_layer_support.h"
#include "launch/scene/tests/play_scene_support.h"
#include "level/bonus/bonus_manager.h"
#include "level/popups/activity_story_item_popup.h"
#include "level/popups/guide_popup.h"
#include "level/popups/let_help_popup.h"
#include "level/popups/let_help_popup_handler.h"
#include "level/popups/level_end_popups.h"
#include "level/popups/level_popups.h"
#include "level/popups/pre_game_popup.h"
#include "level/pregame/pre_game_popup_manager.h"
#include "level/pregame/pre_game_timer.h"
#include "level/progress/mgr/level_play_counter.h"
#include "level/progress/mgr/tile_level_mgr.h"
#include "level/session/level_manager.h"
#include "shop/iap_helper.h"
#include "state/config/client_tables.h"
#include "state/rules/game_actions.h"
#include "state/store/durnel.h"
#include "state/store/user_asset.h"

namespace {

using namespace playscene;
using Corvane::GamePlayer::LetHelp::LetHelpPopupHandler;
using Corvane::GamePlayer::Popup::ActivityStoryInfo;
using Corvane::GamePlayer::Popup::ActivityStoryItemPopup;
using Corvane::GamePlayer::Popup::GuidePopup;
using Corvane::GamePlayer::Popup::LetHelpCoinPopupUI;
using Corvane::GamePlayer::Popup::LetHelpPopup;
using Corvane::Home::Popup::PopupManager;
using Corvane::Home::PreGame::Data::PreGamePopupManager;
using Corvane::Home::PreGame::Data::PreGamePropMeta;
using Corvane::Home::PreGame::Data::PreGameTimer;
using Corvane::Home::PreGame::Ui::PreGamePopup;
using Corvane::Home::PreGame::Ui::PreGamePopupWinningStreak;
using Corvane::ServerData::UserAsset;
using AssetEnum = Corvane::ServerData::Actions::AssetEnum;
using QxFramework::QxPreferences;

// Rewarded ads as scripted: whether one is loaded, whether it is watched to the end, and the
// reward pages reported as failed.
class ScriptedAds final : public Corvane::Ads::IAdService {
public:
    void ShowInterstitial(const std::string&) override {}
    // Answers inside the call itself, through one of the two callbacks, and tolerates an empty
    // one. `watched` is read at each call, so a test can flip it between two presses.
    void ShowReward(const std::string& chance, Done onSuccess, Done onFail) override {
        shown.push_back(chance);
        if (watched) {
            if (onSuccess) onSuccess();
        } else if (onFail) {
            onFail();
        }
    }
    // The scripted flag answers for whatever chance is asked, here and in the next query.
    bool CanShowReward(const std::string&) override { return ready; }
    bool CanShowRewardAndReady(const std::string&) override { return ready; }
    void ShowBanner() override {}
    void HideBanner() override {}
    float AdBannerHeight() override { return 0; }
    void EnterGamePlayerView() override {}
    // Being asked for the reason is what counts as a failed page. The decision test reads the
    // first recorded entry for the case where no ad is loaded.
    std::string RewardBlockReason(const std::string& chance) override {
        failedPages.push_back(chance);
        return "not_loaded";
    }

    // By default nothing is loaded, yet an ad that is shown counts as watched. A test of the ad
    // offer must therefore set this before it opens the scene.
    bool ready = false;
    bool watched = true;
    std::vector<std::string> shown;
    std::vector<std::string> failedPages;
};

// Holds the engine as a member of a base class, so that it exists before the harness that takes a
// reference to it. The member is built before the constructor body runs, so the screen size is set
// with an engine already there.
struct HeadlessEngine {
    HeadlessEngine() { engine::ui::Screen::SetSize(800, 1200); }
    engine::Engine ownEngine;
};

// The order of the bases matters: the engine base comes before `PlaySceneHarness`, whose
// constructor is given `ownEngine`. Destruction runs the other way round, so the harness goes
// while the engine is still alive.
class StartPopupsTest : public ::testing::Test, protected HeadlessEngine, public PlaySceneHarness {
protected:
    // Most of what is set here belongs to process-wide instances or stored preferences, so each
    // test begins by putting it into a known state instead of relying on what the previous test
    // left.
    StartPopupsTest() : PlaySceneHarness(ownEngine) {
        playscene::UseGamePopupViews();
        Corvane::GamePlayer::View::IPlayPopups::SetInstance(
            std::make_shared<Corvane::GamePlayer::Popup::LevelPopups>());
        Basic::Language::LanguageManager::Instance().SetCmsProvider(
            [] { return Corvane::Config::ClientConfig::GetRawMetas<Corvane::Config::CmsLanguageRawMeta>(); });
        auto& actions = Infrastructure::Durnel::DurnelInner::Instance().ActionInterceptor();
        // The fresh collection has to be in place before `Init`, which then works on it and not on
        // one left by an earlier test.
        actions.ActionCollection = std::make_unique<Corvane::ServerData::Actions::ActionCollection>();
        actions.Init();
        Corvane::Home::BonusSystem::BonusManager::Instance().Init(nullptr);
        Corvane::Home::Level::LevelManager::Instance().Init(
            std::make_shared<Corvane::Home::Level::LevelMgr::TileLevelMgr>());
        // `ads` has its initializer at the member, so it is already built when this body runs.
        Corvane::Ads::TileAdQxSDKUtil::SetService(ads);
        GuidePopup::HasShowLevelIds().clear();
        // A tip is remembered twice: in a list for the run, cleared above, and under a stored key
        // per tips row, deleted here. Clearing just one of them would let an earlier test suppress
        // a tip. Without the table the loop is skipped.
        if (const auto rows =
                Corvane::Config::ClientConfig::GetRawMetas<Corvane::Config::ConfigClientLevelTipsRawMeta>())
            for (const auto& row : *rows) QxPreferences::DeleteKey(GuidePopup::ShownKey(row->TipsId));
        // The entry count is stored as well. `Retry` adds to it, so a leftover count would turn a
        // first play into a retry.
        QxPreferences::DeleteKey(Corvane::Home::Level::LevelPlayCounter::KeyEnterCount);
        // The extra slot of the let-help offers: switched on, unlocked from level 1, no
        // unlimited one running.
        SetGameValue("prop_ingame_extraspace_switch", "T");
        // With the shop off, a player short of coins gets a toast. The shop test turns this on to
        // get the shop instead.
        SetGameValue("iap_shop_switch", "F");
        // Each booster has a counted row and a timed one, such as 508 with 708. The fourth column
        // of 508 is the level that unlocks it: 1 here, while the `ExtraSlotLocked` case gives 30
        // and so locks it for a player at level 20.
        AddTableRows(
            "config_server_asset",
            {"508,ByCount,extra_space,1,1,0,0,0", "708,ByTime,unlimited_extra_space,0,0,0,0,0",
             "602,ByCount,magic_hat,0,0,0,0,0", "603,ByCount,super_magneto,0,0,0,0,0",
             "802,ByTime,unlimited_magic_hat,0,0,0,0,0", "803,ByTime,unlimited_super_magneto,0,0,0,0,0"});
    }
    // Open popups are popped first and given a moment to go, while the ad, shop and event hooks
    // are still set. Only then are the hooks taken away, so that nothing of this test is left for
    // the next one. The harness and the engine still exist at this point.
    ~StartPopupsTest() override {
        PopupManager::Instance().PopAll();
        RunFor(0.1);
        Corvane::Ads::TileAdQxSDKUtil::SetService(nullptr);
        Corvane::Shop::IIAPHelper::SetInstance(nullptr);
        ActivityStoryItemPopup::SetValidActivityInfos(nullptr);
    }

    template <class T>
    static T* Shown() {
        // Searches by component type below the popup parent. Null means no such popup is open,
        // which is how the tests check that one has closed.
        return PopupManager::Instance().PopupParent()->GetComponentInChildren<T>();
    }
    // A missing text becomes a readable mismatch in the comparison instead of a null access.
    static std::string TextOf(engine::ui::Text* text) { return text ? text->GetText() : "no text"; }
    // Runs the handler of the first button with this name directly, without a press at a screen
    // position. A fatal failure in here leaves only this helper, and the calling test goes on.
    static void Click(engine::Component* popup, const std::string& name) {
        ASSERT_TRUE(popup);
        for (auto* button : popup->GetGameObject()->GetComponentsInChildren<engine::ui::Button>())
            if (button->GetGameObject()->Name() == name) return button->onClick();
        FAIL() << "no button " << name;
    }
    // A player at `level` who enters it for the `plays`th time (the scene's entry counts one).
    void Retry(int level, int plays) {
        UsePlayer(level);
        // One play fewer is recorded than asked for, as opening the scene adds the last.
        // `Retry(20, 2)` records one here and the entry makes it two; with `plays` at 1 the loop
        // records nothing and the entry is a first play.
        for (int i = 1; i < plays; ++i) Corvane::Home::Level::LevelPlayCounter::RecordPlayCount(level);
    }
    // Writes the end time straight into the player's stored assets, in seconds since 1970, without
    // going through the game actions. A negative `seconds` puts the end in the past, which the
    // countdown test uses to let a booster run out.
    static void RunUnlimited(AssetEnum id, int seconds) {
        const auto now = QxFramework::DateTimeUtils::Since1970(QxFramework::DateTime::UtcNow());
        (*Corvane::ServerData::Durnel::RootAttr()->mutable_asset()->mutable_end_timestamps())[ToInt(id)] =
            now + seconds;
    }
    // Counts the slots the tray really has, not the `extra_space` items the player owns. Comparing
    // the two tells a slot that was used from one that was merely granted.
    int ExtraSlots() {
        return Game()
            .GetViewService<Corvane::GamePlayer::Data::IServices::Dori::IExpansionBagViewService>()
            ->GetNowExpansionNum();
    }

    std::shared_ptr<ScriptedAds> ads = std::make_shared<ScriptedAds>();
};

struct LetHelpCase {
    std::string name;
    // The player's level, which the offers go by. The scene opened is packaged level 1 whatever
    // this says.
    int level;
    int plays;
    std::string type;
    bool adReady;
    // Game values and table rows that differ.
    std::vector<std::pair<std::string, std::string>> values;
    std::vector<std::string> assetRows;
    // Zero means that no unlimited slot is running.
    int unlimitedSeconds;
    // The offer that opened ("coin", "ad" or "none"), why none did, and whether the ad page
    // was reported as failed.
    std::string offered;
    // Stays empty where an offer opens, as the test then returns before it asks for a reason.
    std::string error;
    bool adPageFailed;
};

// Found by googletest through the namespace of the case type, so a failure prints the case's name
// instead of its raw bytes.
void PrintTo(const LetHelpCase& c, std::ostream* os) {
    *os << c.name;
}

class LetHelpDecisionTest : public StartPopupsTest, public ::testing::WithParamInterface<LetHelpCase> {};

TEST_P(LetHelpDecisionTest, TheFirstApplicableOfferOpensElseTheHandlerSaysWhyNot) {
    const LetHelpCase& c = GetParam();
    // All settings come before `Open`, because the offer is chosen while the scene starts. A value
    // changed afterwards would not affect what has opened.
    Retry(c.level, c.plays);
    SetGameValue("retry_extra_space_type", c.type);
    for (const auto& [key, value] : c.values) SetGameValue(key, value);
    // Added after the fixture's own rows, so a case can give asset 508 another unlock level.
    if (!c.assetRows.empty()) AddTableRows("config_server_asset", c.assetRows);
    if (c.unlimitedSeconds) RunUnlimited(AssetEnum::unlimited_extra_space, c.unlimitedSeconds);
    ads->ready = c.adReady;
    Open("L1");
    const std::string offered = Shown<LetHelpCoinPopupUI>() ? "coin" : Shown<LetHelpPopup>() ? "ad" : "none";
    EXPECT_EQ(offered, c.offered);
    EXPECT_EQ(ads->failedPages.empty() ? "" : ads->failedPages.front(),
              c.adPageFailed ? "reward_retry_extra_space" : "");
    // A separate handler is asked the same question once the start flow is over, so its answer has
    // to agree with the popup that did or did not open.
    LetHelpPopupHandler handler;
    EXPECT_EQ(handler.CanShowLetHelp(), c.offered != "none");
    if (c.offered != "none") return;
    // This text survives if the callback does not run. No frame passes before the check below, so
    // a refusal has to be answered within the call.
    std::string error = "not answered";
    handler.TryShowLetHelp(
        [&error](std::exception_ptr e, const std::string& reward, const std::string& source) {
            error = engine::ExceptionMessage(e);
            EXPECT_TRUE(reward.empty());
            EXPECT_TRUE(source.empty());
        });
    EXPECT_EQ(error, c.error);
}

// The two errors tell two stages apart. "ExtraSpace NotEnable" means the slot itself is ruled out:
// first play, switched off, locked, or an unlimited one running. "LetHelp NotEnable" means the
// slot would be allowed but no offer applies. The coin offer starts at level 20, so 20 passes and
// 19 does not, even with an ad loaded, since the type is "coin". With the start level set to 5,
// level 7 passes.
INSTANTIATE_TEST_SUITE_P(
    Cases, LetHelpDecisionTest,
    ::testing::Values(
        LetHelpCase{"FirstPlay", 20, 1, "coin", false, {}, {}, 0, "none", "ExtraSpace NotEnable", false},
        LetHelpCase{"CoinAtTheStartLevel", 20, 2, "coin", false, {}, {}, 0, "coin", "", false},
        LetHelpCase{
            "CoinBelowTheStartLevel", 19, 2, "coin", true, {}, {}, 0, "none", "LetHelp NotEnable", false},
        LetHelpCase{"CoinFromALowerStartLevel",
                    7,
                    3,
                    "coin",
                    false,
                    {{"coin_retry_extra_space_start_level", "5"}},
                    {},
                    0,
                    "coin",
                    "",
                    false},
        LetHelpCase{"AdLoaded", 4, 2, "ad", true, {}, {}, 0, "ad", "", false},
        LetHelpCase{"AdNotLoaded", 4, 2, "ad", false, {}, {}, 0, "none", "LetHelp NotEnable", true},
        LetHelpCase{"ExtraSlotSwitchedOff",
                    20,
                    2,
                    "coin",
                    false,
                    {{"prop_ingame_extraspace_switch", "F"}},
                    {},
                    0,
                    "none",
                    "ExtraSpace NotEnable",
                    false},
        LetHelpCase{"ExtraSlotLocked",
                    20,
                    2,
                    "coin",
                    false,
                    {},
                    {"508,ByCount,extra_space,30,1,0,0,0"},
                    0,
                    "none",
                    "ExtraSpace NotEnable",
                    false},
        LetHelpCase{"UnlimitedExtraSlotRunning",
                    20,
                    2,
                    "coin",
                    false,
                    {},
                    {},
                    600,
                    "none",
                    "ExtraSpace NotEnable",
                    false}),
    [](const ::testing::TestParamInfo<LetHelpCase>& info) { return info.param.name; });

TEST_F(StartPopupsTest, ARetriedLevelSellsTheExtraSlotForCoinsAndTheTrayGetsIt) {
    Retry(20, 2);
    SetGameValue("retry_extra_space_type", "coin");
    // More than the price of 300, so the purchase goes through and leaves 1000 - 300 = 700.
    UserAsset::SetAssetByCount(AssetEnum::coin, 1000);
    Open("L1");
    auto* offer = Shown<LetHelpCoinPopupUI>();
    ASSERT_TRUE(offer) << "the retried level offers the coin let-help";
    EXPECT_EQ(TextOf(offer->btnText.Get()), "Buy  <sprite index=5> 300");
    EXPECT_EQ(TextOf(offer->titleText.Get()), "Let us help!");
    EXPECT_EQ(ExtraSlots(), 0);
    Click(offer, "BuyButton");
    // The click does not finish the purchase for these checks: the popup gets a second to close
    // and the slot to reach the tray.
    RunFor(1);
    EXPECT_FALSE(Shown<LetHelpCoinPopupUI>());
    EXPECT_EQ(UserAsset::GetAssetCount(AssetEnum::coin), 700);
    EXPECT_EQ(ExtraSlots(), 1) << "the slot was granted and used at once";
    // The bought item does not stay in the inventory: zero owned together with one slot in the
    // tray shows it was spent on this level.
    EXPECT_EQ(UserAsset::GetAssetCount(AssetEnum::extra_space), 0);
    EXPECT_FALSE(LetHelpPopupHandler().CanShowLetHelp()) << "the tray has its extra slot now";
}

struct RefusedCase {
    std::string name;
    int coins;
    // Left empty, the case keeps the packaged price of 300; otherwise the row replaces it.
    std::string coinRow;
    std::string toast;
};

void PrintTo(const RefusedCase& c, std::ostream* os) {
    *os << c.name;
}

class CoinOfferRefusedTest : public StartPopupsTest, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(CoinOfferRefusedTest, ARefusedPaymentGrantsNothingAndTheOfferStays) {
    const RefusedCase& c = GetParam();
    Retry(20, 2);
    SetGameValue("retry_extra_space_type", "coin");
    if (!c.coinRow.empty()) AddTableRows("config_server_coin", {c.coinRow});
    UserAsset::SetAssetByCount(AssetEnum::coin, c.coins);
    UseToast();
    Open("L1");
    auto* offer = Shown<LetHelpCoinPopupUI>();
    ASSERT_TRUE(offer);
    Click(offer, "BuyButton");
    // Read before any frame runs, so the refusal has to come from the click itself.
    EXPECT_EQ(Toast(), c.toast);
    RunFor(1);
    ASSERT_TRUE(Shown<LetHelpCoinPopupUI>()) << "the player can buy again";
    EXPECT_EQ(UserAsset::GetAssetCount(AssetEnum::coin), c.coins);
    EXPECT_EQ(ExtraSlots(), 0);
    // The same popup object is still in use after the refusal. Closing it ends the offer without a
    // slot.
    Click(offer, "CloseButton");
    RunFor(1);
    EXPECT_FALSE(Shown<LetHelpCoinPopupUI>());
    EXPECT_EQ(ExtraSlots(), 0);
}

// 299 is one coin below the price of 300. In the second case 100 coins exceed a price of -5, so
// comparing balance with price would let it pass; the refusal has to come from the spend, and the
// player sees the same toast.
INSTANTIATE_TEST_SUITE_P(
    Cases, CoinOfferRefusedTest,
    ::testing::Values(RefusedCase{"CoinsShort", 299, "", "Not enough coins"},
                      // The spend of a broken price is refused by the rules: no slot for it.
                      RefusedCase{"SpendRefused", 100, "coreplay_retry_buy_extra_space,30,-5,508_1",
                                  "Not enough coins"}),
    [](const ::testing::TestParamInfo<RefusedCase>& info) { return info.param.name; });

TEST_F(StartPopupsTest, CoinsShortWithTheShopOnOpenTheShopAndTheOfferStays) {
    struct Shop final : Corvane::Shop::IIAPHelper {
        // Keeps the close callback without calling it, so the shop counts as open until the test
        // calls `close`. The flag is added to the record only when set, so the expected "life
        // coin_no_enough" also checks that it is off.
        void ShowIAPShop(const std::string& page, const std::string& source,
                         const Corvane::Shop::IAPShopParam& p, std::function<void()> closeCallback) override {
            opened.push_back(page + " " + source + (p.InitiativeEntryShop ? " initiative" : ""));
            close = std::move(closeCallback);
        }
        void BuyProduct(const std::string&, std::function<void(const Corvane::Shop::IAPPurchase&)>,
                        std::function<void()>, std::function<void()>) override {}
        std::int32_t GetBannerDiscount(std::int32_t) override { return 0; }
        void SetPurchaseSource(const std::string&, const std::string&) override {}
        void LogIapShow(const std::string&, const std::string&, const std::string&) override {}
        std::vector<std::string> opened;
        std::function<void()> close;
    };
    auto shop = std::make_shared<Shop>();
    Corvane::Shop::IIAPHelper::SetInstance(shop);
    Retry(20, 2);
    SetGameValue("retry_extra_space_type", "coin");
    SetGameValue("iap_shop_switch", "T");
    UserAsset::SetAssetByCount(AssetEnum::coin, 10);
    Open("L1");
    auto* offer = Shown<LetHelpCoinPopupUI>();
    ASSERT_TRUE(offer);
    Click(offer, "BuyButton");
    // Pressed again with the shop still open: this must not open a second one.
    Click(offer, "BuyButton");
    EXPECT_EQ(shop->opened, (std::vector<std::string>{"life coin_no_enough"})) << "one shop while it is open";
    // Back from the shop with coins: the next buy goes through.
    UserAsset::SetAssetByCount(AssetEnum::coin, 300);
    // Tells the popup that the shop has closed. Without it the next press would still be ignored.
    // The 300 coins set just before are exactly the price, so the balance ends at zero.
    shop->close();
    Click(offer, "BuyButton");
    RunFor(1);
    EXPECT_EQ(UserAsset::GetAssetCount(AssetEnum::coin), 0);
    EXPECT_EQ(ExtraSlots(), 1);
}

TEST_F(StartPopupsTest, TheAdOfferGrantsTheSlotOnlyForAWatchedAd) {
    Retry(4, 2);
    SetGameValue("retry_extra_space_type", "ad");
    ads->ready = true;
    ads->watched = false;
    Open("L1");
    auto* offer = Shown<LetHelpPopup>();
    ASSERT_TRUE(offer);
    EXPECT_EQ(TextOf(offer->tileContent.Get()), "Let us help!");
    EXPECT_EQ(TextOf(offer->descContent.Get()), "Get an extra space in this level.");
    Click(offer, "WatchButton");
    // No time passes between the two presses, so this one is dropped. After the second run below,
    // a press is accepted again.
    Click(offer, "WatchButton");
    EXPECT_EQ(ads->shown.size(), 1u) << "the second press falls in the guard";
    RunFor(1);
    ASSERT_TRUE(Shown<LetHelpPopup>()) << "an ad not watched to the end leaves the offer open";
    EXPECT_EQ(ExtraSlots(), 0);
    ads->watched = true;
    Click(offer, "WatchButton");
    RunFor(1);
    EXPECT_FALSE(Shown<LetHelpPopup>());
    // Two requests for three presses: the first, which was not watched to the end, and the last.
    // The dropped press never reached the ad service.
    EXPECT_EQ(ads->shown, (std::vector<std::string>{"reward_retry_extra_space", "reward_retry_extra_space"}));
    EXPECT_EQ(ExtraSlots(), 1);
}

TEST_F(StartPopupsTest, TheAdOfferContinuesThroughTheRealAdLayer) {
    // Removes the scripted service that the fixture installed, so that the offer is served by the
    // layer started below.
    Corvane::Ads::TileAdQxSDKUtil::SetService(nullptr);
    // The layer waits by running the scene, so ad time and game time advance together.
    playscene::LocalAdLayer layer([this](double s) { RunFor(s); });
    Retry(4, 2);
    SetGameValue("retry_extra_space_type", "ad");
    // A fatal assertion inside `Start` would return only from `Start`; this wrapper ends the test
    // as well.
    ASSERT_NO_FATAL_FAILURE(layer.Start());
    // The ad must be loaded before the scene opens, since the start flow offers it only when one
    // is ready.
    ASSERT_TRUE(QxSdk::QxAdManager::IsReady(QxSdk::AdType::Reward));
    Open("L1");
    auto* offer = Shown<LetHelpPopup>();
    ASSERT_TRUE(offer) << "the ad offer opens with a loaded ad";
    Click(offer, "WatchButton");
    layer.Seconds(0.5);
    ASSERT_TRUE(layer.network->FullscreenView()) << "the rewarded placeholder";
    EXPECT_EQ(ExtraSlots(), 0);
    // With the half second above this makes six seconds: enough for the ad to finish, the reward
    // to arrive and the popup to close.
    layer.Seconds(5.5);
    EXPECT_FALSE(Shown<LetHelpPopup>());
    EXPECT_EQ(ExtraSlots(), 1) << "the reward's extra slot";
    // `layer` is a local and is destroyed before the fixture's destructor runs, so the popups are
    // popped here while it still exists.
    PopupManager::Instance().PopAll();
}

TEST_F(StartPopupsTest, LevelTipsShowTheLevelsFirstRowOncePerRun) {
    // Two rows for level 3: only the first shows; a booster tip flies to its button.
    AddTableRows("config_client_level_tips", {"3,3,1,magneto,105005,105002,105004"});
    UsePlayer(3);
    Open("L1");
    auto* tips = Shown<GuidePopup>();
    ASSERT_TRUE(tips) << "level 3 introduces the undo";
    ASSERT_TRUE(tips->Param());
    EXPECT_EQ(tips->Param()->LevelTipsRawMeta.TipsId, 1);
    // A tip with an anchor flies to that button when it closes, which is why the test then runs
    // three seconds and not one.
    EXPECT_EQ(tips->Param()->TargetAnchor, ArtConst::ArtAnchorType::GameBottomPropBroom);
    EXPECT_EQ(TextOf(tips->title.Get()), "New booster!");
    EXPECT_EQ(TextOf(tips->unlocked.Get()), "Unlocked");
    EXPECT_EQ(TextOf(tips->tips.Get()), "Undo takes back your last move.");
    Click(tips, "Shade");
    RunFor(3);
    EXPECT_FALSE(Shown<GuidePopup>()) << "the flight ended and the tips closed";
    EXPECT_EQ(GuidePopup::HasShowLevelIds(), (std::vector<std::int32_t>{3}));

    int closed = 0;
    // With nothing to show, the callback still has to run, and within the call, as no frame passes
    // before the check. A flow waiting for it would otherwise not go on.
    GuidePopup::Push([&closed] { ++closed; });
    EXPECT_EQ(closed, 1) << "the same level in the same run shows no tips again";
    EXPECT_FALSE(Shown<GuidePopup>());
}

TEST_F(StartPopupsTest, TheNewBoosterTipAsksForATapClosesAtATapOnItsPanelAndShowsOncePerUnlock) {
    UsePlayer(3);
    Open("L1");
    auto* tips = Shown<GuidePopup>();
    ASSERT_TRUE(tips) << "level 3 introduces the undo";
    EXPECT_EQ(TextOf(tips->title.Get()), "New booster!");
    EXPECT_EQ(TextOf(tips->tapText.Get()), "Tap to Continue");
    // Walks through every text of the popup, so a label that was never filled in is caught even if
    // no other check reads it.
    for (auto* text : tips->GetGameObject()->GetComponentsInChildren<engine::ui::Text>())
        EXPECT_NE(text->GetText(), "...") << text->GetGameObject()->Name() << " shows a placeholder";

    // A tap on the panel itself closes it (after the booster's flight to its button).
    ASSERT_TRUE(tips->contentTransform);
    const auto panel = ArtCore::WorldSpace::Position(tips->contentTransform);
    // A press at the panel's position, not a call of a button's handler, so it also covers whether
    // the panel itself takes the tap.
    press({panel.x, panel.y});
    RunFor(3);
    EXPECT_FALSE(Shown<GuidePopup>()) << "a tap on the panel closes the tip";

    // Entering the level again, in this run or after a restart, shows it no more.
    for (bool restart : {false, true}) {
        // Emptying the list of the run imitates a restart. The stored key is left alone, so in the
        // second round it alone keeps the tip from showing.
        if (restart) GuidePopup::HasShowLevelIds().clear();
        entered_ = 0;
        Open("L1");
        EXPECT_FALSE(Shown<GuidePopup>()) << (restart ? "after a restart" : "in the same run");
    }
}

TEST_F(StartPopupsTest, AnObstacleTipWithoutAnAnchorClosesAtATap) {
    UsePlayer(8);
    Open("L1");
    auto* tips = Shown<GuidePopup>();
    ASSERT_TRUE(tips);
    EXPECT_EQ(tips->Param()->TargetAnchor, ArtConst::ArtAnchorType::None);
    Click(tips, "Shade");
    RunFor(1);
    EXPECT_FALSE(Shown<GuidePopup>());
    // Level 8 has been shown by now and would be skipped for that reason. Moving the player to
    // level 9 tests a level without a row instead.
    UsePlayer(9);
    int closed = 0;
    GuidePopup::Push([&closed] { ++closed; });
    EXPECT_EQ(closed, 1) << "no tips row for level 9";
}

TEST_F(StartPopupsTest, TheNewItemOfTheFirstDueEventShowsOnceForEver) {
    // Event 1002's item comes at level 30, event 1001's at level 5.
    AddTableRows("config_client_level_tips", {"1002,30,0,story_item,0,105007,105008"});
    // The event that is not due is listed first on purpose: at level 15 the item of 1002 (level
    // 30) has to be passed over and the search go on to 1001 (level 5).
    ActivityStoryItemPopup::SetValidActivityInfos([] {
        return std::vector<ActivityStoryInfo>{{1002}, {1001}};
    });
    // The fixture does not clear these stored marks, so an item shown in an earlier run would stay
    // hidden here.
    QxPreferences::DeleteKey("NewItemPopup1001");
    QxPreferences::DeleteKey("NewItemPopup1002");
    UsePlayer(15);
    Open("L1");
    auto* item = Shown<ActivityStoryItemPopup>();
    ASSERT_TRUE(item) << "the later event's item is due";
    EXPECT_EQ(ActivityStoryItemPopup::CurrencyId(), 1001);
    EXPECT_EQ(TextOf(item->newItemText.Get()), "New item!");
    EXPECT_TRUE(ActivityStoryItemPopup::HasOpened(1001));
    EXPECT_FALSE(ActivityStoryItemPopup::HasOpened(1002)) << "not due: not marked";
    Click(item, "Shade");
    RunFor(1);
    EXPECT_FALSE(Shown<ActivityStoryItemPopup>());

    int completed = 0;
    // The call returns a step of the start flow, which is then run by hand with a completion
    // callback. It has to complete at once, without a popup.
    ActivityStoryItemPopup::ShowNewItemPopup()([&completed] { ++completed; });
    EXPECT_EQ(completed, 1) << "shown once: the next flow goes straight on";
    EXPECT_FALSE(Shown<ActivityStoryItemPopup>());
}

TEST_F(StartPopupsTest, ThePreGamePopupAfterALossRecordsThePickedBoostersOnTryAgain) {
    UsePlayer(12);
    UserAsset::SetAssetByCount(AssetEnum::magic_hat, 0);
    UserAsset::SetAssetByCount(AssetEnum::super_magneto, 2);
    // None owned but 90 unlimited seconds left: this separates "shown as picked" from "owned",
    // which the checks below treat differently.
    RunUnlimited(AssetEnum::unlimited_magic_hat, 90);
    // A list and not a single flag, so that a missing answer or a second one would show up too.
    std::vector<bool> answers;
    Corvane::GamePlayer::Popup::LevelEndPopups().PushPreGameAfterFail(
        [&answers](bool again) { answers.push_back(again); });
    RunFor(1);
    auto* popup = Shown<PreGamePopup>();
    ASSERT_TRUE(popup);
    EXPECT_FALSE(Shown<PreGamePopupWinningStreak>()) << "no streak below its first level";
    EXPECT_TRUE(popup->tryAgain->ActiveSelf());
    EXPECT_FALSE(popup->play->ActiveSelf());
    EXPECT_EQ(TextOf(popup->title.Get()), "Level 12");
    auto* hat = popup->selector->preGameProps.at(0).Get();
    auto* magnet = popup->selector->preGameProps.at(1).Get();
    EXPECT_TRUE(hat->IsUnlimitedView());
    EXPECT_TRUE(hat->IsSelectedView()) << "a running unlimited hat shows as picked";
    // Asked with the id of the timed booster, 802, while the owned magnet is asked below by its
    // counted id, 603.
    EXPECT_FALSE(PreGamePopupManager::Instance().CanUsePreGamePropById(802))
        << "but none of its kind is owned";
    hat->OnClick();
    EXPECT_TRUE(hat->IsSelectedView()) << "it cannot be toggled";
    EXPECT_FALSE(magnet->IsSelectedView());
    magnet->OnClick();
    EXPECT_TRUE(magnet->IsSelectedView());
    EXPECT_TRUE(PreGamePopupManager::Instance().CanUsePreGamePropById(603));
    Click(popup, "TryAgain");
    RunFor(1);
    EXPECT_FALSE(Shown<PreGamePopup>());
    EXPECT_EQ(answers, (std::vector<bool>{true}));
    // Each picked booster is stored as a comma followed by its id and count, here one of 603. The
    // unlimited hat leaves no entry although it was shown as picked.
    EXPECT_EQ(Corvane::ServerData::Durnel::RootAttr()->asset().boosters(), ",603_1");
}

TEST_F(StartPopupsTest, FromTheStreaksFirstLevelThePopupShowsTheStreakAndItsNextReward) {
    UsePlayer(25);
    // More than the three steps of the streak, so the view has to cut 5 down to 3.
    Corvane::ServerData::Durnel::RootAttr()->mutable_level()->set_continue_win_count(5);
    std::vector<bool> answers;
    Corvane::GamePlayer::Popup::LevelEndPopups().PushPreGameAfterFail(
        [&answers](bool again) { answers.push_back(again); });
    RunFor(1);
    auto* popup = Shown<PreGamePopupWinningStreak>();
    ASSERT_TRUE(popup);
    auto* streak = popup->winningStreakView.Get();
    ASSERT_TRUE(streak);
    EXPECT_EQ(TextOf(streak->progressText.Get()), "3/3") << "the stored count is capped at three";
    EXPECT_EQ(TextOf(streak->title.Get()), "Win in a row");
    EXPECT_TRUE(streak->twoReward->ActiveSelf()) << "the third step gives two hats and a magnet";
    EXPECT_FALSE(streak->oneReward->ActiveSelf());
    EXPECT_FALSE(streak->noReward->ActiveSelf());
    EXPECT_EQ(TextOf(streak->twoReward0->countText.Get()), "x2");
    EXPECT_EQ(TextOf(streak->twoReward1->countText.Get()), "x1");
    // At 3/3 the progress line is as wide as its background.
    EXPECT_FLOAT_EQ(streak->progressLine->Size().x, streak->progressBg->Size().x);
    Click(popup, "CloseButton");
    RunFor(1);
    EXPECT_EQ(answers, (std::vector<bool>{false}));
}

TEST_F(StartPopupsTest, AClosedPreGamePopupAnswersNoRetry) {
    UsePlayer(12);
    std::vector<bool> answers;
    Corvane::GamePlayer::Popup::LevelEndPopups().PushPreGameAfterFail(
        [&answers](bool again) { answers.push_back(again); });
    RunFor(1);
    auto* popup = Shown<PreGamePopup>();
    ASSERT_TRUE(popup);
    Click(popup, "CloseButton");
    RunFor(1);
    // Closing has to answer too, exactly once and with false; without an answer the caller would
    // not learn that the player declined.
    EXPECT_EQ(answers, (std::vector<bool>{false}));
}

TEST_F(StartPopupsTest, TheUnlimitedBoostersCountdownTicksUntilItRunsOut) {
    UsePlayer(12);
    RunUnlimited(AssetEnum::unlimited_magic_hat, 2);
    // Ties the counted booster to its timed counterpart; the time left comes from the end time of
    // the second.
    PreGamePropMeta meta(AssetEnum::magic_hat, AssetEnum::unlimited_magic_hat);
    PreGameTimer timer(meta);
    std::vector<double> ticks;
    timer.AddTimerTickCallback([&ticks](double left) { ticks.push_back(left); });
    // The exception must not leave `TimerTick`, or it would end the test.
    timer.AddTimerTickCallback([](double) { throw std::runtime_error("a broken listener"); });
    timer.InitTimerIfNeeded();
    ASSERT_TRUE(timer.IsTicking());
    // The tick is driven by hand, so the test does not wait for real seconds.
    GrandTickTimer::Instance().TimerTick();
    ASSERT_EQ(ticks.size(), 1u) << "a throwing listener does not stop the others";
    // The end was set two seconds ahead; half a second either way allows for the time between
    // setting and reading it.
    EXPECT_GE(ticks[0], 1.5);
    EXPECT_LE(ticks[0], 2.5);
    // Moves the end three seconds into the past. The next tick finds the time over and stops
    // without calling the listeners, so the count stays at one.
    RunUnlimited(AssetEnum::unlimited_magic_hat, -3);
    GrandTickTimer::Instance().TimerTick();
    EXPECT_FALSE(timer.IsTicking()) << "run out: the ticking stops";
    EXPECT_EQ(ticks.size(), 1u);
    // A second timer for the same booster, whose time is already over, must not start ticking at
    // all.
    PreGameTimer idle(meta);
    idle.InitTimerIfNeeded();
    EXPECT_FALSE(idle.IsTicking()) << "nothing to count down";
}

}  // namespace
