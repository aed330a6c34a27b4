/*
 * Builds the common ground for the activity tests: CSV tables held in memory, a started player
 * state, a settable clock and the activity manager. Table texts are joined from a fixed head and a
 * test's rows, and the constructor installs them before the state starts. A test then fills its
 * tables, sets the time, registers row 2 with a recording system and calls Launch; later it moves
 * the clock and calls Tick to let time take effect. The activity table and the manager's slots are
 * static, so the destructor empties them for the next test.
 */
#pragma once
// A started player state with the game's actions, small activity tables, a clock the tests set
// and the activity manager installed in the activities' slots.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "activities/core/activity_calendar.h"
#include "activities/core/activity_manager.h"
#include "activities/core/default_info.h"
#include "activities/core/persist_helper.h"
#include "core/timer/grand_tick_timer.h"
#include "state/config/csv_table_source.h"
#include "state/rules/game_actions.h"
#include "state/rules/request.h"
#include "state/store/tests/store_support.h"

namespace activitytest {

using namespace Corvane::ServerData::Requests::ActivityRelated;
using namespace Corvane::ServerData::Requests::ActivityRelated::System::Interface;
using Corvane::ServerData::Requests::Request;
using Corvane::ServerData::Requests::ActivityRelated::Data::ActivityBiweeklyLoopManager;
using Corvane::ServerData::Requests::ActivityRelated::Data::ActivityManager;
using Corvane::ServerData::Requests::ActivityRelated::Data::LoopInfo;
using Corvane::ServerData::Requests::ActivityRelated::Enums::ActivityState;
using Corvane::ServerData::Requests::ActivityRelated::Helper::PersistHelper;
using Corvane::ServerData::Requests::ActivityRelated::System::DefaultInfo;
using QxFramework::DateTime;
namespace Pb = Corvane::ServerData::Attributes;

// Three lines in each head: column names, column types and a line of dashes. Each ends with a line
// break so that rows can be appended directly, and a row needs a value or an empty place for each
// column.
inline constexpr const char* kActivityHead =
    "ActivityType,TemplateId,Name,Classic,Des,StartLevel,Switch,CollectTileIds,TileReplaceStrategy,UiType,"
    "ResLocation\nint,int,string,int,string,int,bool,string,int,string,bool\n-,-,-,-,-,-,-,-,-,-,-\n";
inline constexpr const char* kLoopHead =
    "LoopID,Name,Des,ActivityType,Switch,StartDay,StartTime,Duration,RewardGroupId\n"
    "int,string,string,int,bool,int,int,int,string\n-,-,-,-,-,-,-,-,-\n";
inline constexpr const char* kPveHead =
    "Id,ActivityType,Name,TaskIndex,Requirement,AssetListFree,AssetListIAP,RewardGroupId\n"
    "int,int,string,int,int,string,string,string\n-,-,-,-,-,-,-,-\n";
inline constexpr const char* kPvpHead =
    "Id,ActivityType,Name,TaskIndex,Rank,AssetList,CustomParameters\n"
    "int,int,string,int,int,string,string\n-,-,-,-,-,-,-\n";

// A system with a settable unclaimed count that records what reaches it.
class TestSystem : public ISystemUpdate,
                   public Update::ILevelPassUpdate,
                   public Update::IBackToHomeUpdate,
                   public Update::IBuyProductUpdate,
                   public IActivityProduct {
public:
    std::int32_t GetUnclaimedRewardCount() override { return unclaimed; }
    // Callbacks are only stored here. Nothing in this class fires them, so a test that needs an
    // update has to go through the public member.
    void AddUpdateCallback(const ActivityUpdateCallback& callback) override { callbacks.Add(callback); }
    void RemoveUpdateCallback(const ActivityUpdateCallback& callback) override { callbacks.Remove(callback); }
    bool CanReplaceTiles() override { return false; }
    void Init() override { calls.push_back("init"); }
    void ClearAllInfo() override {}
    void ClaimReward(std::int32_t taskId, std::int32_t index) override {
        calls.push_back("claim " + std::to_string(taskId) + " " + std::to_string(index));
        // One claim settles the whole count, whichever task and index it names.
        unclaimed = 0;
    }
    void UpdateByLevelPass(const LevelPassUpdateModel&) override {
        // Noted before the throw, so a failing pass still shows up in the list.
        calls.push_back("pass");
        if (throwOnPass) throw std::runtime_error("pass failed");
    }
    void UpdateByBackToHome() override { calls.push_back("home"); }
    void UpdateByBuyProduct(const Corvane::ServerData::Requests::ProductRelated::DurnelProduct& p) override {
        calls.push_back("buy " + p.ProductId);
    }
    // Matches a single product id exactly; whether that product can be bought is a separate
    // switch.
    bool IsThisActivityProduct(const std::string& productId) override { return productId == claims; }
    bool CanBuyActivityProduct(const std::string&) override { return canBuy; }

    std::int32_t unclaimed = 0;
    bool throwOnPass = false;
    std::string claims;
    bool canBuy = false;
    std::vector<std::string> calls;
    ActivityUpdateCallbacks callbacks;
};

// The store tests start at 2026-03-10 12:00, in cycle 54 (from Monday 2026-02-23).
class ActivityTest : public storetest::StoreTest {
protected:
    ActivityTest() {
        // Comes first because the table setters below write through this pointer, which is null
        // until now.
        tables = Corvane::Config::CsvTableSource::Install();
        // The same three-line head with no rows beneath it.
        tables->SetTableText("config_server_game", "Key,Value\n-,-\n-,-\n");
        SetActivities("");
        SetLoops("");
        tables->SetTableText("config_server_activity_pve_reward", kPveHead);
        tables->SetTableText("config_server_activity_pvp_reward", kPvpHead);
        auto config = MakeConfig();
        // Supplies the game's real action collection, which Run relies on to find an action by
        // name.
        config.ActionCollectionType = [] {
            return std::make_unique<Corvane::ServerData::Actions::ActionCollection>();
        };
        Start(config);
        // Installed after Start, so the manager is set up over a player state that already exists.
        ActivityManager::Install();
    }
    ~ActivityTest() override {
        // A registered row holds the test's system through its lambda, so leaving it in the static
        // table would carry that system into the next test.
        for (int row = 1; row <= Config::ActivityTable::RowCount; ++row)
            Config::ActivityTable::Unregister(row);
        IActivityUpdates::SetInstance(nullptr);
        IActivityQueries::SetInstance(nullptr);
    }

    // Replaces the whole table, so rows from an earlier call are gone. An empty text leaves only
    // the head. The other table setters work the same way.
    void SetActivities(const std::string& rows) {
        tables->SetTableText("config_server_activity", kActivityHead + rows);
    }
    void SetLoops(const std::string& rows) {
        tables->SetTableText("config_server_activity_loop", kLoopHead + rows);
    }
    void SetPve(const std::string& rows) {
        tables->SetTableText("config_server_activity_pve_reward", kPveHead + rows);
    }

    // Local time equals UTC in these tests.
    static void SetNow(const DateTime& time) {
        QxFramework::DateTimeUtils::SetUtcNowForTests(QxFramework::DateTimeUtils::DateTimeToUnixMs(time));
    }
    // Runs one timer tick at the current test time without moving the clock, so call SetNow first
    // to cross the end of a loop.
    static void Tick() { GrandTickTimer::Instance().TimerTick(); }
    static bool Run(const std::string& name, const Logic::List& args = {}) {
        return Corvane::ServerData::Actions::ActionCollection::TryDoAction(name, args);
    }
    // Writes the stored field directly and sends no level pass, so an activity doesn't hear of it
    // by this call; tests launch again when the level should open something.
    static void SetLevel(std::int32_t level) { storetest::Root().mutable_level()->set_current_level(level); }

    // Row 2 as a DefaultInfo over `system`, with a default record.
    static void UseRowTwo(const std::shared_ptr<TestSystem>& system) {
        Config::Activity row;
        row.Type = ActivityType::GoldenCup;
        row.Info = [] { return std::make_shared<DefaultInfo>(ActivityType::GoldenCup); };
        row.Record = [] {
            return std::optional(PersistHelper::NewRecord(Pb::activity_record::kDefaultActivity,
                                                          Pb::default_activity_record::kGoldenCup));
        };
        row.System = [system] { return system; };
        Config::ActivityTable::Register(2, row);
    }
    static void Launch() { Request::LaunchActivitySystems(nullptr, {}); }
    static ActivityState StateOf(ActivityType type) {
        // A type without an info also reads NotEnable. Where that difference matters, a test has
        // to ask for the info itself.
        auto info = Request::GetInfo<IInfo>(type);
        return info ? info->GetState() : ActivityState::NotEnable;
    }

    std::shared_ptr<Corvane::Config::CsvTableSource> tables;
};

}  // namespace activitytest
