/*
 * Sets up a process in which a race can run and puts it back afterwards. PvpTest fixes the clock,
 * points the data folder at a temporary one and hands a single Host to the activity facade; its
 * destructor undoes this, so tests do not see each other's singletons. TestRace ties the info, the
 * config and the record together, and its tasks report into Reports. The fakes keep their state in
 * public fields that tests set before a call or read after it.
 */
#pragma once
// A host for the race tests: bot names, display users, the current user, level and level cost,
// a counting tuning hook, an info whose state and loop the test sets, and a small race on the
// race base.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "activities/pvp/pvp_system.h"
#include "core/log/log_manager.h"
#include "core/pattern/singleton_registry.h"
#include "core/platform/date_time_utils.h"
#include "core/platform/file_utils.h"
#include "core/routines/ruvel_coroutine.h"
#include "core/ruvel_storage/storage.h"
#include "engine/app_paths.h"
#include "engine/engine.h"
#include "modules/act/i_zur_act_service.h"
#include "testing/log/log_recorder.h"
#include "testing/log_capture.h"
#include "testing/temp_dir.h"

namespace pvptest {

using namespace ActivityCore;
using namespace ActivityCore::PVP;
using Bot::ActivityBotRecord;
using Corvane::Activities::ActivityState;
using QxFramework::DateTime;
using LoopInfo = Corvane::ServerData::Requests::ActivityRelated::Data::LoopInfo;

// The interface returns references, so each value needs a string that lives in the object. One
// empty string serves the clan's id, name and icon alike.
struct User final : IFakeUserInfo {
    User(std::string id, std::string name) : id(std::move(id)), name(std::move(name)) {}
    const std::string& UserID() const override { return id; }
    const std::string& UserName() const override { return name; }
    const std::string& ClanID() const override { return clan; }
    const std::string& ClanName() const override { return clan; }
    bool IsSeasonVip() const override { return false; }
    const std::string& ClanIcon() const override { return clan; }
    std::string id, name, clan;
};

// One object stands behind three interfaces, so a test sets names, level and tuning in one place.
struct Host final : ITileProvider, ITileDurnel, IActivityPvpBotDDA {
    const std::vector<std::string>& GetCmsNames() override { return names; }
    std::function<void(const std::string&)> RequestBotFakeUsersFunc() override {
        // The returned functions hold a plain pointer to this host and must not outlive it. This
        // one just notes the key; the list comes from users whatever the key is.
        return [this](const std::string& key) { requested.push_back(key); };
    }
    std::function<FakeUserList(const std::string&)> GetBotFakeUsersFunc() override {
        return [this](const std::string&) { return users; };
    }
    std::shared_ptr<const IFakeUserInfo> GetCurrentUserInfo() override { return self; }
    std::int32_t GetCurrentLevel() override { return level; }
    std::int32_t GetLevelCost() override { return levelCost; }
    std::map<std::int32_t, std::int32_t> GetLevelCostDict() override { return {}; }
    void SaveBytes(const std::string& key, const std::string& value) override { bytes[key] = value; }
    // An unknown key reads as an empty string, and operator[] also adds it to the map.
    std::string LoadBytes(const std::string& key) override { return bytes[key]; }
    std::tuple<std::int32_t, float, float> GetDynamicParam(std::int32_t) override {
        ++tuningReads;
        return tuning;
    }

    std::vector<std::string> names{"Ada", "Bo", "Cy", "Di", "Ed", "Fay", "Gus", "Hal"};
    FakeUserList users;
    std::shared_ptr<const IFakeUserInfo> self;
    std::vector<std::string> requested;
    std::int32_t level = 1;
    std::int32_t levelCost = 0;
    std::map<std::string, std::string> bytes;
    // Two factors of 1 change nothing, however often they are applied, so by default the speeds
    // are those of the bot rows.
    std::tuple<std::int32_t, float, float> tuning{0, 1.0f, 1.0f};
    int tuningReads = 0;
};

// The state and the loop are plain fields read anew on each call. Changing them takes effect at
// the next read but tells nobody; that takes a call to Tell.
struct Info final : Core::Interface::IInfo {
    ActivityState GetState() const override { return state; }
    std::int32_t ActivityId() const override { return id; }
    const std::string& Name() const override { return name; }
    std::int32_t Classic() const override { return 1; }
    bool IsSwitchOnByServer() const override { return true; }
    std::optional<LoopInfo> GetLoopInfo() const override { return loop; }
    std::int32_t GetRepeatJoinCount() const override { return 1; }
    void AddUpdateCallback(const UpdateCallback& callback) override { callbacks.push_back(callback); }
    void RemoveUpdateCallback(const UpdateCallback& callback) override {
        // Removes each callback equal to the given one, so one added twice is gone after a single
        // call.
        callbacks.erase(std::remove(callbacks.begin(), callbacks.end(), callback), callbacks.end());
    }
    void Tell() {
        // Goes over a copy, since a callback may add or remove callbacks and that would invalidate
        // the iteration over the list itself.
        auto snapshot = callbacks;
        for (auto& c : snapshot) c(Enum::ActivityUpdateSource::StateChange);
    }

    ActivityState state = ActivityState::Active;
    std::int32_t id = 11;
    std::string name = "test_race";
    std::optional<LoopInfo> loop;
    std::vector<UpdateCallback> callbacks;
};

// The defaults equal the speed row of the bot model tests. The last four arguments are all floats,
// in the order normal, quick, very slow, slow, so a swapped pair still compiles.
inline Raw::ActivityBotRawMeta BotRow(std::int32_t id, std::int32_t initial = 0, std::int32_t target = 100,
                                      float normal = 2, float quick = 3, float verySlow = 0.5f,
                                      float slow = 1) {
    Raw::ActivityBotRawMeta row;
    row.botUserId = id;
    // The same id as in Info and in the config of the race tests.
    row.activityId = 11;
    row.initialValue = initial;
    row.targetCost = target;
    row.normalV = normal;
    row.quickV = quick;
    row.verySlowV = verySlow;
    row.slowV = slow;
    return row;
}

// The tests use task index 0 with rank 0 for the join row and index 1 for the rows of the rank
// task.
inline Raw::PvpRewardRawMeta RewardRow(std::int32_t taskIndex, std::int32_t rank, std::string assets) {
    Raw::PvpRewardRawMeta row;
    row.activityId = 11;
    row.taskIndex = taskIndex;
    row.rank = rank;
    row.assetList = std::move(assets);
    return row;
}

// Every call the tasks report, as text.
struct Reports final : ITaskReporter {
    void ReportActivityCompleteTask(std::int32_t taskIndex) override {
        lines.push_back("complete " + std::to_string(taskIndex));
    }
    void ReportActivityGetReward(std::int32_t taskIndex, std::int32_t rewardType) override {
        lines.push_back("reward " + std::to_string(taskIndex) + " " + std::to_string(rewardType));
    }
    // Kept in the order of the calls, so a test checks order and repeats with one comparison.
    std::vector<std::string> lines;
};

// A race that adds one cup per won level while it is active.
class TestRace final : public PvpSystem<PvpRecord> {
public:
    // Keeps a reference to the info, which therefore has to outlive the race.
    explicit TestRace(Info& info, std::shared_ptr<Reports> reports)
        : _info(info), _reports(std::move(reports)) {}
    std::unique_ptr<PvpJoinTask> CreateJoinTask(const Raw::PvpRewardRawMeta& row) override {
        return std::make_unique<PvpJoinTask>(row, ActivityId(), _reports, *Record);
    }
    std::unique_ptr<PvpRankTask> CreateRankTask(const std::vector<Raw::PvpRewardRawMeta>& rows) override {
        return std::make_unique<PvpRankTask>(rows, ActivityId(), _reports, *Record);
    }
    Core::Interface::IInfo& GetInfo() override { return _info; }
    // The steps build on each other: the task factories dereference Record and the difficulty
    // dereferences Config, so both are set first. The user is added before the bots, which puts
    // the user at index 0 of the players, and ranking comes last, when everyone is in.
    void InitializeByIRecord(Core::Interface::IConfig& config, PvpRecord& record) override {
        BaseConfig = &config;
        // The config has to implement IPvpConfig as well; the cast gives null for any other, and
        // Config is dereferenced two lines on.
        Config = dynamic_cast<const IPvpConfig*>(&config);
        Record = &record;
        // The join count is asked for through the lambda when it is needed, not copied here.
        Difficulty = std::make_unique<ActivityBotDifficulty>([this] { return RepeatJoinCount(); }, *Config);
        TryInitTasks();
        UpdateTasks();
        BotController = CreateBotController();
        InitCurrentUser();
        AddBotsAndUpdateRank();
    }
    void UpdateByLevelPass() override {
        PvpSystem::UpdateByLevelPass();
        // Outside the active state a won level brings no cup, and the bots, ranks and callbacks
        // are left alone too.
        if (ActivityState_() != ActivityState::Active) return;
        // The user's cup comes first, so the bots are measured against the new count. Ranks follow
        // once both have moved, and the callbacks run last and see the finished standing.
        Record->ChangeItemCount(1);
        UpdateCupBot(false);
        UpdateRank();
        OnSystemUpdated(Enum::ActivityUpdateSource::LevelPass);
    }
    // Completes the rank task directly, without waiting for the loop to end.
    void Finish() { RankTask->SetTaskState(TaskState::Completed); }

private:
    Info& _info;
    std::shared_ptr<Reports> _reports;
};

// The tests' fixed "now".
inline DateTime StartTime() {
    return DateTime(2026, 3, 10, 12, 0, 0);
}

// One data folder for the whole test binary: the module data's store is made once per process.
inline const std::filesystem::path& TestDataDir() {
    static corvane::testing::TempDir dir{"activities-pvp"};
    return dir.Path();
}

// An engine, the host bound to the activity facade, a fixed clock and recorded fatal lines.
class PvpTest : public ::testing::Test {
protected:
    // The members are already built when this body runs, so the recorder can be given the address
    // of lines. FileUtils is reset after each change of the data path, here and in the destructor.
    PvpTest() {
        engine::AppPaths::SetDataPath(TestDataDir());
        QxFramework::FileUtils::ResetForTests();
        QxFramework::DateTimeUtils::SetUtcNowForTests(QxFramework::DateTimeUtils::DateTimeToUnixMs(Start()));
        // An offset of zero makes local time equal UTC, so results do not depend on the machine's
        // time zone.
        QxFramework::DateTimeUtils::SetLocalOffsetForTests(std::chrono::seconds(0));
        Basic::Log::LogManager::Instance().AddLogger(std::make_unique<corvane::testing::LogRecorder>(&lines));
        TileProvider::Initialize(host, host, host);
    }
    // The members of a derived fixture, such as its race, are destroyed before this body runs, so
    // the race is gone when the facade and the services are reset.
    ~PvpTest() override {
        TileProvider::Reset();
        Zur::IZurActService::ResetForTests();
        RuvelCoroutine::ResetForTests();
        QxLib::Basic::Pattern::ResetAllSingletonsForTests();
        QxFramework::DateTimeUtils::ResetClockForTests();
        engine::AppPaths::SetDataPath({});
        QxFramework::FileUtils::ResetForTests();
    }
    static DateTime Start() { return StartTime(); }
    // Moves game time only. Waits in the tests use steady_clock, which runs on regardless.
    static void SetNow(const DateTime& time) {
        QxFramework::DateTimeUtils::SetUtcNowForTests(QxFramework::DateTimeUtils::DateTimeToUnixMs(time));
    }
    // The feature modules' data loads on the store's thread; until then a write may be replaced.
    void WaitForModuleData() {
        // Shared with the routine, so the flag stays valid if this function gives up before the
        // routine finishes.
        auto ready = std::make_shared<bool>(false);
        RuvelCoroutine::StartCoroutine(
            [](engine::Routine wait, std::shared_ptr<bool> done) -> engine::Routine {
                co_yield std::move(wait);
                *done = true;
            }(RuvelStorage::Storage::Default().WaitForReady(), ready));
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        // The routine advances through the engine's ticks while the store's thread loads. After 20
        // real seconds the loop ends and the assertion fails instead of the test hanging.
        while (!*ready && std::chrono::steady_clock::now() < limit) {
            engine.Tick(1.0 / 60.0);
            std::this_thread::yield();
        }
        ASSERT_TRUE(*ready);
    }
    // Counts the lines that are fatal and also contain the text; other log levels are left out.
    int Fatal(const std::string& containing) const {
        int n = 0;
        for (const auto& line : lines)
            if (line.fatal && line.msg.find(containing) != std::string::npos) ++n;
        return n;
    }

    corvane::testing::LogCapture log;
    engine::Engine engine;
    std::shared_ptr<Host> host = std::make_shared<Host>();
    std::vector<corvane::testing::LoggedLine> lines;
};

}  // namespace pvptest
