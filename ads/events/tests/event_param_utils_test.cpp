#include "ads/events/event_param_utils.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace com::plovra::helper {
namespace {

TEST(EventParamUtilsTest, NetworkNamesAreNormalised) {
    EventParamUtils::initNetworkNameToList();
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", ""},
        {"Google AdMob", "admob"},
        {"APPLOVIN_EXCHANGE", "applovin"},
        {"Liftoff Monetize", "vungle"},
        {"LIFTOFF MONETIZE", "vungle"},
        {"DT Exchange", "inneractive"},
        {"Fyber", "inneractive"},
        {"Verve", "pubnative"},
        {"Google Ad Manager", "dfp"},
        {"Amazon Publisher Services", "amazon"},
        {"Mintegral", "mintegral"},
        {"Unity Ads", "unity"},
        {"Some New Network", "some new network"},
    };
    for (const auto& [name, normalised] : cases)
        EXPECT_EQ(EventParamUtils::ConvertNetworkName(name), normalised) << name;
}

TEST(EventParamUtilsTest, BeforeTheKnownListOnlyTheAliasesApply) {
    EventParamUtils::ResetNetworkNamesForTests();
    EXPECT_EQ(EventParamUtils::ConvertNetworkName("Google AdMob"), "google admob");
    EXPECT_EQ(EventParamUtils::ConvertNetworkName("DT Exchange"), "inneractive");
    EventParamUtils::initNetworkNameToList();
    EXPECT_EQ(EventParamUtils::ConvertNetworkName("Google AdMob"), "admob");
}

TEST(EventParamUtilsTest, ErrorCodesHaveTheirNames) {
    const std::vector<std::pair<int, std::string>> cases = {
        {-1, "Unspecified"},
        {204, "NoFill"},
        {-5001, "AdLoadFailed"},
        {-4205, "AdDisplayFailed"},
        {-1000, "NetworkError"},
        {-1001, "NetworkTimeout"},
        {-1009, "NoNetwork"},
        {-23, "FullscreenAdAlreadyShowing"},
        {-24, "FullscreenAdNotReady"},
        {-5601, "NoActivity"},
        {-5602, "DontKeepActivitiesEnabled"},
        {42, "42"},
        {-7, "-7"},
    };
    for (const auto& [code, name] : cases) EXPECT_EQ(EventParamUtils::ErrorCodeName(code), name) << code;
}

TEST(EventParamUtilsTest, EventTypesAndNames) {
    const std::vector<std::tuple<EventName, std::string, std::uint32_t>> cases = {
        {EventName::request_summary, "request_summary", 0u},
        {EventName::ad_chance, "ad_chance", 1u},
        {EventName::ad_impression, "ad_impression", 2u},
        {EventName::ad_click, "ad_click", 3u},
        {EventName::ad_return, "ad_return", 4u},
        {EventName::ad_reward, "ad_reward", 5u},
        {EventName::device_event, "device_event", 7u},
        {EventName::slot_event, "slot_event", 8u},
        {EventName::session_duration_event, "session_duration_event", 9u},
        {static_cast<EventName>(12), "12", 9u},
    };
    for (const auto& [name, text, type] : cases) {
        EXPECT_EQ(ToString(name), text);
        EXPECT_EQ(EventParamUtils::GetEventType(name), type) << text;
    }
}

TEST(EventParamUtilsTest, AdFormatsFromTheSdksText) {
    const std::vector<std::pair<std::string, AdFormat>> cases = {
        {"BANNER", AdFormat::banner},
        {"NATIVE", AdFormat::native},
        {"MREC", AdFormat::mrec},
        {"INTER", AdFormat::interstitial},
        {"REWARDED", AdFormat::rewardedvideo},
        {"APPOPEN", AdFormat::splash},
        {"banner", AdFormat::splash},
        {"", AdFormat::splash},
    };
    for (const auto& [text, format] : cases) EXPECT_EQ(EventParamUtils::GetAdFormat(text), format) << text;
    EXPECT_EQ(ToString(AdFormat::rewardedvideo), "rewardedvideo");
    EXPECT_EQ(ToString(AdFormat::splash), "splash");
}

}  // namespace
}  // namespace com::plovra::helper
