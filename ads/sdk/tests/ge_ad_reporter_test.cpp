// The GE ad reporter follows each unit from request to close and sends one record per moment,
// with the common device and user facts; refused events leave the records' times alone.
#include "ads/sdk/ge_ad_reporter.h"

#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "ads/sdk/qx_ad_utils.h"

namespace {

using QxSdk::AdType;
using QxSdk::Ad::QxAdError;
using QxSdk::Ad::QxAdInfo;
using QxSdk::AdReport::GE::AdEvent;
using QxSdk::AdReport::GE::CommonGEParams;
using QxSdk::AdReport::GE::GEAdReporter;
using QxSdk::AdReport::GE::GEMap;

// One object plays both sides of the reporter: it supplies the facts and keeps the maps sent back,
// which is why the fixture passes it twice. The getters read gaid, uuid and country at call time,
// so a test can change them between two reporters.
class Facts final : public QxSdk::AdReport::GE::IGEAdReportParamsProvider,
                    public QxSdk::AdReport::GE::IGEAdLogKitReporter {
public:
    std::string gaid, uuid = "uuid-1", country = "DE";
    std::vector<GEMap> sent, devices;
    // Empty until the reporter hands over its action through OnAdReturn; calling it before that
    // throws std::bad_function_call.
    std::function<void()> onReturn;

    std::string GetUUid() override { return uuid; }
    // The source goes back through the reference and is emptied together with an empty country, so
    // the two cannot disagree.
    std::string GetCountryCode(std::string& source) override {
        source = country.empty() ? "" : "settings";
        return country;
    }
    std::int64_t GetTimeZoneOffset() override { return 3600; }
    std::string GetAppVersionName() override { return "1.2.3"; }
    int GetVersionCode() override { return 123; }
    std::string GetAppInstanceId() override { return ""; }
    std::string GetAppsFlyerID() override { return "af-1"; }
    std::string GetIdfa() override { return ""; }
    std::string GetIdfv() override { return ""; }
    std::string GetGaid() override { return gaid; }
    std::string GetAppIdFromAppAppStore() override { return ""; }
    std::string GetMemSizeWithMB() override { return "8192MB"; }
    std::string GetOSVersion() override { return "6.1"; }
    std::string GetDeviceType() override { return "Desktop"; }
    std::string GetDeviceBrand() override { return "Linux"; }
    std::string GetDeviceModel() override { return "box"; }
    std::string GetSystemLanguage() override { return "de"; }
    // Kept for the test to fire by hand, so that the app's return happens at a chosen moment.
    void OnAdReturn(std::function<void()> action) override { onReturn = std::move(action); }
    // Run inside the call, so the device record is already in devices when the reporter's Init
    // returns.
    void OnDeviceInfoLog(std::function<void()> action) override { action(); }
    void ReportAdEvent(const GEMap& map) override { sent.push_back(map); }
    void LogDeviceInfo(const GEMap& map) override { devices.push_back(map); }

    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        // at() throws on a record without a name, which fails the test instead of yielding an
        // empty entry.
        for (const auto& m : sent) names.push_back(m.at("event_name").get<std::string>());
        return names;
    }
};

class GEAdReporterTest : public ::testing::Test {
protected:
    // Tracking records are reached through static calls and outlive a reporter, so they are
    // cleared before a test as well as after it; otherwise a unit id used twice could meet an old
    // record. The facts exist by now because members are built before this body runs.
    GEAdReporterTest() {
        GEAdReporter::ResetForTests();
        reporter = std::make_shared<GEAdReporter>(facts, facts);
        reporter->Init();
    }
    ~GEAdReporterTest() override { GEAdReporter::ResetForTests(); }

    static QxAdInfo Info(const std::string& unit, AdType type, std::int64_t at) {
        QxAdInfo info;
        info.AdUnitId = unit;
        info.AdType = type;
        info.NetworkName = "AppLovin";
        info.Placement = "reward_buy_life";
        info.Revenue = 0.002;
        info.EventTime = at;
        info.MaxCallbackId = "cb-1";
        return info;
    }
    static QxAdError Error(const std::string& unit, std::int64_t at) {
        QxAdError error;
        error.adUnitId = unit;
        error.EventTime = at;
        return error;
    }

    std::shared_ptr<Facts> facts = std::make_shared<Facts>();
    std::shared_ptr<GEAdReporter> reporter;
};

TEST_F(GEAdReporterTest, ARewardedAdFromRequestToCloseSendsItsRecords) {
    // The stamps below are set back from the present because the return's duration runs to the
    // clock, not to the stamp of a later event. With small made-up numbers that duration could not
    // be checked.
    const std::int64_t now = QxSdk::QxAdUtils::GetUtcNowTimeStamp();
    // Opens the record that the next five calls move along; no map is sent for the request itself,
    // since the first name expected is the summary of the load.
    reporter->OnAdRequest("start", "r1", AdType::Reward);
    reporter->OnAdLoaded(Info("r1", AdType::Reward, now - 4000));
    reporter->OnAdDisplayed(Info("r1", AdType::Reward, now - 3000));
    reporter->OnAdClick(Info("r1", AdType::Reward, now - 2000));
    // The reward comes before the close, yet its record is expected last, after ad_return.
    reporter->OnUserRewarded(Info("r1", AdType::Reward, now - 1500), {});
    reporter->OnAdHidden(Info("r1", AdType::Reward, now - 1000));
    ASSERT_EQ(facts->Names(), (std::vector<std::string>{"request_summary", "ad_impression", "ad_click",
                                                        "ad_return", "ad_reward"}));
    // Through a const reference operator[] does not add a missing key, so the keys read here have
    // to be in the map.
    const auto& summary = facts->sent[0];
    EXPECT_EQ(summary["event_type"], 0);
    EXPECT_EQ(summary["placement_name"], "Reward");
    EXPECT_EQ(summary["placement_tagid"], "r1");
    EXPECT_EQ(summary["event_meta"]["request_list"][0]["load_result"], "match");
    EXPECT_EQ(summary["event_meta"]["request_list"][0]["ad_format"], "rewardedvideo");
    EXPECT_EQ(summary["event_meta"]["extra"]["max_callback_id"], "cb-1");
    EXPECT_EQ(facts->sent[1]["event_meta"]["duration"], 0) << "no click before the impression";
    EXPECT_EQ(facts->sent[1]["event_time"], now - 3000);
    // Click minus display: (now - 2000) - (now - 3000) = 1000.
    EXPECT_EQ(facts->sent[2]["event_meta"]["duration"], 1000) << "click after display";
    // The click was at now - 2000, so at least 2000 has gone by on the clock. Measured to the
    // close's stamp at now - 1000 it would be 1000. It is a lower bound because the clock moves on
    // while the test runs.
    EXPECT_GE(facts->sent[3]["event_meta"]["duration"].get<std::int64_t>(), 2000) << "return from the click";
    EXPECT_EQ(facts->sent[4]["event_meta"]["ad_finish"], true);
    EXPECT_EQ(facts->sent[4]["event_type"], 5);
    // One id joins all five records of the ad, and it is the id that the summary carries.
    for (const auto& m : facts->sent) EXPECT_EQ(m["request_id"], summary["request_id"]);
    EXPECT_EQ(summary["request_id"].get<std::string>().size(), 32u);

    // The app's return after the close finds no click left to report.
    facts->onReturn();
    // The click was used up by the ad_return above, so the count stays at five.
    EXPECT_EQ(facts->sent.size(), 5u);
}

TEST_F(GEAdReporterTest, TheTrackingRulesKeepOnlyEventsInOrder) {
    reporter->OnAdRequest("start", "i1", AdType::Interstitial);
    reporter->OnAdLoaded(Info("i1", AdType::Interstitial, 100));
    reporter->OnAdLoaded(Info("i1", AdType::Interstitial, 200));
    // The record is taken out to feed it events directly; AddAdEvent answers whether the event was
    // accepted.
    auto record = GEAdReporter::TrackingRecord("i1");
    ASSERT_TRUE(record);
    EXPECT_EQ(record->GetTimestamps(AdEvent::LOADED), 100) << "a second load is refused";
    EXPECT_TRUE(record->AddAdEvent(AdEvent::DISPLAYED, 300));
    EXPECT_TRUE(record->AddAdEvent(AdEvent::CLICK, 400));
    EXPECT_TRUE(record->AddAdEvent(AdEvent::CLICK, 500)) << "only a click may repeat";
    // Refused although 600 is later than every stamp so far: the order of the event kinds decides,
    // not the time.
    EXPECT_FALSE(record->AddAdEvent(AdEvent::DISPLAYED, 600));
    // A moment that has not happened reads as 0.
    EXPECT_EQ(record->GetTimestamps(AdEvent::HIDDEN), 0);
    EXPECT_FALSE(record->IsEnd());

    // A failed load ends the record; the next request starts a new one.
    reporter->OnAdRequest("start", "i2", AdType::Interstitial);
    // Kept so that its id can be compared with the one the retry gets.
    const auto first = GEAdReporter::TrackingRecord("i2");
    EXPECT_FALSE(first->AddAdEvent(AdEvent::DISPLAYED, 10)) << "after a request only a load outcome";
    reporter->OnAdLoadFailed("no fill", Error("i2", 20));
    EXPECT_TRUE(first->IsEnd());
    EXPECT_EQ(facts->sent.back()["event_meta"]["request_list"][0]["load_result"], "error");
    // Has to follow the failure, because the new id is due to the first record having ended.
    reporter->OnAdRequest("retry", "i2", AdType::Interstitial);
    EXPECT_NE(GEAdReporter::TrackingRecord("i2")->RequestId, first->RequestId);
    // Events of units never requested add nothing and send nothing.
    const auto sent = facts->sent.size();
    reporter->OnAdDisplayed(Info("unknown", AdType::Interstitial, 1));
    EXPECT_EQ(facts->sent.size(), sent);
}

// Banner loads come here without any request before them and are all accepted, unlike the second
// load of the interstitial i1, which is refused.
TEST_F(GEAdReporterTest, EveryBannerLoadAfterTheFirstHasItsOwnRequestId) {
    reporter->OnAdLoaded(Info("b1", AdType::Banner, 100));
    // auto makes a copy of the id, so a later load cannot change the value that is compared.
    const auto first = GEAdReporter::TrackingRecord("b1")->RequestId;
    reporter->OnAdLoaded(Info("b1", AdType::Banner, 200));
    const auto second = GEAdReporter::TrackingRecord("b1")->RequestId;
    // A third load shows that the id changes with each further load, not just once.
    reporter->OnAdLoaded(Info("b1", AdType::Banner, 300));
    EXPECT_NE(first, second);
    EXPECT_NE(second, GEAdReporter::TrackingRecord("b1")->RequestId);
    EXPECT_EQ(facts->Names(), (std::vector<std::string>(3, "request_summary")));
    EXPECT_EQ(facts->sent[0]["placement_name"], "Banner");
}

TEST_F(GEAdReporterTest, TheCommonFactsNameTheUserAndTheCountry) {
    struct Case {
        std::string gaid, country, uid, uidType, shownCountry;
    };
    // Without a gaid the uuid stands in as uid with type "3"; with one, the gaid wins with type
    // "0". An empty country is shown as "xx".
    const Case cases[] = {
        {"", "DE", "uuid-1", "3", "DE"},
        {"gaid-1", "", "gaid-1", "0", "xx"},
    };
    for (const auto& c : cases) {
        // The fixture's own Init has already logged a device record, so each case clears the list
        // and starts a new reporter; devices[0] is then the record of this case.
        GEAdReporter::ResetForTests();
        facts->gaid = c.gaid;
        facts->country = c.country;
        facts->devices.clear();
        auto r = std::make_shared<GEAdReporter>(facts, facts);
        r->Init();
        ASSERT_EQ(facts->devices.size(), 1u) << "the device log runs at once";
        const auto& device = facts->devices[0];
        EXPECT_EQ(device["uid"], c.uid) << c.gaid;
        EXPECT_EQ(device["uid_type"], c.uidType) << c.gaid;
        EXPECT_EQ(device["country"], c.shownCountry) << c.gaid;
        EXPECT_EQ(device["ram"], "8192MB");
        EXPECT_EQ(device["apiv"], 3);
        EXPECT_EQ(device["appsflyer_id"], "af-1");
        // Built straight from the facts, with no reporter between, so it shows what the event map
        // holds by itself.
        const GEMap event = CommonGEParams::GetEventInfoDict(*facts);
        EXPECT_FALSE(event.contains("ram")) << "device-only facts stay out of the event map";
        EXPECT_EQ(event["uid"], c.uid);
    }
    // A show chance needs no tracking record.
    reporter->OnAdWillShow("interstitial_level_pass", AdType::Interstitial);
    ASSERT_FALSE(facts->sent.empty());
    EXPECT_EQ(facts->sent.back()["event_name"], "ad_chance");
    EXPECT_EQ(facts->sent.back()["event_meta"]["ad_chance_name"], "interstitial_level_pass");
    EXPECT_EQ(facts->sent.back()["event_meta"]["ad_format"], "interstitial");
    // At a show chance no ad unit has been named, so the record carries none.
    EXPECT_FALSE(facts->sent.back().contains("placement_tagid"));
}

}  // namespace
