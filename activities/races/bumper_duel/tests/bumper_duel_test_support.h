/*
 * Builds the surroundings in which a duel can run without the game. The fixture's constructor sets
 * up the services and fills plain fields with default rows; a test may change those fields, and
 * Open packs them into the config's arguments and starts a duel on the current record. Fields
 * changed later have no effect until the next Open or Restart. The destructor drops the duel first
 * and then resets the global services, so that no state passes to the next test.
 */
#pragma once
// A host for the duel tests: bot names, the current user, level and level cost, a fixed clock,
// the activity's open arguments with one loop from today's midnight, and the acts the duel sends.
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "activities/races/bumper_duel/bumper_duel_system.h"
#include "core/log/log_manager.h"
#include "core/logic/object.h"
#include "core/pattern/singleton_registry.h"
#include "core/platform/date_time_utils.h"
#include "core/platform/file_utils.h"
#include "core/routines/ruvel_coroutine.h"
#include "engine/app_paths.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "modules/act/i_zur_act_service.h"
#include "testing/log/log_recorder.h"
#include "testing/log_capture.h"
#include "testing/temp_dir.h"

namespace dueltest {

using namespace ActivityCore;
using namespace ActivityBumperDuel;
using Corvane::Activities::ActivityState;
using QxFramework::DateTime;

// One object fills three provider roles, which is why the fixture passes it three times. The
// answers are neutral: no fake users, no user info and no level cost. The request function is
// empty and must not be called without a check.
struct Host final : ITileProvider, ITileDurnel, IActivityPvpBotDDA {
    const std::vector<std::string>& GetCmsNames() override { return names; }
    std::function<void(const std::string&)> RequestBotFakeUsersFunc() override { return {}; }
    std::function<FakeUserList(const std::string&)> GetBotFakeUsersFunc() override {
        return [](const std::string&) { return FakeUserList{}; };
    }
    std::shared_ptr<const IFakeUserInfo> GetCurrentUserInfo() override { return nullptr; }
    std::int32_t GetCurrentLevel() override { return level; }
    std::int32_t GetLevelCost() override { return 0; }
    std::map<std::int32_t, std::int32_t> GetLevelCostDict() override { return {}; }
    void SaveBytes(const std::string& key, const std::string& value) override { bytes[key] = value; }
    // Looking up an unknown key gives an empty string and also leaves an empty entry behind.
    std::string LoadBytes(const std::string& key) override { return bytes[key]; }
    std::tuple<std::int32_t, float, float> GetDynamicParam(std::int32_t) override { return {0, 1.0f, 1.0f}; }

    std::vector<std::string> names{"Ada", "Bo",  "Cy",  "Di", "Ed",  "Fay",
                                   "Gus", "Hal", "Ivy", "Jo", "Kai", "Lu"};
    // Equal to the start level in the fixture's basic row, so the player just meets it.
    std::int32_t level = 40;
    std::map<std::string, std::string> bytes;
};

// Fifteen minutes before the default loop ends, so that a 30 minute window from a join reaches
// past that end.
inline DateTime Start() {
    return DateTime(2026, 3, 10, 9, 45, 0);
}
// Moves the clock and nothing else; timers run when the test calls TimerTick.
inline void SetNow(const DateTime& time) {
    QxFramework::DateTimeUtils::SetUtcNowForTests(QxFramework::DateTimeUtils::DateTimeToUnixMs(time));
}

// The four speeds are the same, so the bot moves alike whichever one is picked. With the defaults
// it starts at 0 and stays there, which lets a single win put the player ahead.
inline Raw::ActivityBotRawMeta BotRow(std::int32_t id, std::string custom, std::int32_t initial = 0,
                                      float speed = 0) {
    Raw::ActivityBotRawMeta row;
    row.botUserId = id;
    row.activityId = BumperDuelConst::ActivityId;
    row.initialValue = initial;
    row.targetCost = 1000;
    row.normalV = speed;
    row.quickV = speed;
    row.verySlowV = speed;
    row.slowV = speed;
    row.customParameters = std::move(custom);
    return row;
}

// Task 0 holds the join reward and task 1 the rewards by rank. Without a row for task 0 a join is
// refused.
inline Raw::PvpRewardRawMeta RewardRow(std::int32_t id, std::int32_t task, std::int32_t rank,
                                       std::string assets) {
    Raw::PvpRewardRawMeta row;
    row.id = id;
    row.activityId = BumperDuelConst::ActivityId;
    row.taskIndex = task;
    row.rank = rank;
    row.assetList = std::move(assets);
    return row;
}

// Every act the duel sends, as text.
struct Acts {
    // The handlers keep a pointer to this object, so it must stay where it was made. Create it
    // before the step whose acts are wanted; earlier ones are not seen.
    Acts() {
        auto* bus = Zur::IZurActService::GetInstance();
        offs.push_back(bus->On<Zur::ZurActActivityStateChanged>(
            [this](auto, const std::string&, const Zur::ZurActActivityStateChanged& act) -> engine::Routine {
                lines.push_back("state " + act.activityState);
                return {};
            }));
        offs.push_back(bus->On<Zur::ZurActActivityTaskEnd>(
            [this](auto, const std::string&, const Zur::ZurActActivityTaskEnd& act) -> engine::Routine {
                lines.push_back("end " + std::to_string(act.EndReason) + " rank " + std::to_string(act.Rank));
                return {};
            }));
        offs.push_back(bus->On<Zur::ZurActActivityTaskGetReward>(
            [this](auto, const std::string&, const Zur::ZurActActivityTaskGetReward& act) -> engine::Routine {
                lines.push_back("reward task " + std::to_string(act.TaskIndex) + " rank " +
                                std::to_string(act.Rank));
                return {};
            }));
    }
    // Unsubscribes before the lines go away, since a later act would otherwise write into a dead
    // object.
    ~Acts() {
        for (auto& off : offs) off();
    }
    std::vector<std::string> Take() {
        // A moved-from vector has no promised content, so it is cleared to make the next Take
        // start from nothing.
        auto taken = std::move(lines);
        lines.clear();
        return taken;
    }
    std::vector<std::string> lines;
    std::vector<std::function<void()>> offs;
};

class BumperDuelTest : public ::testing::Test {
protected:
    BumperDuelTest() {
        engine::AppPaths::SetDataPath(dir.Path());
        QxFramework::FileUtils::ResetForTests();
        SetNow(Start());
        // With no offset, local midnight and UTC midnight are the same, and the loop's hours match
        // the clock set by SetNow.
        QxFramework::DateTimeUtils::SetLocalOffsetForTests(std::chrono::seconds(0));
        // The recorder writes through a pointer into the fixture, where Fatal counts the lines.
        Basic::Log::LogManager::Instance().AddLogger(
            std::make_unique<corvane::testing::LogRecorder>(&logged));
        TileProvider::Initialize(host, host, host);
        SubTypes::AddSubType(BumperDuelRecord::SubTypeName, BumperDuelRecord::BaseTypeName);
        basic.activityId = BumperDuelConst::ActivityId;
        basic.activityName = "Bumper Duel";
        basic.classic = 1;
        basic.startLevel = 40;
        basic.activitySwitch = true;
        basic.UiType = "default";
        // One loop from today's midnight for ten hours: it ends at 10:00.
        const auto cycle = Core::Loop::MainCycleManager::CycleAt(Start());
        Raw::ActivityLoopRawMeta loop;
        loop.loopId = 7;
        loop.activityType = BumperDuelConst::ActivityId;
        loop.loopSwitch = true;
        // The day number within the cycle counts from 1. The difference of the two dates is in
        // ticks and is divided by the ticks of a day: a cycle that began today gives 0 + 1 = 1,
        // one that began yesterday 2.
        loop.startDay = static_cast<std::int32_t>((Start().Date() - cycle.StartTime.Date()).count() /
                                                  (DateTime::TicksPerSecond * 86400)) +
                        1;
        loop.startTime = 0;
        loop.duration = 10;
        loops = {loop};
        rewards = {RewardRow(1, 0, 0, "100_10"), RewardRow(2, 1, 1, "100_150"), RewardRow(3, 1, 2, "100_30")};
        bots = {BotRow(10, "duel")};
    }
    ~BumperDuelTest() override {
        // The duel goes while the services it was opened with are still there; the resets below
        // take them away.
        duel.reset();
        TileProvider::Reset();
        Zur::IZurActService::ResetForTests();
        RuvelCoroutine::ResetForTests();
        SubTypes::ResetForTests();
        QxLib::Basic::Pattern::ResetAllSingletonsForTests();
        QxFramework::DateTimeUtils::ResetClockForTests();
        engine::AppPaths::SetDataPath({});
        QxFramework::FileUtils::ResetForTests();
    }
    Logic::Object Arguments() const {
        Logic::Dictionary entries;
        entries.Set("basicRawMeta", Logic::Object::Make<Raw::ActivityBasicRawMeta>(basic));
        entries.Set("loopRawMetas", Logic::Object::Make<std::vector<Raw::ActivityLoopRawMeta>>(loops));
        entries.Set("pvpRewardRawMetas", Logic::Object::Make<std::vector<Raw::PvpRewardRawMeta>>(rewards));
        entries.Set("botRawMetas", Logic::Object::Make<std::vector<Raw::ActivityBotRawMeta>>(bots));
        entries.Set("botCalculateDuration", std::int32_t{1});
        entries.Set("botRefreshDuration", std::int32_t{1});
        entries.Set("botFirstNDifficulty", std::int32_t{1});
        entries.Set("botDifficultyRandom", std::int32_t{1});
        entries.Set("botModel", botModel);
        // An absent rule is passed as an empty object, which is a different input from a rule with
        // an empty list; tests use both.
        entries.Set("bumperDuelPintsRule",
                    rule ? Logic::Object::Make<std::vector<std::int32_t>>(*rule) : Logic::Object());
        entries.Set("bumperDuelDuration", duration);
        entries.Set("bumperDuelEntryReward", entryReward);
        return Logic::Object::Make<Logic::Dictionary>(std::move(entries));
    }
    // The old duel is dropped before the config is filled again, as the component is created once
    // and then reused. The record is not replaced, so a new duel carries on from what it holds.
    // The duel writes to that same record, which therefore has to outlive it.
    void Open() {
        duel.reset();
        if (!config) config = engine::GameObject::Create("duel")->AddComponent<BumperDuelConfig>();
        config->Initialize(Arguments());
        duel = std::make_shared<BumperDuelSystem>();
        duel->Initialize(*config, *record);
    }
    // Reads the stored bytes into a new record and opens a new duel over it.
    void Restart() {
        // The bytes are taken before the record is replaced. What the duel held in memory alone is
        // lost, such as the current attempt, and changed fixture fields are read again by Open.
        const std::string bytes = record->GetBytes();
        duel.reset();
        record = std::make_unique<BumperDuelRecord>();
        record->ParseFrom(bytes);
        Open();
    }
    // A level started and won, or started and lost.
    void Win() {
        duel->UpdateByLevelBegin();
        duel->UpdateByLevelPass();
    }
    void Lose() {
        duel->UpdateByLevelBegin();
        duel->UpdateByLevelFail();
    }
    DateTime At(int hour, int minute) const { return DateTime(2026, 3, 10, hour, minute, 0); }
    // Reads 10:00 before a join and the personal end after it. It needs a duel with a current
    // loop.
    DateTime LoopEnd() const { return duel->GetInfo().GetLoopInfo()->EndTime; }
    std::vector<std::int32_t> BotIds() {
        std::vector<std::int32_t> ids;
        for (const auto& player : duel->GetAllPlayers())
            if (!player->IsCurrentUser()) ids.push_back(player->GetPlayerNumber());
        return ids;
    }
    // Counts over the whole log of the test unless the test clears it in between.
    int Fatal(const std::string& containing) const {
        int n = 0;
        for (const auto& line : logged)
            if (line.fatal && line.msg.find(containing) != std::string::npos) ++n;
        return n;
    }

    // Declared first and so destroyed last: the directory outlives the engine and the log capture.
    corvane::testing::TempDir dir{"bumper-duel"};
    corvane::testing::LogCapture log;
    engine::Engine engine;
    std::shared_ptr<Host> host = std::make_shared<Host>();
    std::vector<corvane::testing::LoggedLine> logged;
    Raw::ActivityBasicRawMeta basic;
    std::vector<Raw::ActivityLoopRawMeta> loops;
    std::vector<Raw::PvpRewardRawMeta> rewards;
    std::vector<Raw::ActivityBotRawMeta> bots;
    std::string botModel = "0";
    BumperDuelConfig* config = nullptr;
    std::unique_ptr<BumperDuelRecord> record = std::make_unique<BumperDuelRecord>();
    std::shared_ptr<BumperDuelSystem> duel;
    std::optional<std::vector<std::int32_t>> rule = std::vector<std::int32_t>{30, 20, 10};
    std::int32_t duration = 30;
    bool entryReward = false;
};

}  // namespace dueltest
