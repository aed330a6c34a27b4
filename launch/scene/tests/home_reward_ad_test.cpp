// A new player out of lives on the shipped home scene, with the ads layer started as the launch
// starts it over the game's local ads network: the lives popup offers the ad, its placeholder
// covers the home screen and its end rewards the player and closes the popup; an ad that is not
// there shows its tip and gives nothing. Taps go through the event system.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "ads/game_ad_hooks.h"
#include "ads/mediation/local_ad_network.h"
#include "ads/sdk/qx_ad_manager.h"
#include "ads/tile_ad_qx_sdk_util.h"
#include "core/platform/date_time_utils.h"
#include "core/platform/qx_preferences.h"
#include "engine/app_paths.h"
#include "engine/platform/preferences.h"
#include "engine/ui/rect_transform.h"
#include "home/popup/popup_manager.h"
#include "home/popups/refill_lives_popup.h"
#include "launch/consent/qx_gdpr.h"
#include "launch/infrastructure/infrastructure_config_mgr.h"
#include "launch/modules/game_ad_hooks_install.h"
#include "launch/scene/tests/home_scene_support.h"
#include "remote_config/server_logs/i_server_log.h"
#include "remote_config/server_logs/server_log.h"
#include "state/store/durnel.h"
#include "state/store/user_asset.h"
#include "testing/temp_dir.h"

namespace {

using Corvane::Ads::TileAdQxSDKUtil;
using Corvane::Ads::Mediation::LocalAdNetwork;
using Corvane::Ads::Mediation::LocalAdScript;
using Corvane::Home::Popup::NoMoreSpacePopup;
using Corvane::Home::Popup::PopupManager;
using Corvane::ServerData::UserAsset;
using Corvane::ServerData::Actions::AssetEnum;
using Infrastructure::ServerLogs::ServerLog;

class EsNames final : public Infrastructure::ServerLogs::IServerLog {
public:
    explicit EsNames(std::vector<std::string>* names) : names_(names) {}
    void DoLog(int platform, const std::string& name, Logic::Dictionary&) override {
        if (platform & Infrastructure::ServerLogs::ES) names_->push_back(name);
    }
    void DoLog(int platform, const std::string& name, float, Logic::Dictionary& p) override {
        DoLog(platform, name, p);
    }

private:
    std::vector<std::string>* names_;
};

class HomeRewardAdTest : public ::testing::Test,
                         protected homescene::HeadlessScreen,
                         public homescene::HomeSceneHarness {
protected:
    HomeRewardAdTest() : HomeSceneHarness(ownEngine) {
        engine::AppPaths::SetDataPath(data.Path());
        engine::Preferences::ResetForTests();
        QxSdk::QxAdManager::ResetForTests();
        TileAdQxSDKUtil::ResetForTests();
        ServerLog::AddLogger(std::make_unique<EsNames>(&es));
        Basic::Infrastructure::InfrastructureConfigMgr::Instance().Init();
    }
    ~HomeRewardAdTest() override {
        PopupManager::Instance().PopAll();
        if (network) network->WaitForCallbacks();
        QxSdk::QxAdManager::ResetForTests();
        TileAdQxSDKUtil::ResetForTests();
        Corvane::Ads::GameAdHooks::Instance() = Corvane::Ads::GameAdHooks{};
        Corvane::Ads::Mediation::SetSdk(nullptr);
        engine::Preferences::ResetForTests();
        engine::AppPaths::SetDataPath({});
    }

    // The packaged network, or one whose every load finds no ad.
    void StartAds(bool fill = true) {
        ASSERT_NO_FATAL_FAILURE(StartNetwork(fill, false));
        std::vector<Basic::Launch::LaunchState> states;
        TileAdQxSDKUtil::InitQxAdSDK([&states](Basic::Launch::LaunchState s) { states.push_back(s); });
        ASSERT_EQ(states, std::vector<Basic::Launch::LaunchState>{Basic::Launch::LaunchState::Success});
        Seconds(1);
        ASSERT_TRUE(QxSdk::QxAdManager::MaxInitSuccess());
        EXPECT_EQ(network->ConsentView(), nullptr) << "outside a consent region no form";
    }
    void StartNetwork(bool fill, bool consentFlow) {
        auto script = LocalAdScript::Read(LocalAdScript::PackagedFile());
        script.Default.Fill = fill;
        script.ConsentFlowEnabled = consentFlow;
        network = std::make_shared<LocalAdNetwork>(script);
        Corvane::Ads::Mediation::SetSdk(network);
        UseGameActions();
        playscene::UseGamePopupViews();
        ASSERT_NO_FATAL_FAILURE(OpenHome());
        UseToast();
        Corvane::Launch::InstallGameAdHooks();
    }
    void Seconds(double s) {
        for (int i = 0; i < static_cast<int>(s * 50 + 0.5); ++i) {
            network->WaitForCallbacks();
            RunFor(0.02);
        }
    }
    void TapOn(engine::GameObject* object) {
        ASSERT_TRUE(object);
        auto c = dynamic_cast<engine::ui::RectTransform*>(object->GetTransform())->GetWorldCorners();
        press({(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2});
        Seconds(0.1);
    }
    NoMoreSpacePopup* OpenOutOfLives() {
        auto* life = Corvane::ServerData::Durnel::RootAttr()->mutable_life();
        life->set_current_life(0);
        life->set_recover_start_timestamp(
            QxFramework::DateTimeUtils::Since1970(QxFramework::DateTime::Now()));
        life->set_state(static_cast<int>(Corvane::ServerData::Attributes::LifeState::NotFull));
        Corvane::Home::Popup::RefillLivesPopupUtil::ShowRefillLivesPopup(
            Corvane::Home::PopupTitleType::NoMoreLife, 0, {});
        Seconds(1);
        return PopupManager::Instance().Stack().empty()
                   ? nullptr
                   : dynamic_cast<NoMoreSpacePopup*>(PopupManager::Instance().Stack().back());
    }
    static engine::GameObject* WatchAd(NoMoreSpacePopup* popup) {
        auto* panel = popup->GetGameObject()->FindChild("Panel");
        auto* ad = panel ? panel->FindChild("AdElementView") : nullptr;
        return ad && ad->ActiveInHierarchy() ? ad->FindChild("WatchAdButton") : nullptr;
    }
    static int Lives() { return Corvane::ServerData::Durnel::RootAttr()->life().current_life(); }
    int Count(const std::string& name) const {
        return static_cast<int>(std::count(es.begin(), es.end(), name));
    }

    corvane::testing::TempDir data{"home-reward-ad"};
    std::vector<std::string> es;
    std::shared_ptr<LocalAdNetwork> network;
};

TEST_F(HomeRewardAdTest, WatchingTheAdToItsEndRewardsThePlayerAndClosesThePopup) {
    ASSERT_NO_FATAL_FAILURE(StartAds());
    ASSERT_TRUE(QxSdk::QxAdManager::IsReady(QxSdk::AdType::Reward));
    auto* popup = OpenOutOfLives();
    ASSERT_TRUE(popup);
    EXPECT_EQ(Count("reward_button_show"), 1);
    EXPECT_EQ(Count("rv_page_show_chance"), 1);
    ASSERT_NO_FATAL_FAILURE(TapOn(WatchAd(popup)));
    ASSERT_NE(network->FullscreenView(), nullptr) << "the placeholder covers the home screen";
    EXPECT_EQ(Lives(), 0);
    Seconds(5.5);
    ASSERT_NO_FATAL_FAILURE(TapOn(network->FullscreenView()->FindChild("Close")));
    Seconds(1);
    EXPECT_EQ(network->FullscreenView(), nullptr);
    EXPECT_EQ(TileAdQxSDKUtil::GetUserAdRewardCount(), 1);
    EXPECT_EQ(Lives(), 3);
    for (const char* name : {"ad_chance", "ad_willshow", "ad_didshow"}) EXPECT_EQ(Count(name), 1) << name;
    EXPECT_TRUE(PopupManager::Instance().Stack().empty()) << "the popup closed with its reward";
}

TEST_F(HomeRewardAdTest, ClosingThePlaceholderEarlyOverTheOpenPopupShowsItsTipAndGivesNothing) {
    ASSERT_NO_FATAL_FAILURE(StartAds());
    auto* popup = OpenOutOfLives();
    ASSERT_TRUE(popup);
    ASSERT_NO_FATAL_FAILURE(TapOn(WatchAd(popup)));
    Seconds(2);
    ASSERT_NE(network->FullscreenView(), nullptr);
    ASSERT_NO_FATAL_FAILURE(TapOn(network->FullscreenView()->FindChild("Close")));
    // The layer waits 2 s of game time for a late reward before it gives up.
    Seconds(2.5);
    EXPECT_EQ(network->FullscreenView(), nullptr) << "the tap reached the placeholder, not the popup below";
    EXPECT_EQ(Toast(), TileAdQxSDKUtil::ClosedEarlyTip);
    EXPECT_EQ(Lives(), 0);
    EXPECT_EQ(PopupManager::Instance().Stack().size(), 1u) << "the popup stays for another try";
}

TEST_F(HomeRewardAdTest, InAConsentRegionTheLaunchWaitsForTheFormAtFirstStart) {
    SetGameValue("google_CMP", "true");
    engine::Preferences::EngineStore().SetInt(Basic::Consent::QxGdpr::GdprUserStateKey, 1);
    Basic::Consent::QxGdpr::ResetForTests();
    Basic::Consent::QxGdpr::Init();
    ASSERT_TRUE(Basic::Consent::QxGdpr::IsGDPRUser());
    ASSERT_NO_FATAL_FAILURE(StartNetwork(true, true));
    std::vector<Basic::Launch::LaunchState> states;
    TileAdQxSDKUtil::InitQxAdSDK([&states](Basic::Launch::LaunchState s) { states.push_back(s); });
    Seconds(1);
    ASSERT_NE(network->ConsentView(), nullptr) << "the form at first start";
    EXPECT_TRUE(states.empty()) << "the launch waits for the player's choice";
    ASSERT_NO_FATAL_FAILURE(TapOn(network->ConsentView()->FindChild("Panel")->FindChild("Accept")));
    Seconds(1);
    EXPECT_EQ(network->ConsentView(), nullptr);
    EXPECT_EQ(states, std::vector<Basic::Launch::LaunchState>{Basic::Launch::LaunchState::Success});
    EXPECT_TRUE(QxSdk::QxAdManager::MaxInitSuccess());
    EXPECT_EQ(Count("google_cmp_show"), 1) << "reported as \"max_init\"";
    Basic::Consent::QxGdpr::ResetForTests();
}

TEST_F(HomeRewardAdTest, AnAdThatIsNotThereShowsItsTip) {
    ASSERT_NO_FATAL_FAILURE(StartAds(false));
    auto* popup = OpenOutOfLives();
    ASSERT_TRUE(popup);
    ASSERT_NO_FATAL_FAILURE(TapOn(WatchAd(popup)));
    EXPECT_EQ(network->FullscreenView(), nullptr);
    EXPECT_EQ(Toast(), TileAdQxSDKUtil::NotReadyTip);
    EXPECT_EQ(Lives(), 0);
}

}  // namespace
