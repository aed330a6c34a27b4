// The game's common event fields, the AB-test audience values and the asset reports.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "ads/tile_ad_qx_sdk_util.h"
#include "core/logic/value.h"
#include "core/pattern/singleton_registry.h"
#include "core/platform/date_time_utils.h"
#include "engine/app_paths.h"
#include "engine/engine.h"
#include "engine/platform/preferences.h"
#include "remote_config/reporter/bi_reporter.h"
#include "remote_config/reporter/corvane_es_common_fields.h"
#include "remote_config/reporter/custom_audience_provider.h"
#include "remote_config/reporter/game_reports.h"
#include "remote_config/reporter/persist_info.h"
#include "remote_config/server_logs/i_server_log.h"
#include "remote_config/server_logs/server_log.h"
#include "shop/iap_manager.h"
#include "state/config/csv_table_source.h"
#include "state/store/action_collection.h"
#include "state/store/attr_setters.h"
#include "state/store/corvane_durnel.h"
#include "state/store/durnel_config.h"
#include "testing/log_capture.h"
#include "testing/temp_dir.h"

namespace {

using Corvane::KeyLog::CorvaneEsCommonFields;
using Corvane::KeyLog::CustomAudienceProvider;
using Corvane::KeyLog::PersistInfo;
using Corvane::KeyLog::PersistInfoReadHelper;
using Corvane::KeyLog::PersistInfoSaveManager;
using Corvane::Reporter::BiReporter;
using Corvane::ServerData::Actions::AssetEnum;

// Milliseconds since the Unix epoch. The frozen clock takes this value, while end stamps are kept
// in seconds, so kNowSeconds divides by 1000: 1773144000, which still fits below the int32 limit
// of 2147483647.
constexpr std::int64_t kT0 = 1773144000000;  // 2026-03-10 12:00:00 UTC
constexpr std::int32_t kNowSeconds = static_cast<std::int32_t>(kT0 / 1000);

// Dereferences the store's root without a check, so it may be called only between the store's Init
// in SetUp and its destruction in TearDown.
Corvane::ServerData::Attributes::RootAttr& Root() {
    return *Corvane::ServerData::Durnel::RootAttr();
}

// The write side of the tests: each action is registered under the name that Do passes and changes
// the player state through the Attr setters rather than assigning fields directly. The tests on
// kept copies and purchase reports depend on those writes being noticed by observers.
class TestActions final : public Infrastructure::Durnel::Action::Actions::ActionCollection {
public:
    void Init() override {
        namespace Attr = Infrastructure::Durnel::Attr;
        Register("set_level", std::function<void(std::int32_t)>([](std::int32_t to) {
                     Attr::SetLeaf(*Root().mutable_level(), "current_level", to);
                 }));
        // Takes the state before the count, and both leaves are written on every call. The pair
        // matters to the reader of the fields: state 1 with count 3 is expected as "3", state 2
        // with count 5 as "-1".
        Register("set_life",
                 std::function<void(std::int32_t, std::int32_t)>([](std::int32_t state, std::int32_t count) {
                     Attr::SetLeaf(*Root().mutable_life(), "state", state);
                     Attr::SetLeaf(*Root().mutable_life(), "current_life", count);
                 }));
        Register("set_ltv", std::function<void(float)>(
                                [](float ltv) { Attr::SetLeaf(*Root().mutable_iap(), "iap_ltv", ltv); }));
        // Counts live in a map keyed by asset id, so the setter needs the owning message, the
        // field's name and the map itself. A repeated id sets the same entry again.
        Register("set_count",
                 std::function<void(std::int32_t, std::int32_t)>([](std::int32_t id, std::int32_t count) {
                     auto& asset = *Root().mutable_asset();
                     Attr::SetEntry(asset, "current_assets", *asset.mutable_current_assets(), id, count);
                 }));
        // The end is an absolute time in seconds, not a duration; callers add the seconds left to
        // kNowSeconds.
        Register("set_end",
                 std::function<void(std::int32_t, std::int32_t)>([](std::int32_t id, std::int32_t end) {
                     auto& asset = *Root().mutable_asset();
                     Attr::SetEntry(asset, "end_timestamps", *asset.mutable_end_timestamps(), id, end);
                 }));
    }
};

// One call as a sink saw it. The dictionary is a copy, so what the caller does to its own
// afterwards does not alter the record.
struct Event {
    int mask;
    std::string name;
    Logic::Dictionary param;
};

// Keeps every event whatever its mask and leaves the selection to the tests. It is added after the
// built-in sinks, so for an event with the ES flag the recorded entries already include the common
// fields.
class Recorder final : public Infrastructure::ServerLogs::IServerLog {
public:
    explicit Recorder(std::shared_ptr<std::vector<Event>> seen) : seen_(std::move(seen)) {}
    void DoLog(int platform, const std::string& name, Logic::Dictionary& param) override {
        seen_->push_back({platform, name, param});
    }
    // The value of the value form is dropped here, so a test can check only the name, the mask and
    // the entries of such an event.
    void DoLog(int platform, const std::string& name, float, Logic::Dictionary& param) override {
        DoLog(platform, name, param);
    }

private:
    std::shared_ptr<std::vector<Event>> seen_;
};

// Gives each test a fresh player store, a frozen clock, a small asset table and a recording sink.
// Most of what it sets is process-wide, which is why TearDown has to undo it step by step.
class GameFieldsTest : public ::testing::Test {
protected:
    // The data path, clock and tables are in place before the store starts. The sinks are reset
    // before the Recorder is added, because AddLogger then rebuilds the four built-in ones and the
    // Recorder lands fifth.
    void SetUp() override {
        engine::AppPaths::SetDataPath(temp.Path());
        engine::Preferences::ResetForTests();
        QxFramework::DateTimeUtils::SetUtcNowForTests(kT0);
        tables = Corvane::Config::CsvTableSource::Install();
        // One line of column names, two filler lines, then the assets. Only 810 and 801 have Type
        // 1, and they are the two expected in the buff text, in this order; 100 and 502 have Type
        // 0 and stay out of it.
        tables->SetTableText("config_server_asset",
                             "AssetId,Type,Name\n-\n-\n100,0,coin\n810,1,double\n502,0,undo\n801,1,space\n");
        Corvane::ServerData::Durnel::SetupProtoHierarchy();
        Infrastructure::Durnel::Config config;
        config.PersistentFilePath = (temp.Path() / "root.buf").string();
        config.RootAttrType = Corvane::ServerData::Durnel::RootAttrType();
        config.ActionCollectionType = [] { return std::make_unique<TestActions>(); };
        store = std::make_unique<Corvane::ServerData::Durnel>();
        store->Init(std::move(config), nullptr);
        Infrastructure::ServerLogs::ServerLog::ResetForTests();
        Infrastructure::ServerLogs::ServerLog::AddLogger(std::make_unique<Recorder>(events));
    }
    // Runs while the fixture's members still exist, so the engine can run a frame after the
    // singletons are gone. The sinks are cleared first, which drops the Recorder, and the store is
    // destroyed before the singletons are reset.
    void TearDown() override {
        Infrastructure::ServerLogs::ServerLog::ResetForTests();
        store.reset();
        QxLib::Basic::Pattern::ResetAllSingletonsForTests();
        engine.RunFrames(1);
        QxFramework::DateTimeUtils::ResetClockForTests();
        engine::Preferences::ResetForTests();
        engine::AppPaths::SetDataPath({});
    }

    static void Do(const char* action, Logic::List args) {
        Corvane::ServerData::Durnel::DoAction(action, args);
    }
    static std::string Text(const Logic::Dictionary& d, const char* key) {
        const Logic::Object* value = d.Find(key);
        return value ? Logic::Value::ToJson(*value) : "<none>";
    }
    // Sent to the log collector under `name`.
    std::vector<Logic::Dictionary> Sent(const std::string& name) const {
        std::vector<Logic::Dictionary> found;
        // The mask must equal ES, not merely contain it: an event sent with ES and AF together has
        // mask 6 and would not be found here.
        for (const auto& e : *events)
            if (e.name == name && e.mask == Infrastructure::ServerLogs::Platform::ES)
                found.push_back(e.param);
        return found;
    }

    corvane::testing::LogCapture log;
    // Declared before the engine and the store, so it is destroyed after them and the directory
    // outlives whatever they keep in it.
    corvane::testing::TempDir temp{"game-fields"};
    engine::Engine engine;
    std::shared_ptr<Corvane::Config::CsvTableSource> tables;
    std::unique_ptr<Corvane::ServerData::Durnel> store;
    // Shared with the Recorder, which the fan-out owns; the list stays readable here even after
    // the sinks are cleared.
    std::shared_ptr<std::vector<Event>> events = std::make_shared<std::vector<Event>>();
};

// The ad layer's fields, as a running ad layer would answer them.
class ScriptedAds final : public Corvane::Ads::IAdService {
public:
    void ShowInterstitial(const std::string&) override {}
    // No ad is ever shown: the first callback is ignored and a request goes straight to the
    // failure callback, if there is one.
    void ShowReward(const std::string&, Done, Done onFail) override {
        if (onFail) onFail();
    }
    bool CanShowReward(const std::string&) override { return false; }
    bool CanShowRewardAndReady(const std::string&) override { return false; }
    void ShowBanner() override {}
    void HideBanner() override {}
    float AdBannerHeight() override { return 0.0f; }
    void EnterGamePlayerView() override {}
    std::string RewardBlockReason(const std::string&) override { return {}; }
    float GetUserAdTypeRevenue() override { return 1.25f; }
    Logic::Dictionary GetEsCommonParams() override {
        // The second key collides with the game's own field on purpose: 999 here against 250 in
        // the store shows which of the two wins.
        return Logic::Dictionary{{"ad_waterfall", "w-2"}, {"user_coin", 999}};
    }
};

// Sets the state through actions, then reads the provider directly, without sending an event.
// Fields whose values depend on other subsystems are checked for presence only.
TEST_F(GameFieldsTest, CommonFieldsDescribeThePlayer) {
    Do("set_level", {Logic::Object(12)});
    Do("set_life", {Logic::Object(1), Logic::Object(3)});
    Do("set_count", {Logic::Object(100), Logic::Object(250)});
    // Asset 502 gets a count of zero and is still expected in the text as "502_0": an item the
    // player has run out of is listed, not skipped.
    for (auto [id, count] : {std::pair{508, 2}, {502, 0}, {506, 1}, {503, 3}})
        Do("set_count", {Logic::Object(id), Logic::Object(count)});
    CorvaneEsCommonFields provider;
    const Logic::Dictionary fields = provider.EsCommonFields();
    EXPECT_EQ(Text(fields, "user_level_index"), "12");
    EXPECT_EQ(Text(fields, "user_coin"), "250");
    EXPECT_EQ(Text(fields, "user_life"), "3");
    EXPECT_EQ(Text(fields, "user_group_tag"), "\"u0_0\"");
    EXPECT_EQ(Text(fields, "user_coreplay_items"), "\"508_2|502_0|506_1|503_3\"");
    EXPECT_EQ(Text(fields, "buff_hold_time"), "\"810_0|801_0\"") << "no buff running";
    for (const char* key :
         {"user_iap_ltv", "user_iap_count", "user_avg_cost", "appsflyer_id", "app_instance_id"})
        EXPECT_NE(fields.Find(key), nullptr) << key;
    // Without ads, teams or a running activity task: none of their fields.
    for (const char* key : {"ad_waterfall", "team_id", "activity_pve_task_progress"})
        EXPECT_EQ(fields.Find(key), nullptr) << key;

    // Uses the same provider object as before, so the changed answer also shows that the life
    // field is read again on each call.
    Do("set_life", {Logic::Object(2), Logic::Object(5)});
    EXPECT_EQ(Text(provider.EsCommonFields(), "user_life"), "-1") << "unlimited lives";
}

// The fields of the subsystems: the ad layer's and the team's as new keys (the game's own stay),
// the activity's task, all read afresh for each event.
TEST_F(GameFieldsTest, CommonFieldsCarryTheAdTeamAndActivityFields) {
    Do("set_count", {Logic::Object(100), Logic::Object(250)});
    Corvane::Ads::TileAdQxSDKUtil::SetService(std::make_shared<ScriptedAds>());
    // The task sits in a shared optional because the sources are moved into the provider below;
    // through this pointer the test can still change what the provider sees.
    auto task = std::make_shared<std::optional<Corvane::KeyLog::CommonFields::PveTaskProgress>>(
        Corvane::KeyLog::CommonFields::PveTaskProgress{31, 2, 10, 4});
    Corvane::KeyLog::GameFieldSources sources;
    sources.teamFields = [] {
        return Logic::Dictionary{{"team_id", "t-3"}, {"team_job", "leader"}, {"free_lives_num", 2}};
    };
    sources.activityPve = [task] { return *task; };
    CorvaneEsCommonFields provider(std::move(sources));
    Logic::Dictionary fields = provider.EsCommonFields();
    EXPECT_EQ(Text(fields, "ad_waterfall"), "\"w-2\"");
    EXPECT_EQ(Text(fields, "user_coin"), "250") << "the game's own field stays";
    EXPECT_EQ(Text(fields, "team_id"), "\"t-3\"");
    EXPECT_EQ(Text(fields, "team_job"), "\"leader\"");
    EXPECT_EQ(Text(fields, "free_lives_num"), "2");
    EXPECT_EQ(Text(fields, "activity_pve_task_progress"), "\"31_2_10_4\"");

    // The arrow empties the optional that the provider's lambda also reads. Calling reset on the
    // pointer itself would drop only this test's share and leave the task running for the
    // provider.
    task->reset();
    fields = provider.EsCommonFields();
    EXPECT_EQ(fields.Find("activity_pve_task_progress"), nullptr) << "no task running";
    // Takes the process-wide ad service back so that later tests start without one. The checks
    // above are EXPECTs, which do not end the test, so a failed one does not skip this line.
    Corvane::Ads::TileAdQxSDKUtil::SetService(nullptr);
}

// Seconds are relative to the frozen clock, so the expected text is exact and does not depend on
// how long the test takes.
struct BuffCase {
    const char* name;
    std::int32_t doubleLeft;  // seconds left of 810; negative: ended that long ago
    std::int32_t spaceLeft;   // of 801
    const char* text;
};

// Lets GoogleTest print a failing case by its name; without it the framework would show the raw
// bytes of the struct.
std::ostream& operator<<(std::ostream& out, const BuffCase& c) {
    return out << c.name;
}

class BuffTest : public GameFieldsTest, public ::testing::WithParamInterface<BuffCase> {};

// The stamps are built from the time left and must come back as that time: 90 for asset 810 is
// stored as 1773144090 and read as "810_90". The second call catches text left over from the
// first.
TEST_P(BuffTest, HoldTimeListsEveryTimedAsset) {
    Do("set_end", {Logic::Object(810), Logic::Object(kNowSeconds + GetParam().doubleLeft)});
    Do("set_end", {Logic::Object(801), Logic::Object(kNowSeconds + GetParam().spaceLeft)});
    Corvane::KeyLog::CommonFields::BuffHoldTime buffs;
    EXPECT_EQ(buffs.BuffHoldTimeStr(), GetParam().text);
    EXPECT_EQ(buffs.BuffHoldTimeStr(), GetParam().text) << "the text builder is reused";
}

// The first case covers both edges of an ended buff: one that ends exactly now and one that ended
// 50 seconds ago both read 0, never a negative number. The lambda turns the case name into the
// test name, so names must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Buffs, BuffTest,
                         ::testing::Values(BuffCase{"NoneRunning", 0, -50, "810_0|801_0"},
                                           BuffCase{"OneOfTwo", 90, 0, "810_90|801_0"},
                                           BuffCase{"Both", 5, 3600, "810_5|801_3600"}),
                         [](const auto& info) { return std::string(info.param.name); });

// A first purchase as the purchase manager records it.
class FirstPurchase final : public Corvane::Shop::IAPManager {
public:
    std::optional<Corvane::Shop::IAPProduct> GetIAPProduct(const std::string&) const override {
        return std::nullopt;
    }
    std::shared_ptr<const Corvane::Shop::PurchaseProduct> GetPurchaseProductFromGroupId(
        const std::string&) override {
        return nullptr;
    }
    // Says that a first purchase is on record. Under the default manager, before this one is
    // installed, the test expects no first_iap_level at all.
    bool IsSavedFirstBuyProduct() const override { return true; }
    std::int32_t GetLevelWhenFirstBuyProduct() const override { return 14; }
    std::int32_t GetLoginDaysWhenFirstBuyProduct() const override { return 3; }
    float GetPriceWhenFirstBuyProduct() const override { return 4.99f; }
};

// The level is set before Init and again after it, so the copy made at start and the copy made on
// a change are checked separately. The audience is then read twice, without and with the ad and
// purchase services.
TEST_F(GameFieldsTest, AudienceComesFromTheKeptCopiesAndTheSubsystems) {
    Do("set_level", {Logic::Object(7)});
    PersistInfoSaveManager::Instance().Init();
    EXPECT_EQ(PersistInfoReadHelper::GetInt(PersistInfo::UserLevelIndexInt), 7);
    Do("set_level", {Logic::Object(9)});
    EXPECT_EQ(PersistInfoReadHelper::GetInt(PersistInfo::UserLevelIndexInt), 9) << "copied at each change";

    // Creates a new provider for each reading and gathers its pairs in a dictionary, so that Text
    // can look them up by key.
    const auto audience = [] {
        Logic::Dictionary values;
        for (auto& [key, value] : CustomAudienceProvider().GetCustomAudience()) values.Set(key, value);
        return values;
    };
    Logic::Dictionary values = audience();
    EXPECT_EQ(Text(values, "user_level_index"), "9");
    EXPECT_EQ(Text(values, "level"), "9");
    EXPECT_EQ(Text(values, "user_group_tag"), "\"u0_0\"");
    EXPECT_EQ(Text(values, "user_iap_count"), "0");
    EXPECT_NE(values.Find("user_lt"), nullptr);
    EXPECT_EQ(Text(values, "user_reward_count"), "0");
    EXPECT_EQ(Text(values, "user_reward_ltv"), "0.0") << "no ads shown";
    EXPECT_EQ(values.Find("first_iap_level"), nullptr) << "no first purchase recorded";

    Corvane::Ads::TileAdQxSDKUtil::SetService(std::make_shared<ScriptedAds>());
    Corvane::Shop::IAPManager::SetInstance(std::make_shared<FirstPurchase>());
    values = audience();
    EXPECT_EQ(Text(values, "user_reward_ltv"), "1.25");
    EXPECT_EQ(Text(values, "first_iap_level"), "14");
    EXPECT_EQ(Text(values, "first_iap_lt"), "3");
    // The expected text is made from the same float, because 4.99 has no exact float form and its
    // printed digits are the formatter's business.
    EXPECT_EQ(Text(values, "first_iap_value"), Logic::Value::ToJson(Logic::Object(4.99f)));
    Corvane::Shop::IAPManager::SetInstance(nullptr);
    Corvane::Ads::TileAdQxSDKUtil::SetService(nullptr);
}

// Only StartGameReports is called here, neither installing a reporter nor starting the kept copies
// by hand. The asset event, the stored level and the purchase events each show that one part of it
// was connected.
TEST_F(GameFieldsTest, StartedReportsFollowThePlayerState) {
    Corvane::KeyLog::StartGameReports();
    Corvane::ServerData::IReporter::Instance().asset_get(AssetEnum::coin, 3, "gift");
    EXPECT_EQ(Sent("asset_get").size(), 1u) << "the store's reporter";
    Do("set_level", {Logic::Object(23)});
    EXPECT_EQ(PersistInfoReadHelper::GetInt(PersistInfo::UserLevelIndexInt), 23);
    Do("set_ltv", {Logic::Object(3.5f)});
    std::vector<std::string> af;
    for (const auto& e : *events)
        if (e.mask == Infrastructure::ServerLogs::Platform::AF) af.push_back(e.name);
    // The expected names fit 3.5 counted as 350: it reaches 100 and 300 once each, then 100 fits
    // three times and 300 once, which gives the repeated events. The vectors are compared whole,
    // so the order counts too.
    EXPECT_EQ(af, (std::vector<std::string>{"iap_ltv_100", "iap_ltv_300", "iap_ltv_repeated_100",
                                            "iap_ltv_repeated_100", "iap_ltv_repeated_100",
                                            "iap_ltv_repeated_300"}))
        << "each change of the purchase value is checked";
    Corvane::ServerData::IReporter::SetInstance(nullptr);
}

// Reports are made on a reporter built in the test and read back from the recording sink.
// Reporting does not change the store: the count stays 40 although 10 were reported as gained, and
// "remaining_num" is that stored count.
TEST_F(GameFieldsTest, AssetReportsCarryTheAssetAndTheLevel) {
    Do("set_count", {Logic::Object(100), Logic::Object(40)});
    BiReporter reporter;
    // The empty source is replaced in the report by "Unknown", while a given one such as "booster"
    // is passed on as it is.
    reporter.asset_get(100, 10, "");
    reporter.asset_get(99999, 10, "shop");
    reporter.asset_use(AssetEnum::coin, 5, "booster");
    // An ASSERT, since the next line takes element 0 and would read past the end of an empty list.
    ASSERT_EQ(Sent("asset_get").size(), 1u) << "an id that names no asset is not reported";
    const Logic::Dictionary got = Sent("asset_get")[0];
    EXPECT_EQ(Text(got, "asset_id"), "100");
    EXPECT_EQ(Text(got, "num"), "10");
    EXPECT_EQ(Text(got, "source"), "\"Unknown\"");
    EXPECT_EQ(Text(got, "remaining_num"), "40");
    ASSERT_EQ(Sent("asset_use").size(), 1u);
    const Logic::Dictionary used = Sent("asset_use")[0];
    EXPECT_EQ(Text(used, "source"), "\"booster\"");
    EXPECT_EQ(Text(used, "level_id"), "\"Unknown\"") << "outside a level";
    EXPECT_EQ(Text(used, "level_template_id"), "\"Unknown\"");
    EXPECT_EQ(Text(used, "level_dup_para"), "\"Unknown\"");
    // Outside a level this field is the number 0, unlike the three before it, which hold the text
    // "Unknown".
    EXPECT_EQ(Text(used, "level_dup_para_id"), "0");
}

}  // namespace
