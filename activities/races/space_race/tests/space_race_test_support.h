/*
 * Sets up a Space Race without the game around it. The fixture's constructor fixes the clock,
 * registers the host and fills the raw tables with three grades and their bots. A test then edits
 * those fields, the host or the record, and calls Open(), which packs the tables into the
 * activity's arguments, initializes the config from them and starts a new race over the record.
 * Edits to the tables made after Open() wait for the next one. Much of the state is process-wide,
 * so the destructor drops the race first and then resets those services one by one.
 */
#pragma once
// A host for the space race tests: bot names, the current user, level and level cost, a fixed
// clock, the activity's open arguments with one loop around "now", and the acts the race sends.
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "activities/races/space_race/space_race_system.h"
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

namespace spacetest {

using namespace ActivityCore;
using namespace ActivitySpaceRace;
using Corvane::Activities::ActivityState;
using QxFramework::DateTime;

// One object fills all three roles, so the fixture passes the same pointer three times to
// TileProvider::Initialize.
struct Host final : ITileProvider, ITileDurnel, IActivityPvpBotDDA {
    const std::vector<std::string>& GetCmsNames() override { return names; }
    // This is an empty std::function, and calling it would throw std::bad_function_call. The
    // getter below returns a callable that yields an empty list instead.
    std::function<void(const std::string&)> RequestBotFakeUsersFunc() override { return {}; }
    std::function<FakeUserList(const std::string&)> GetBotFakeUsersFunc() override {
        return [](const std::string&) { return FakeUserList{}; };
    }
    std::shared_ptr<const IFakeUserInfo> GetCurrentUserInfo() override { return nullptr; }
    std::int32_t GetCurrentLevel() override { return level; }
    std::int32_t GetLevelCost() override { return 0; }
    std::map<std::int32_t, std::int32_t> GetLevelCostDict() override { return {}; }
    void SaveBytes(const std::string& key, const std::string& value) override { bytes[key] = value; }
    // operator[] gives an empty string for a key that was not saved, and also adds that key to the
    // map.
    std::string LoadBytes(const std::string& key) override { return bytes[key]; }
    std::tuple<std::int32_t, float, float> GetDynamicParam(std::int32_t) override { return {0, 1.0f, 1.0f}; }

    std::vector<std::string> names{"Ada", "Bo",  "Cy",  "Di", "Ed",  "Fay",
                                   "Gus", "Hal", "Ivy", "Jo", "Kai", "Lu"};
    std::int32_t level = 30;
    std::map<std::string, std::string> bytes;
};

// Noon, so the fixture's 48-hour loop, which began at midnight, has 12 hours behind it and 36
// ahead.
inline DateTime Start() {
    return DateTime(2026, 3, 10, 12, 0, 0);
}
// The clock is shared by the whole process and takes Unix milliseconds, so finer parts of the time
// are lost.
inline void SetNow(const DateTime& time) {
    QxFramework::DateTimeUtils::SetUtcNowForTests(QxFramework::DateTimeUtils::DateTimeToUnixMs(time));
}

// The four speed fields get the same number, so a bot's pace does not depend on which of them the
// race picks.
inline Raw::ActivityBotRawMeta BotRow(std::int32_t id, std::string custom, std::int32_t initial = 0,
                                      float speed = 0) {
    Raw::ActivityBotRawMeta row;
    row.botUserId = id;
    row.activityId = SpaceRaceConst::ActivityId;
    row.initialValue = initial;
    row.targetCost = 1000;
    row.normalV = speed;
    row.quickV = speed;
    row.verySlowV = speed;
    row.slowV = speed;
    row.customParameters = std::move(custom);
    return row;
}

// The grade is stored as taskIndex, and the cups a grade asks for travel as text in
// customParameters.
inline Raw::PvpRewardRawMeta RewardRow(std::int32_t id, std::int32_t grade, std::int32_t rank,
                                       std::string assets, std::string requirement) {
    Raw::PvpRewardRawMeta row;
    row.id = id;
    row.activityId = SpaceRaceConst::ActivityId;
    row.taskIndex = grade;
    row.rank = rank;
    row.assetList = std::move(assets);
    row.customParameters = std::move(requirement);
    return row;
}

// Join row, then three ranks for each grade with requirement grade + 2.
inline std::vector<Raw::PvpRewardRawMeta> GradeRows(std::int32_t grades) {
    std::vector<Raw::PvpRewardRawMeta> rows{RewardRow(1, 0, 0, "", "")};
    // The id is 10 * grade + rank and also ends the asset text: grade 2, rank 1 gives id 21,
    // assets "100_21" and requirement "4".
    for (std::int32_t g = 1; g <= grades; ++g)
        for (std::int32_t r = 1; r <= 3; ++r)
            rows.push_back(
                RewardRow(10 * g + r, g, r, "100_" + std::to_string(10 * g + r), std::to_string(g + 2)));
    return rows;
}

// Every act the race sends, as text.
struct Acts {
    // The handlers capture this, so the object has to stay where it was built; a copy's handlers
    // would still write to the first one.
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
                lines.push_back("reward grade " + std::to_string(act.TaskIndex));
                return {};
            }));
    }
    // Runs the functions that On() returned, so that the bus does not keep handlers pointing into
    // a dead object.
    ~Acts() {
        for (auto& off : offs) off();
    }
    // Each call hands over just the lines since the one before. The clear() is needed because a
    // moved-from vector has no guaranteed content.
    std::vector<std::string> Take() {
        auto taken = std::move(lines);
        lines.clear();
        return taken;
    }
    std::vector<std::string> lines;
    std::vector<std::function<void()>> offs;
};

class SpaceRaceTest : public ::testing::Test {
protected:
    // The members, among them the temporary directory and the engine, are already built here. The
    // data path is set before the rest so that files land in that directory.
    SpaceRaceTest() {
        engine::AppPaths::SetDataPath(dir.Path());
        QxFramework::FileUtils::ResetForTests();
        SetNow(Start());
        QxFramework::DateTimeUtils::SetLocalOffsetForTests(std::chrono::seconds(0));
        // The recorder is given the address of logged, which therefore has to outlive it; Fatal()
        // searches what it collects.
        Basic::Log::LogManager::Instance().AddLogger(
            std::make_unique<corvane::testing::LogRecorder>(&logged));
        TileProvider::Initialize(host, host, host);
        SubTypes::AddSubType(SpaceRaceRecord::SubTypeName, SpaceRaceRecord::BaseTypeName);
        basic.activityId = SpaceRaceConst::ActivityId;
        basic.activityName = "Space Race";
        basic.classic = 1;
        basic.startLevel = 20;
        basic.activitySwitch = true;
        basic.UiType = "space_race";
        // One loop from the start of today for two days.
        const auto cycle = Core::Loop::MainCycleManager::CycleAt(Start());
        Raw::ActivityLoopRawMeta loop;
        loop.loopId = 7;
        loop.activityType = SpaceRaceConst::ActivityId;
        loop.loopSwitch = true;
        // Days count from 1 within the main cycle. The tick difference of the two dates is divided
        // by the ticks of a day: a cycle that began two days ago gives 2 + 1 = 3.
        loop.startDay = static_cast<std::int32_t>((Start().Date() - cycle.StartTime.Date()).count() /
                                                  (DateTime::TicksPerSecond * 86400)) +
                        1;
        loop.startTime = 0;
        loop.duration = 48;
        loops = {loop};
        rewards = GradeRows(3);
        // Four bots a grade with ids 10 to 13, 20 to 23 and 30 to 33. Together with the current
        // user that makes five players in a race.
        for (std::int32_t g = 1; g <= 3; ++g)
            for (std::int32_t k = 0; k < 4; ++k)
                bots.push_back(BotRow(g * 10 + k, "0|grade" + std::to_string(g)));
    }
    // The race goes first, while the provider, the clock and the other services it was built on
    // still stand. The members follow after this body, in reverse order of declaration.
    ~SpaceRaceTest() override {
        race.reset();
        TileProvider::Reset();
        Zur::IZurActService::ResetForTests();
        RuvelCoroutine::ResetForTests();
        SubTypes::ResetForTests();
        QxLib::Basic::Pattern::ResetAllSingletonsForTests();
        QxFramework::DateTimeUtils::ResetClockForTests();
        engine::AppPaths::SetDataPath({});
        QxFramework::FileUtils::ResetForTests();
    }
    // Copies the tables as they are now, so the config does not see later edits to the fixture's
    // fields.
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
        return Logic::Object::Make<Logic::Dictionary>(std::move(entries));
    }
    // Can be called again: the old race is dropped before its config is initialized anew, the
    // config component is reused, and the record keeps its progress.
    void Open() {
        race.reset();
        if (!config) config = engine::GameObject::Create("race")->AddComponent<SpaceRaceConfig>();
        config->Initialize(Arguments());
        race = std::make_shared<SpaceRaceSystem>();
        race->Initialize(*config, *record);
    }
    // Reads the stored bytes into a new record and opens a new race over it.
    void Restart() {
        // The bytes have to be taken before the record is replaced, and the race dropped before
        // the record it was initialized with is destroyed.
        const std::string bytes = record->GetBytes();
        race.reset();
        record = std::make_unique<SpaceRaceRecord>();
        record->ParseFrom(bytes);
        Open();
    }
    void Win(int levels = 1) {
        for (int i = 0; i < levels; ++i) race->UpdateByLevelPass();
    }
    // Needs a race from Open(), as do Win() and BotIds().
    DateTime LoopEnd() const { return race->GetInfo().GetLoopInfo()->EndTime; }
    std::vector<std::int32_t> BotIds() {
        std::vector<std::int32_t> ids;
        for (const auto& player : race->GetAllPlayers())
            if (!player->IsCurrentUser()) ids.push_back(player->GetPlayerNumber());
        return ids;
    }
    // Counts fatal lines by substring, so a part of the message is enough.
    int Fatal(const std::string& containing) const {
        int n = 0;
        for (const auto& line : logged)
            if (line.fatal && line.msg.find(containing) != std::string::npos) ++n;
        return n;
    }

    // Declared first so that it is destroyed last, after the engine and the other members.
    corvane::testing::TempDir dir{"space-race"};
    corvane::testing::LogCapture log;
    engine::Engine engine;
    std::shared_ptr<Host> host = std::make_shared<Host>();
    std::vector<corvane::testing::LoggedLine> logged;
    Raw::ActivityBasicRawMeta basic;
    std::vector<Raw::ActivityLoopRawMeta> loops;
    std::vector<Raw::PvpRewardRawMeta> rewards;
    std::vector<Raw::ActivityBotRawMeta> bots;
    std::string botModel = "0";
    // Not owned here: it points at a component on the game object that the first Open() creates.
    SpaceRaceConfig* config = nullptr;
    std::unique_ptr<SpaceRaceRecord> record = std::make_unique<SpaceRaceRecord>();
    std::shared_ptr<SpaceRaceSystem> race;
};

}  // namespace spacetest
