#include <gtest/gtest.h>

#include <future>
#include <string>
#include <vector>

#include "ads/events/ad_helper_main_loom.h"
#include "ads/events/c_http_utils.h"
#include "ads/events/device_utils.h"
#include "engine/engine.h"
#include "engine/platform/device_info.h"
#include "engine/testing/local_http_server.h"
#include "remote_config/analytics/ids.h"

namespace com::plovra::helper {
namespace {

// An id bridge whose answers a test chooses.
class ScriptedIds final : public ids::IIdsPlatform {
public:
    ids::PlatformCUID cuid{{"", "NULL"}, "NOT_GOT"};
    ids::PlatformPair gaid{DeviceUtils::kZeroAdvertisingId, "NOT_ERR"};
    int cuidAsks = 0;

    void init() override {}
    void setCUID(const std::string&) override {}
    ids::PlatformCUID getCUID() override {
        ++cuidAsks;
        return cuid;
    }
    ids::PlatformPair getGAID() override { return gaid; }
    void getCUIDAsync(std::function<void(const ids::PlatformCUID&)> done) override { done(cuid); }
    void getGAIDAsync(std::function<void(const ids::PlatformPair&)> done) override { done(gaid); }
};

class DeviceFactsTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform_ = std::make_shared<ScriptedIds>();
        ids::IDs::SetPlatformForTests(platform_);
        DeviceUtils::ResetForTests();
        AttributionUtils::ResetForTests();
        AdHelperMainLoom::ResetForTests();
        AdHelperMainLoom::Initialize();
        engine_.RunFrames(1);
    }
    void TearDown() override {
        engine::DeviceInfo::ClearOverrides();
        ids::IDs::SetPlatformForTests(nullptr);
        DeviceUtils::ResetForTests();
        AttributionUtils::ResetForTests();
        AdHelperMainLoom::ResetForTests();
    }

    engine::Engine engine_;
    std::shared_ptr<ScriptedIds> platform_;
};

TEST(DeviceTypeTest, PhoneBelowASevenInchDiagonal) {
    EXPECT_EQ(DeviceUtils::DeviceTypeOf(1080, 2400, 400), "Phone");  // 6.58 in
    EXPECT_EQ(DeviceUtils::DeviceTypeOf(1080, 2400, 300), "Pad");    // 8.77 in
    EXPECT_EQ(DeviceUtils::DeviceTypeOf(700, 0, 100), "Pad");        // exactly 7
}

TEST(UserAgentTest, TheBrowserTokenFollowsTheOsRelease) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"14", "Chrome/57.0.2987.108"},   {"13", "Chrome/108.0.5359.128"}, {"12", "Chrome 104.0.5112.79"},
        {"8.1.0", "Chrome/78.0.3904.62"}, {"8.0", "Chrome/77.0.3865.120"}, {"7.1.2", "Chrome/76.0.3809.89"},
        {"", "Chrome/87.0.4280.101"},
    };
    for (const auto& [os, token] : cases) {
        DeviceUtils::SetOsVersionForTests(os, "Model X", "B1");
        const auto ua = DeviceUtils::CreateFakeAndroidUA();
        EXPECT_NE(ua.find(" " + token + " Mobile Safari/537.36"), std::string::npos) << os << ": " << ua;
        EXPECT_NE(ua.find("; Model X Build/B1 )"), std::string::npos);
    }
    DeviceUtils::ResetForTests();
}

TEST_F(DeviceFactsTest, TheSimCountryElseTheLocalesWithItsSource) {
    engine::DeviceFacts facts;
    facts.simCountryCode = "us";
    engine::DeviceInfo::SetOverrides(facts);
    DeviceUtils::LoadAndroidAttrTogether();
    EXPECT_EQ(DeviceUtils::GetCountryCode(), "US");
    EXPECT_EQ(DeviceUtils::GetCountrySource(), "sim");

    facts.simCountryCode = "";
    facts.settingsCountryCode = "de";
    engine::DeviceInfo::SetOverrides(facts);
    DeviceUtils::LoadAndroidAttrTogether();
    EXPECT_EQ(DeviceUtils::GetCountryCode(), "DE");
    EXPECT_EQ(DeviceUtils::GetCountrySource(), "setting");
}

TEST_F(DeviceFactsTest, GatheringFillsTheFactsFromTheEngine) {
    engine::DeviceFacts facts;
    facts.versionCode = 42;
    facts.screenWidth = 1080;
    facts.screenHeight = 2400;
    facts.screenDpi = 400;
    facts.locale = "fr_FR.UTF-8";
    engine::DeviceInfo::SetOverrides(facts);
    platform_->gaid = {"11111111-2222-3333-4444-555555555555", "NOT_ERR"};
    DeviceUtils::PrepareFieldsAsync();  // inline on the main thread
    EXPECT_EQ(DeviceUtils::GetAppVersionCode(), 42);
    EXPECT_EQ(DeviceUtils::GetDeviceType(), "Phone");
    EXPECT_EQ(DeviceUtils::GetLanguage(), "fr");
    EXPECT_EQ(DeviceUtils::GetGaid(), "11111111-2222-3333-4444-555555555555");
    EXPECT_TRUE(DeviceUtils::HasPreparedFields());
    EXPECT_EQ(DeviceUtils::GetPlatform(), "Android");
}

TEST_F(DeviceFactsTest, AnAllZeroAdvertisingIdIsNone) {
    DeviceUtils::LoadGaid();
    EXPECT_EQ(DeviceUtils::GetGaid(), "");
    EXPECT_FALSE(DeviceUtils::HasValidGaid());
}

TEST_F(DeviceFactsTest, AFailedCustomerIdReadIsTriedAgainByTheNextGetter) {
    EXPECT_EQ(AttributionUtils::GetCuid(), "");  // inline load, which fails
    EXPECT_FALSE(AttributionUtils::IsLoadingCuidForTests());
    platform_->cuid = {{"cuid-1", "UUID"}, "NOT_ERR"};
    EXPECT_EQ(AttributionUtils::GetCuid(), "cuid-1");
    EXPECT_EQ(AttributionUtils::GetCuidType(), "UUID");
    EXPECT_EQ(platform_->cuidAsks, 2);
    EXPECT_EQ(AttributionUtils::GetCuid(), "cuid-1");
    EXPECT_EQ(platform_->cuidAsks, 2) << "a known id is not asked again";
}

TEST_F(DeviceFactsTest, ACustomerIdLoadWaitingForTheMainThreadIsQueuedOnce) {
    std::thread([] {
        AttributionUtils::GetCuid();
        AttributionUtils::GetCuid();
    }).join();
    engine_.RunFrames(1);
    EXPECT_EQ(platform_->cuidAsks, 1);
}

TEST_F(DeviceFactsTest, ThePublicAddressComesFromTheEchoServiceWhenOneIsSet) {
    CHttpUtils::Init();
    auto ask = [] {
        auto done = std::make_shared<std::promise<void>>();
        DeviceUtils::RefreshGlobalIP([done] { done->set_value(); });
        return done->get_future().wait_for(std::chrono::seconds(30)) == std::future_status::ready;
    };
    ASSERT_TRUE(ask()) << "no echo service: nothing asked, done at once";
    EXPECT_EQ(DeviceUtils::GetGlobalIP(), "");

    corvane::testing::LocalHttpServer echo;
    corvane::testing::CannedReply address;
    address.body = "203.0.113.7";
    echo.Serve("/ip", address);
    DeviceUtils::SetGlobalIpEchoUrl(echo.Url("/ip"));
    ASSERT_TRUE(ask());
    EXPECT_EQ(DeviceUtils::GetGlobalIP(), "203.0.113.7");
    EXPECT_EQ(echo.RequestCount("/ip"), 1);

    corvane::testing::CannedReply broken;
    broken.status = 500;
    broken.body = "down";
    echo.Serve("/ip", broken);
    ASSERT_TRUE(ask());
    EXPECT_EQ(DeviceUtils::GetGlobalIP(), "203.0.113.7") << "a failure keeps the last address";

    DeviceUtils::LoadCarrierId();
    EXPECT_EQ(DeviceUtils::GetCarrierId(), "") << "a desktop has no operator";
    DeviceUtils::SetOsVersionForTests("11", "M", "B");
    DeviceUtils::LoadUserAgent();
    EXPECT_EQ(DeviceUtils::GetUserAgent(), DeviceUtils::CreateFakeAndroidUA());
}

}  // namespace
}  // namespace com::plovra::helper
