#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "ads/events/ad_event_utils.h"
#include "ads/events/ad_helper.h"
#include "ads/events/ad_helper_clock.h"
#include "ads/events/ad_helper_log.h"
#include "ads/events/device_utils.h"
#include "ads/events/event_factory.h"
#include "ads/events/wrap_ad.h"

namespace com::plovra::helper {
namespace {

// "0a 01 30" as bytes.
std::string Hex(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i + 1 < text.size(); i += 3)
        out.push_back(static_cast<char>(std::stoi(text.substr(i, 2), nullptr, 16)));
    return out;
}

// The common fields when every fact is empty: version code -1 (a negative int32 takes ten
// bytes), the platform, the helper's version and the API version.
std::string CommonTail() {
    return Hex("88 01 ff ff ff ff ff ff ff ff ff 01 ") + Hex("e2 01 07 ") + "Android" + Hex("ea 01 05 ") +
           "1.4.3" + Hex("b0 02 03 ");
}

class EventRecordTest : public ::testing::Test {
protected:
    void SetUp() override {
        ::setenv("TZ", "UTC", 1);
        ::tzset();
        DeviceUtils::ResetForTests();
        AttributionUtils::ResetForTests();
        AdHelper::ResetForTests();
        AdHelperClock::UseManualForTests(1000);
        EventParamUtils::initNetworkNameToList();
    }
    void TearDown() override {
        AdHelperClock::UseRealForTests();
        AdHelper::ResetForTests();
    }
};

TEST_F(EventRecordTest, SlotRecordBytes) {
    auto event = EventFactory::BuildSlotEvent(-2, 0.5f, 1000);
    const std::string meta = Hex("68 fe ff ff ff ff ff ff ff ff 01 ") +  // slot_id -2
                             Hex("71 00 00 00 00 00 00 e0 3f ") +        // value 0.5
                             Hex("82 01 11 0a 08 ") + "IsDbData" + Hex("12 05 ") + "false";
    const std::string expected = Hex("0a 01 30 12 0a ") + "slot_event" + Hex("18 08 20 e8 07 ") +
                                 CommonTail() + Hex("c2 02 28 ") + meta;
    EXPECT_EQ(AdEventUtils::CreateUploadData(event), expected);
}

TEST_F(EventRecordTest, DeviceRecordBytesCarryAnEmptyMeta) {
    const auto event = EventFactory::BuildDeviceInfoEvent();
    const std::string expected =
        Hex("0a 01 30 12 0c ") + "device_event" + Hex("18 07 20 e8 07 ") + CommonTail() + Hex("c2 02 00 ");
    EXPECT_EQ(AdEventUtils::Serialize(event), expected);
}

TEST_F(EventRecordTest, RequestRecordBytesWriteEventTypeZero) {
    MaxAdInfo info;
    info.adUnitIdentifier = "u";
    info.networkName = "AppLovin";
    MaxNetworkResponse loaded;
    loaded.loadState = MaxNetworkResponse::AdLoadState::AdLoaded;
    loaded.mediatedNetworkName = "AppLovin";
    info.waterfallInfo = MaxWaterfallInfo{{loaded}};
    WrapAd ad(info, AdFormat::interstitial, 1000);
    auto event = EventFactory::BuildRequestEvent(ad, AdFormat::interstitial, 1000);
    event.set_request_id("r");
    const std::string vendor = Hex("0a 08 ") + "applovin" + Hex("12 0c ") + "interstitial" + Hex("1a 01 ") +
                               "u" + Hex("32 05 ") + "match";
    const std::string meta = Hex("12 0c ") + "interstitial" + Hex("5a 01 ") + "u" + Hex("62 22 ") + vendor +
                             Hex("82 01 15 0a 0c ") + "IsManualMode" + Hex("12 05 ") + "False" +
                             Hex("82 01 11 0a 09 ") + "buildFrom" + Hex("12 04 ") + "load";
    const std::string expected = Hex("0a 01 30 12 0f ") + "request_summary" + Hex("18 00 20 e8 07 ") +
                                 CommonTail() + Hex("ba 02 01 ") + "r" + Hex("c2 02 61 ") + meta;
    EXPECT_EQ(AdEventUtils::Serialize(event), expected);
}

TEST_F(EventRecordTest, FieldsOfOtherNumbersStayWithTheRecord) {
    const auto bytes = AdEventUtils::Serialize(EventFactory::BuildSlotEvent(1, 1, 1000)) + Hex("98 06 2a ");
    const auto read = AdEventUtils::Deserialize<EventV1::GEvent>(bytes);
    EXPECT_EQ(read.event_name(), "slot_event");
    const auto again = AdEventUtils::Serialize(read);
    EXPECT_EQ(again.substr(again.size() - 3), Hex("98 06 2a "));
    EXPECT_THROW(AdEventUtils::Deserialize<EventV1::GEvent>(Hex("0a ff ")), std::invalid_argument);
}

TEST_F(EventRecordTest, SummariesOfLoadsAndFailedLoads) {
    MaxAdInfo info;
    info.adUnitIdentifier = "u";
    info.networkName = "Some Network";
    info.revenue = -0.4;  // the SDK's "unknown"
    MaxNetworkResponse loaded;
    loaded.loadState = MaxNetworkResponse::AdLoadState::AdLoaded;
    loaded.mediatedNetworkName = "Some Network";
    info.waterfallInfo = MaxWaterfallInfo{{loaded}};
    WrapAd ad(info, AdFormat::banner, 1000);
    const auto summary = EventFactory::BuildRequestEvent(ad, AdFormat::banner, 1000);
    EXPECT_EQ(summary.event_meta().ecpm(), 0) << "never negative";
    EXPECT_EQ(summary.event_meta().request_list(0).ecpm(), 0);
    EXPECT_EQ(summary.request_id(), ad.GetRequestId());

    MaxErrorInfo error;
    error.code = -1009;
    error.message = "offline";
    MaxNetworkResponse failed;
    failed.loadState = MaxNetworkResponse::AdLoadState::FailedToLoad;
    failed.mediatedNetworkName = "Amazon";
    failed.errorCode = -1009;
    failed.errorMessage = "offline";
    failed.credentials = {{"placement_id", "amz-9"}};
    error.waterfallInfo = MaxWaterfallInfo{{failed}};
    const auto failedSummary = EventFactory::BuildRequestFailedEvent("u", AdFormat::banner, error, 1000);
    EXPECT_EQ(failedSummary.event_meta().ecpm(), -1);
    EXPECT_NE(failedSummary.request_id(), summary.request_id());
    const auto& vendor = failedSummary.event_meta().request_list(0);
    EXPECT_EQ(vendor.vendor(), "amazon");
    EXPECT_EQ(vendor.id(), "amz-9") << "a failed load reads amazon's placement id";
    EXPECT_EQ(vendor.load_result(), "NoNetwork#offline");
    EXPECT_EQ(vendor.extra().at("amazon_slot_uuid"), "");
    EXPECT_EQ(failedSummary.event_meta().extra().size(), 1u);

    MaxAdInfo bare;  // no waterfall: nothing to build
    WrapAd broken(bare, AdFormat::banner, 1000);
    EXPECT_THROW(EventFactory::BuildRequestEvent(broken, AdFormat::banner, 1000), std::invalid_argument);
}

TEST_F(EventRecordTest, DiagnosticKeysOnlyInTestMode) {
    MaxAdInfo info;
    info.adUnitIdentifier = "u";
    info.networkName = "AppLovin";
    info.waterfallInfo = MaxWaterfallInfo{};
    WrapAd ad(info, AdFormat::interstitial, 1000);
    auto off = EventFactory::BuildAdEvent(EventName::ad_impression, ad, AdFormat::interstitial, 1000);
    for (const auto& [key, value] : off.event_meta().extra()) EXPECT_NE(key.rfind("adInfo.", 0), 0u) << key;
    AdHelper::SetTestModeEnabled(true);
    if (!AdHelper::IsTestModeEnabled()) GTEST_SKIP() << "test mode exists only in debug builds";
    auto on = EventFactory::BuildAdEvent(EventName::ad_impression, ad, AdFormat::interstitial, 1000);
    int diagnostic = 0;
    for (const auto& [key, value] : on.event_meta().extra()) diagnostic += key.rfind("adInfo.", 0) == 0;
    EXPECT_EQ(diagnostic, 9);
}

TEST_F(EventRecordTest, ARecordDumpShowsIdsShortened) {
    AdHelper::SetTestModeEnabled(true);
    if (!AdHelper::IsTestModeEnabled()) GTEST_SKIP() << "test mode exists only in debug builds";
    static std::vector<std::string> lines;
    lines.clear();
    AdHelperLog::ResetForTests();
    AdHelperLog::AddLogger(
        AdHelperLogLevel::Debug,
        AdHelperLog::Logger::Of([](AdHelperLogLevel, const std::string& m) { lines.push_back(m); }));
    auto event = EventFactory::BuildDeviceInfoEvent();
    const std::string gaid = "5f1e2d3c-aaaa-bbbb-cccc-0123456789ab";
    event.set_gaid(gaid);
    event.set_customer_user_id(gaid);
    AdEventUtils::LogGEvent(event);
    AdHelperLog::ResetForTests();
    bool sawGaid = false;
    for (const auto& line : lines) {
        EXPECT_EQ(line.find(gaid), std::string::npos) << line;
        sawGaid = sawGaid || line.find("gEvent.gaid : 5f1e") != std::string::npos;
    }
    EXPECT_TRUE(sawGaid);
}

}  // namespace
}  // namespace com::plovra::helper
