/*
 * Lets a test run named game actions against a real store and compare what they changed and what
 * they reported. The fixture's constructor installs the CSV tables and the fakes, StartGame then
 * starts the store with the game's action collection, and Run passes a name and arguments to it.
 * Results are read from the shared store root, while calls to the sinks end up as short strings in
 * the fakes' lists. A restart drops the singletons, so tables, fakes and recorder have to be set
 * up again before the next start.
 */
#pragma once
// The game's action table on a test store: server tables of a small game, a fixed clock, and
// fakes of the analytics sinks and the activities that record what they are told.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "state/config/csv_table_source.h"
#include "state/rules/durnel_product.h"
#include "state/rules/game_actions.h"
#include "state/rules/rules_activities.h"
#include "state/store/reporter.h"
#include "state/store/tests/store_support.h"

namespace actionstest {

using Corvane::ServerData::Actions::ActionCollection;
using Corvane::ServerData::Actions::AssetEnum;
using Corvane::ServerData::Actions::ToInt;
using Corvane::ServerData::Requests::ActivityRelated::ActivityType;
using Corvane::ServerData::Requests::ActivityRelated::LevelPassUpdateModel;

// An enumeration value as callers box it.
template <class E>
Logic::Object Enum(E value) {
    // Boxed under the enumeration's own type, whereas Logic::Object(2) boxes a plain integer.
    return Logic::Object::Make<E>(value);
}

// "get 100 50 level_win", "use 200 1 level_fail".
class FakeReporter : public Corvane::ServerData::IReporter {
public:
    using IReporter::asset_get;
    using IReporter::asset_use;
    // Overriding one overload hides the base class's others, which is why the using declarations
    // above bring them back. A failing reporter throws before it records, so the call leaves no
    // entry.
    void asset_get(AssetEnum id, std::int32_t num, std::string_view source) override {
        if (fail) throw std::runtime_error("reporter down");
        calls.push_back("get " + std::to_string(ToInt(id)) + " " + std::to_string(num) + " " +
                        std::string(source));
    }
    void asset_use(AssetEnum id, std::int32_t num, std::string_view source) override {
        if (fail) throw std::runtime_error("reporter down");
        calls.push_back("use " + std::to_string(ToInt(id)) + " " + std::to_string(num) + " " +
                        std::string(source));
    }
    // Gets and uses share one list, so a test can also check their order, such as "use 100 100
    // life" before "get 200 3 life".
    std::vector<std::string> calls;
    // Makes both asset_get and asset_use throw until it is set back.
    bool fail = false;
};

class FakeAbTestLog : public Corvane::ServerData::IAbTestLog {
public:
    void LogABAppAction(std::string_view name, std::int32_t value) override {
        calls.push_back(std::string(name) + " " + std::to_string(value));
    }
    std::vector<std::string> calls;
};

// The calls by name, with their numbers: "UpdateByLevelPass 2", "ClaimReward 4 7 1".
class FakeActivities : public Corvane::ServerData::Requests::ActivityRelated::IActivityUpdates {
public:
    void TryUpdateInfo() override { calls.push_back("TryUpdateInfo"); }
    void TryJoinActivity(ActivityType t) override { calls.push_back("TryJoinActivity " + N(t)); }
    void TryJoinActivities() override { calls.push_back("TryJoinActivities"); }
    void UpdateByLevelBegin(const Corvane::ServerData::Requests::ActivityRelated::LevelBeginModel&) override {
        calls.push_back("UpdateByLevelBegin");
    }
    // Of the whole model only CupPower is recorded.
    void UpdateByLevelPass(const LevelPassUpdateModel& m) override {
        calls.push_back("UpdateByLevelPass " + std::to_string(m.CupPower));
    }
    // The model may be null; the two texts show whether the caller passed one.
    void UpdateByLevelFail(
        const Corvane::ServerData::Requests::ActivityRelated::LevelFailUpdateModel* m) override {
        calls.push_back(m ? "UpdateByLevelFail model" : "UpdateByLevelFail");
    }
    // Recorded before it throws, unlike in FakeReporter, so a test can see that the activity was
    // told even when it failed.
    void UpdateByBuyProduct(const Corvane::ServerData::Requests::ProductRelated::DurnelProduct& p) override {
        calls.push_back("UpdateByBuyProduct " + p.ProductId);
        if (failOnBuy) throw std::runtime_error("activity down");
    }
    void UpdateByOpenActivityPopup(ActivityType t) override {
        calls.push_back("UpdateByOpenActivityPopup " + N(t));
    }
    void UpdateByBackToHome() override { calls.push_back("UpdateByBackToHome"); }
    void UpdateByStorySceneFinished(std::int32_t n) override {
        calls.push_back("UpdateByStorySceneFinished " + std::to_string(n));
    }
    void UpdateBySurveyDownloadFinished(std::int32_t id) override {
        calls.push_back("UpdateBySurveyDownloadFinished " + std::to_string(id));
    }
    void UpdateBySurveyQuestionFinished(std::int32_t id, std::int32_t done, std::int32_t total) override {
        calls.push_back("UpdateBySurveyQuestionFinished " + std::to_string(id) + " " + std::to_string(done) +
                        " " + std::to_string(total));
    }
    void UpdateBySurveyError(std::int32_t id) override {
        calls.push_back("UpdateBySurveyError " + std::to_string(id));
    }
    void UpdateByUserSurveyAutoPopGuideShow() override {
        calls.push_back("UpdateByUserSurveyAutoPopGuideShow");
    }
    void ClaimReward(ActivityType t, std::int32_t task, std::int32_t index) override {
        calls.push_back("ClaimReward " + N(t) + " " + std::to_string(task) + " " + std::to_string(index));
    }
    void AddItemNumber(ActivityType t, std::int32_t n) override {
        calls.push_back("AddItemNumber " + N(t) + " " + std::to_string(n));
    }
    // All methods write to this one list, so the order of calls across methods can be compared
    // too.
    std::vector<std::string> calls;
    // Affects UpdateByBuyProduct alone; the other methods go on working.
    bool failOnBuy = false;

private:
    static std::string N(ActivityType t) { return std::to_string(static_cast<std::int32_t>(t)); }
};

// The tables of a small game: 5 lives, 30 minutes per life, boosters with and without cost rows.
inline constexpr const char* kGameTableHead = "Key,Value\n-,-\n-,-\n";
// Rows without a header, so that SetGameValues can put its own lines in front. The life tests
// count on these numbers: 30 minutes is their 1800 s interval, and a refill costs 100 coins.
inline constexpr const char* kGameValues =
    "life_max_count,5\n"
    "life_recover_minute,30\n"
    "life_refill_coin_count,100\n"
    "reward_buy_life_num,3\n"
    "prop_bagspring_coin_count,60\n"
    "prop_bagspring_gradient_coin_count,50|100|200\n";

// The ids are the ones tests pass and expect in reports and counts: 200 is life, 300 unlimited
// life. The two rows of dashes after the header stand before the data in each of these tables.
inline constexpr const char* kAssetTable =
    "AssetId,Type,Name,UnlockLevel,TargetCount,GuideOpportunity,InitialValue,DDAAssetValue\n-,-,-,-,-,-,-,-"
    "\n-,-,-,-,-,-,-,-\n"
    "100,ByCount,coin,0,0,0,0,0\n"
    "200,ByCount,life,0,0,0,0,0\n"
    "300,ByTime,unlimited_life,0,0,0,0,0\n"
    "502,ByCount,undo,0,0,0,0,0\n"
    "507,ByCount,bag_spring,0,0,0,0,0\n"
    "509,ByCount,bag_spring_ad,0,0,0,0,0\n"
    "510,ByCount,bag_spring_iap,0,0,0,0,0\n"
    "511,ByCount,bag_spring_1,0,0,0,0,0\n"
    "514,ByCount,bag_spring_4,0,0,0,0,0\n"
    "530,ByCount,props_carvinal,0,0,0,0,0\n"
    "708,ByTime,unlimited_extra_space,0,0,0,0,0\n"
    "801,ByTime,unlimited_extra_space_booster,0,0,0,0,0\n"
    "901,ByCount,story_box,0,0,0,0,0\n";

// An action name is not unique here: use_undo has two rows, with costs 5 and 2.
inline constexpr const char* kActionCostTable =
    "Action,Des,Cost\n-,-,-\n-,-,-\n"
    "use_life,a life,10\n"
    "use_undo,undo,5\n"
    "use_undo,undo again,2\n"
    "use_bag_spring,revive,30\n";

// An asset list entry is an id and a number joined by an underscore, so 502_3 is three of asset
// 502. The entry of coin_broken has a word where the number belongs.
inline constexpr const char* kCoinTable =
    "CoinProductId,RewardId,BuyPrice,AssetList\n-,-,-,-\n-,-,-,-\n"
    "coin_undo_3,1,150,502_3\n"
    "coin_broken,2,150,502_three\n";

// Semicolons separate the entries: gem_1 gives 500 of asset 100 and 1 of asset 502. Both unlock_1
// and empty_1 have an empty list, but under different IapType values.
inline constexpr const char* kIapTable =
    "ProductId,GroupId,IapType,AssetList,BuyPrice,TagID\n-,-,-,-,-,-\n-,-,-,-,-,-\n"
    "gem_1,g1,1,100_500;502_1,4.5,0\n"
    "unlock_1,g2,2,,1.25,0\n"
    "empty_1,g3,1,,2,0\n";

class ActionsTest : public storetest::StoreTest {
protected:
    // Done in the constructor because a derived SetUp, such as the one that calls StartGame, does
    // not call this class's SetUp and still needs the tables. The store itself is not started
    // here.
    ActionsTest() { InstallTablesAndFakes(); }

    // The fakes are new objects on each call, so earlier records are gone and a pointer copied
    // from the old ones no longer sees any calls. The tables must be installed first, since
    // SetGameValues writes into them.
    void InstallTablesAndFakes() {
        tables = Corvane::Config::CsvTableSource::Install();
        SetGameValues("");
        tables->SetTableText("config_server_asset", kAssetTable);
        tables->SetTableText("config_server_action_cost", kActionCostTable);
        tables->SetTableText("config_server_coin", kCoinTable);
        tables->SetTableText("config_server_iap", kIapTable);
        reporter = std::make_shared<FakeReporter>();
        abLog = std::make_shared<FakeAbTestLog>();
        activities = std::make_shared<FakeActivities>();
        Corvane::ServerData::IReporter::SetInstance(reporter);
        Corvane::ServerData::IAbTestLog::SetInstance(abLog);
        Corvane::ServerData::Requests::ActivityRelated::IActivityUpdates::SetInstance(activities);
    }

    // Game values ("key,value" lines) before the defaults, so that they win over them.
    void SetGameValues(const std::string& lines) {
        // Replaces the whole table, so a second call drops the lines of the first. The header has
        // to lead, and each passed line needs its own line break or it would run into the first
        // default.
        tables->SetTableText("config_server_game", kGameTableHead + lines + kGameValues);
    }

    Infrastructure::Durnel::Config GameConfig() const {
        auto config = MakeConfig();
        // A factory, so each call hands the store an ActionCollection of its own.
        config.ActionCollectionType = [] { return std::make_unique<ActionCollection>(); };
        return config;
    }
    void StartGame() { Start(GameConfig()); }
    // Saved, then started again as a new process would, with the same tables.
    void RestartGame() {
        // Has to come before the reset, or changes not yet saved would be lost with the running
        // store.
        Step();
        QxLib::Basic::Pattern::ResetAllSingletonsForTests();
        engine.RunFrames(1);
        AddRecorder();
        // Sets the default tables again: lines given earlier to SetGameValues do not survive a
        // restart and must be set anew.
        InstallTablesAndFakes();
        StartGame();
    }

    // False means that the action was refused or failed; Failed then finds the store's record of
    // it.
    static bool Run(const std::string& name, const Logic::List& args = {}) {
        return ActionCollection::TryDoAction(name, args);
    }

    // An asset without an entry counts as 0, and asking does not create one.
    static std::int32_t Count(AssetEnum id) {
        const auto& counts = storetest::Root().asset().current_assets();
        auto found = counts.find(ToInt(id));
        return found == counts.end() ? 0 : found->second;
    }
    // Creates or overwrites the entry directly, so no action runs and the reporter hears nothing.
    static void SetCount(AssetEnum id, std::int32_t n) {
        (*storetest::Root().mutable_asset()->mutable_current_assets())[ToInt(id)] = n;
    }
    static std::int32_t Entry(const google::protobuf::Map<std::int32_t, std::int32_t>& map,
                              std::int32_t key) {
        auto found = map.find(key);
        return found == map.end() ? 0 : found->second;
    }
    // Points into the live store. Call it afresh after RestartGame instead of keeping the
    // reference, since the store is loaded again.
    static Corvane::ServerData::Attributes::life& Life() { return *storetest::Root().mutable_life(); }
    // Whole seconds, the unit of the int32 timestamps in the life message; the clock itself counts
    // in milliseconds.
    static std::int32_t Now() {
        return static_cast<std::int32_t>(QxFramework::DateTimeUtils::GetUtcTimestamp() / 1000);
    }
    static void Advance(std::int64_t seconds) {
        QxFramework::DateTimeUtils::AdvanceUtcNowForTests(seconds * 1000);
    }

    // The store's record of a failed action.
    std::vector<std::string> Failed(const std::string& action) const {
        // Must match the store's message word for word, including the Chinese text for "execution
        // failed" and the missing space before it. If that wording changes, this finds nothing.
        return Fatal("Durnel DoAction " + action + "执行失败 msg:");
    }
    // Empties the log lines and the fakes' lists only. The store, the tables and the fail switches
    // stay as they are.
    void ClearRecords() {
        lines.clear();
        reporter->calls.clear();
        abLog->calls.clear();
        activities->calls.clear();
    }

    // Kept so that a test can replace a table's text while the game is running.
    std::shared_ptr<Corvane::Config::CsvTableSource> tables;
    std::shared_ptr<FakeReporter> reporter;
    std::shared_ptr<FakeAbTestLog> abLog;
    std::shared_ptr<FakeActivities> activities;
};

}  // namespace actionstest
