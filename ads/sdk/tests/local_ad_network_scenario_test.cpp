// The ad layer over the game's local ads network in a running engine, with a test host: the
// consent form at the first start, the banner and the first loads at SDK ready by the start
// flags, and a rewarded show whose placeholder covers the game, stops game time and pays once at
// its countdown's end. Buttons are pressed through the event system.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ads/mediation/local_ad_network.h"
#include "ads/sdk/tests/ad_test_host.h"
#include "engine/app_paths.h"
#include "engine/lifecycle.h"
#include "engine/platform/preferences.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "testing/temp_dir.h"

namespace {

using namespace adtest;
using Corvane::Ads::Mediation::LocalAdNetwork;
using Corvane::Ads::Mediation::LocalAdScript;

struct LocalFixture : AdLayerFixture {
    LocalFixture() {
        engine::AppPaths::SetDataPath(data.Path());
        engine::Preferences::ResetForTests();
        events = engine::GameObject::Create("EventSystem")->AddComponent<engine::ui::EventSystem>();
        network = std::make_shared<LocalAdNetwork>(LocalAdScript::Read(LocalAdScript::PackagedFile()));
        Corvane::Ads::Mediation::SetSdk(network);
        host->config["ad_banner_id"] = std::string("ban");
        host->config["dynamic_ad_interstitial_id"] = std::vector<std::string>{"int1"};
        host->config["dynamic_ad_reward_id"] = std::vector<std::string>{"rew1"};
        purposes = "";
        CMP::IabCmpV2DataStorage::SetReaderForTests(nullptr);
    }
    ~LocalFixture() {
        network->WaitForCallbacks();
        QxAdManager::ResetForTests();
        engine::Lifecycle::ResetForTests();
        engine::Preferences::ResetForTests();
    }
    // Frames of game-independent real time, each after the network's callbacks have been handed on.
    void Seconds(double s) {
        for (int i = 0; i < static_cast<int>(s * 60.0 + 0.5); ++i) {
            network->WaitForCallbacks();
            engine.RunFrames(1);
        }
    }
    void Press(engine::GameObject* button) {
        ASSERT_NE(button, nullptr);
        auto c = dynamic_cast<engine::ui::RectTransform*>(button->GetTransform())->GetWorldCorners();
        engine::ui::Vector2 at{(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
        events->InjectPointerDown(at);
        events->InjectPointerUp(at);
        Seconds(1.0 / 60.0);
    }
    void StartWithConsent(App::QxAdSdkInitConfig::Builder b) {
        Init(b);
        Seconds(0.2);
        ASSERT_NE(network->ConsentView(), nullptr);
        EXPECT_FALSE(QxAdManager::MaxInitSuccess());
        Press(network->ConsentView()->FindChild("Panel")->FindChild("Accept"));
        Seconds(0.2);
        EXPECT_TRUE(QxAdManager::MaxInitSuccess());
    }

    corvane::testing::TempDir data{"local-ad-layer"};
    engine::ui::EventSystem* events = nullptr;
    std::shared_ptr<LocalAdNetwork> network;
};

TEST(LocalAdNetworkScenario, AtSdkReadyTheBannerIsMadeAndLoadsFollowTheStartFlags) {
    {
        LocalFixture f;
        f.StartWithConsent(f.Builder());
        EXPECT_NE(f.network->BannerView("ban"), nullptr);
        f.Seconds(0.5);
        EXPECT_TRUE(f.network->IsInterstitialReady("int1"));
        EXPECT_TRUE(f.network->IsRewardedAdReady("rew1"));
        // Stored purposes: the SDK is not told consent by the layer.
        EXPECT_FALSE(f.network->HasUserConsent());
    }
    {
        LocalFixture f;
        f.host->prefs["adSDk_first_request_Reward"] = 1;
        auto b = f.Builder();
        b.SetInitStartRequestConfig(false);
        f.StartWithConsent(b);
        f.Seconds(0.5);
        EXPECT_TRUE(f.network->IsRewardedAdReady("rew1"));
        EXPECT_FALSE(f.network->IsInterstitialReady("int1"));
        std::vector<std::string> formats;
        for (const auto& s : f.es->Named("ad_request"))
            formats.push_back(std::get<std::string>(*s.params.Find("ad_type")));
        EXPECT_EQ(formats, std::vector<std::string>{"reward"});
    }
}

TEST(LocalAdNetworkScenario, ARewardedShowCoversTheGameStopsItsTimeAndPaysOnceAtTheCountdownsEnd) {
    LocalFixture f;
    f.StartWithConsent(f.Builder());
    f.Seconds(0.5);
    ASSERT_TRUE(QxAdManager::IsReady(AdType::Reward));
    auto listener = std::make_shared<RecordingListener>();
    QxAdManager::ShowRewarded("level_end", listener);
    auto* view = f.network->FullscreenView();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->ActiveInHierarchy());
    EXPECT_NE(view->GetScene(), nullptr);
    EXPECT_EQ(f.host->focusCalls, std::vector<bool>{false});
    const double gameTime = engine::Time::GameTime();
    f.Seconds(4.8);
    EXPECT_EQ(engine::Time::GameTime(), gameTime);
    EXPECT_TRUE(listener->outcomes.empty());
    f.Seconds(0.4);
    EXPECT_EQ(listener->outcomes, std::vector<std::string>{"rewarded"});
    f.Press(f.network->FullscreenView()->FindChild("Close"));
    f.Seconds(3.0);
    EXPECT_EQ(listener->outcomes, std::vector<std::string>{"rewarded"});
    EXPECT_GT(engine::Time::GameTime(), gameTime);
    EXPECT_EQ(f.es->Named("ad_didshow").size(), 1u);
    // The closed ad is replaced by a new load.
    EXPECT_TRUE(f.network->IsRewardedAdReady("rew1"));
}

}  // namespace
