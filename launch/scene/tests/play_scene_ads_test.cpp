// The ads of the play scene on packaged level 1: the banner shown at entry after its delay and
// hidden on leaving, the bottom of the screen lifted by the banner, and the interstitial at the
// end of a level.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ads/game_ad_interceptors.h"
#include "ads/sdk/qx_ad_manager.h"
#include "ads/tile_ad_qx_sdk_util.h"
#include "core/platform/qx_preferences.h"
#include "engine/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/screen.h"
#include "home/popup_stack/popup/popup_manager.h"
#include "launch/scene/tests/local_ad_layer_support.h"
#include "launch/scene/tests/offer_banner_support.h"
#include "launch/scene/tests/play_scene_support.h"
#include "level/popups/level_popups.h"
#include "level/popups/out_of_space_popup.h"
#include "state/config/client_config.h"
#include "state/rules/game_actions.h"
#include "state/store/durnel.h"
#include "ui_kit/layout/layout_control.h"

namespace {

using namespace playscene;

// Counts what the play screen asks of the ad layer.
class AdLog final : public Corvane::Ads::IAdService {
public:
    // Each request is kept in order, repeats included, so comparing the whole list also catches a
    // second request.
    void ShowInterstitial(const std::string& adChance) override { interstitials.push_back(adChance); }
    // A rewarded ad fails at once, inside the call, and the success callback is never run. The
    // failure callback may be empty, hence the check.
    void ShowReward(const std::string&, Done, Done onFail) override {
        if (onFail) onFail();
    }
    bool CanShowReward(const std::string&) override { return false; }
    bool CanShowRewardAndReady(const std::string&) override { return false; }
    void ShowBanner() override { ++bannersShown; }
    void HideBanner() override { ++bannersHidden; }
    float AdBannerHeight() override {
        // Records whether play had been entered by the time of the call. Each call overwrites it,
        // so it describes the latest one.
        heightAskedAfterEntering = entered > 0;
        return bannerHeight;
    }
    void EnterGamePlayerView() override { ++entered; }
    std::string RewardBlockReason(const std::string&) override { return {}; }

    float bannerHeight = 0;
    int bannersShown = 0;
    int bannersHidden = 0;
    int entered = 0;
    bool heightAskedAfterEntering = false;
    std::vector<std::string> interstitials;
};

// This is a base class, listed before the harness, so that the engine exists when the harness
// takes a reference to it and is destroyed after it. The screen size is set in the constructor
// body, when ownEngine has already been built.
struct HeadlessEngine {
    HeadlessEngine() { engine::ui::Screen::SetSize(800, 1200); }
    engine::Engine ownEngine;
};

// One play scene with the ad log installed.
struct AdScene : HeadlessEngine, PlaySceneHarness {
    // The ads member is initialised before this body runs, so a live log is installed, and that
    // happens before any test opens a level.
    AdScene() : PlaySceneHarness(ownEngine) {
        UsePlayer(1);
        Corvane::Ads::TileAdQxSDKUtil::SetService(ads);
    }
    // A destructor body runs before the members and bases are destroyed, so the log is detached
    // before it dies and before the harness is torn down.
    ~AdScene() { Corvane::Ads::TileAdQxSDKUtil::SetService(nullptr); }

    std::shared_ptr<AdLog> ads = std::make_shared<AdLog>();
};

class PlayAdsTest : public ::testing::Test, protected AdScene {};

// One row per kind of delay, given as text because game values are set as strings. "0" shows no
// banner at all, a positive number counts seconds, and "-1" shows it as soon as the board is up.
struct BannerCase {
    const char* name;
    const char* delay;
    // Banners shown once the board is up (the harness waits 3 s), and 3 s later.
    int shownAtOpen;
    int shownLater;
};

// PlayAdsTest already derives from Test, so only the parameter interface is added. TestWithParam
// would bring in a second Test base.
class PlayBannerTest : public PlayAdsTest, public ::testing::WithParamInterface<BannerCase> {};

TEST_P(PlayBannerTest, TheBannerShowsAfterItsDelay) {
    SetGameValue("banner_show_delay", GetParam().delay);
    Open("L1");
    // With a delay of 5 the first check comes at about 3 s, too early for the banner, and the
    // second at about 6 s, after it is due.
    EXPECT_EQ(ads->bannersShown, GetParam().shownAtOpen);
    RunFor(3);
    EXPECT_EQ(ads->bannersShown, GetParam().shownLater);
    EXPECT_EQ(ads->bannersHidden, 0);
}

// The last argument names the cases by their name field, so a failure reads as ".../Seconds"
// rather than as an index. GoogleTest needs these names to be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Delays, PlayBannerTest,
                         ::testing::Values(BannerCase{"None", "0", 0, 0}, BannerCase{"Seconds", "5", 0, 1},
                                           BannerCase{"WhenTheBoardIsUp", "-1", 1, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayAdsTest, LeavingCancelsTheDelayedBannerAndHidesIt) {
    // Six seconds is longer than the 3 s that Open waits, so the banner is still pending when the
    // player leaves.
    SetGameValue("banner_show_delay", "6");
    Open("L1");
    view_->OnBackClick();
    // The hide request is made even though no banner has been shown yet.
    EXPECT_EQ(ads->bannersHidden, 1);
    EXPECT_EQ(leftScene_, 1);
    // This takes the time to about 8 s, past the 6 s at which the cancelled banner would have
    // come.
    RunFor(5);
    EXPECT_EQ(ads->bannersShown, 0) << "the pending banner of the left level never shows";
}

TEST_F(PlayAdsTest, AFullTrayAsksForTheInterstitialOnce) {
    Open("L1");
    EXPECT_TRUE(ads->interstitials.empty());
    FillTheTray();
    // The exact list checks both the chance name and that a full tray sends one request and not
    // two.
    EXPECT_EQ(ads->interstitials, (std::vector<std::string>{"interstitial_level_finished"}));
}

TEST_F(PlayAdsTest, AWonLevelAsksForTheInterstitial) {
    Open("L1");
    view_->OnSkipClick();
    // Gives the end of the level time to play before the requests and popups are read.
    RunFor(2);
    EXPECT_EQ(ads->interstitials, (std::vector<std::string>{"interstitial_level_finished"}));
    EXPECT_EQ(session_->popups, (std::vector<std::string>{"finish"}));
}

// The board's height with the ad layer answering a banner of `bannerHeight`.
float BoardHeight(float bannerHeight, AdLog* seen = nullptr) {
    // The scene lives only for this call, so each height is measured on a new engine, harness and
    // ad log.
    AdScene scene;
    // The height has to be set before Open, because the screen asks for it while the level is
    // being set up.
    scene.ads->bannerHeight = bannerHeight;
    scene.Open("L1");
    // The log is copied out because the scene, which owns it, is gone when the function returns.
    if (seen) *seen = *scene.ads;
    return scene.view_->checkerBoardView->GetSize().y;
}

TEST(PlayAdsLayoutTest, TheBannerLiftsTheBottomOfTheScreen) {
    const float plain = BoardHeight(0);
    AdLog seen;
    const float withBanner = BoardHeight(90, &seen);
    EXPECT_EQ(seen.entered, 1);
    EXPECT_TRUE(seen.heightAskedAfterEntering) << "the ad layer knows play is entered before it answers";
    // The board has to lose as much height as the 90 of the banner comes to in layout units, give
    // or take half a unit.
    EXPECT_NEAR(plain - withBanner, Infrastructure::Layout::LayoutControl::GetLayoutY(90), 0.5f);
}

// The real ad layer over the game's local ads network, started as the launch starts it.
class PlayAdLayerTest : public ::testing::Test, protected HeadlessEngine, public PlaySceneHarness {
protected:
    PlayAdLayerTest() : PlaySceneHarness(ownEngine) {}
    // Starting is kept out of the constructor because ASSERT macros return from a void function,
    // which a constructor does not allow. It also lets a test set the player's level first. A
    // failure ends only this function, so callers wrap the call again.
    void StartAds() { ASSERT_NO_FATAL_FAILURE(ads_.Start()); }
    void Seconds(double s) { ads_.Seconds(s); }
    // The view is looked up by the banner id from the game's config. No view yet counts as not
    // showing, and so does a view under an inactive parent.
    bool BannerShows() const {
        auto* banner =
            network_->BannerView(Corvane::Config::ClientConfig::GameStringValue("ad_banner_id", ""));
        return banner && banner->ActiveInHierarchy();
    }

    // The layer gets RunFor as its way to move the scene, so tests with the real ad layer pass
    // time through Seconds.
    LocalAdLayer ads_{[this](double s) { RunFor(s); }};
    // A reference into ads_, so it has to be declared after it. It follows whatever network the
    // layer holds, including one set by Start.
    std::shared_ptr<Corvane::Ads::Mediation::LocalAdNetwork>& network_ = ads_.network;
};

class PlayBannerAdLayerTest : public PlayAdLayerTest, public ::testing::WithParamInterface<int> {};

TEST_P(PlayBannerAdLayerTest, ThePackagedGameShowsTheBannerInLevelsPastTheFifth) {
    const int level = GetParam();
    UsePlayer(level);
    ASSERT_NO_FATAL_FAILURE(StartAds());
    // Both cases open the same board, so only the player's level differs between them.
    Open("L1");
    Seconds(1);
    EXPECT_EQ(BannerShows(), level > 5) << "level " << level;
    EXPECT_EQ(Corvane::Ads::TileAdQxSDKUtil::BannerAdTypeEnable(), level > 5);
    view_->OnSkipClick();
    Seconds(2);
}

// Levels 5 and 6 sit on the two sides of the "above 5" rule.
INSTANTIATE_TEST_SUITE_P(Levels, PlayBannerAdLayerTest, ::testing::Values(5, 6));

TEST_F(PlayAdLayerTest, TheOutOfSpaceOfferWithItsOfferBannerHidesTheBannerUntilAnAdContinues) {
    playscene::UseGamePopupViews();
    Corvane::GamePlayer::View::IPlayPopups::SetInstance(
        std::make_shared<Corvane::GamePlayer::Popup::LevelPopups>());
    Corvane::Shop::IAPBannerManager::SetInstance(std::make_shared<playscene::BannerShop>());
    engine::Ref<playscene::BannerView> made;
    // The loader captures the local made by reference, so it has to be replaced before the test
    // returns, as the end of the test does.
    Corvane::Shop::IAPBannerView::SetLoader([&made](engine::GameObject* parent) {
        auto* view = engine::GameObject::Create("Banner", parent)->AddComponent<playscene::BannerView>();
        made = view;
        return view;
    });
    UsePlayer(7);
    // The game's actions pay the revive.
    auto& actions = Infrastructure::Durnel::DurnelInner::Instance().ActionInterceptor();
    // The collection has to be in place before Init, and it is taken out again at the end of the
    // test.
    actions.ActionCollection = std::make_unique<Corvane::ServerData::Actions::ActionCollection>();
    actions.Init();
    ASSERT_NO_FATAL_FAILURE(StartAds());
    Open("L1");
    Seconds(1);
    // Without a visible banner here, the later check that the offer hides it would prove nothing.
    ASSERT_TRUE(BannerShows());
    FillTheTray();
    Seconds(1);
    auto* offer = Corvane::Home::Popup::PopupManager::Instance()
                      .PopupParent()
                      ->GetComponentInChildren<Corvane::GamePlayer::Popup::OutOfSpace::OutOfSpacePopup>();
    ASSERT_TRUE(offer);
    EXPECT_FALSE(BannerShows()) << "hidden while the offer shows its banner";
    // With the ad offer the hidden extra row carries its two-button face.
    ASSERT_TRUE(offer->CanShowRewardAd());
    EXPECT_FALSE(offer->buttonExtraParent->ActiveSelf());
    EXPECT_FALSE(offer->buttonExtraOne->ActiveSelf());
    EXPECT_TRUE(offer->buttonExtraTwo->ActiveSelf());
    // The revive through a rewarded ad, watched to its end.
    engine::ui::Button* watch = nullptr;
    // The button is found by its object's name. If none matches, the pointer stays null and the
    // next assertion stops the test.
    for (auto* button : offer->GetGameObject()->GetComponentsInChildren<engine::ui::Button>())
        if (button->GetGameObject()->Name() == "AdOffer") watch = button;
    ASSERT_TRUE(watch);
    auto c = dynamic_cast<engine::ui::RectTransform*>(watch->GetTransform())->GetWorldCorners();
    // Corners 0 and 2 are diagonal opposites, so their mean is the button's centre: (100, 200) and
    // (300, 260) give (200, 230). The press goes through input handling instead of calling the
    // handler.
    press({(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2});
    Seconds(0.5);
    ASSERT_TRUE(network_->FullscreenView());
    // The ad has to play to its end before Close is pressed, since the revive depends on the
    // reward.
    Seconds(5.5);
    c = dynamic_cast<engine::ui::RectTransform*>(
            network_->FullscreenView()->FindChild("Close")->GetTransform())
            ->GetWorldCorners();
    press({(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2});
    Seconds(1.5);
    EXPECT_FALSE(Corvane::Home::Popup::PopupManager::Instance()
                     .PopupParent()
                     ->GetComponentInChildren<Corvane::GamePlayer::Popup::OutOfSpace::OutOfSpacePopup>());
    EXPECT_TRUE(BannerShows()) << "back once the level goes on";
    Corvane::Shop::IAPBannerView::SetLoader({});
    Corvane::Shop::IAPBannerManager::SetInstance(nullptr);
    actions.ActionCollection = nullptr;
}

TEST_F(PlayAdLayerTest, AfterAPassTheInterstitialShowsAndAnotherWaitsOutItsInterval) {
    // Test values: interstitials from level 1, with no levels or play time to wait for first.
    for (const char* key :
         {"interstitial_start_level", "daily_interstitial_start_level", "interstitial_start_time"})
        SetGameValue(key, key == std::string("interstitial_start_level") ? "1" : "0");
    UsePlayer(12);
    ASSERT_NO_FATAL_FAILURE(StartAds());
    Seconds(1);
    // The level is opened only once an interstitial is loaded, so a missing ad after the pass
    // cannot be put down to a slow load.
    ASSERT_TRUE(QxSdk::QxAdManager::IsReady(QxSdk::AdType::Interstitial)) << "the first request was released";
    Open("L1");
    view_->OnSkipClick();
    Seconds(2);
    ASSERT_NE(network_->FullscreenView(), nullptr) << "the interstitial after the pass";
    // Waits past the 3 s the ad stays up before its Close button is looked up and pressed.
    Seconds(3.5);
    auto c = dynamic_cast<engine::ui::RectTransform*>(
                 network_->FullscreenView()->FindChild("Close")->GetTransform())
                 ->GetWorldCorners();
    press({(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2});
    Seconds(1);
    EXPECT_EQ(network_->FullscreenView(), nullptr) << "closed after its 3 s";

    // The show was stamped: 100 s after it another is blocked, past the 120 s interval it may show.
    using Interval = QxSdk::Interceptor::QxAdInterstitialIntervalInterceptor;
    // The time is stored as text in milliseconds. The default "0" turns a missing stamp into a
    // failure of the check below instead of a parse error.
    const auto shown =
        std::stoll(QxFramework::QxPreferences::GetString(Interval::INTERSTITIAL_AD_LAST_SHOW_TIME, "0"));
    ASSERT_GT(shown, 0);
    EXPECT_FALSE(QxSdk::QxAdManager::CanShowAd(QxSdk::AdType::Interstitial, "interstitial_level_finished"));
    // Moving the stamp back stands in for waiting. 100'000 ms puts the show 100 s in the past,
    // still inside the 120 s interval; 121'000 further down is one second beyond it.
    QxFramework::QxPreferences::SetString(Interval::INTERSTITIAL_AD_LAST_SHOW_TIME,
                                          std::to_string(shown - 100'000));
    EXPECT_FALSE(QxSdk::QxAdManager::CanShowAd(QxSdk::AdType::Interstitial, "interstitial_level_finished"));
    QxFramework::QxPreferences::SetString(Interval::INTERSTITIAL_AD_LAST_SHOW_TIME,
                                          std::to_string(shown - 121'000));
    EXPECT_TRUE(QxSdk::QxAdManager::CanShowAd(QxSdk::AdType::Interstitial, "interstitial_level_finished"));
}

}  // namespace
