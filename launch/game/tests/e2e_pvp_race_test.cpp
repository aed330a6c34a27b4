// A client race on the race base in the whole game, from an empty data folder under a fixed
// clock: a test register row and view asset with their own reward and bot rows open through the
// activity launcher; from the home screen the player joins, a won level adds a cup, the bots
// move by the built-in model while the clock runs, the board ranks the player first on a tie;
// a strategy set on the race gets the bot act from the one-second tick and its "botSet" moves
// the bots; the finished race pays the held rank's reward, claimed once, and the report module
// sums the collected items at the task's end.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "activities/activity_zur_helper.h"
#include "activities/pvp/pvp_system.h"
#include "activities/report/pvp_reporter.h"
#include "activities/zur_activity_launcher.h"
#include "core/logic/value.h"
#include "core/platform/date_time_utils.h"
#include "engine/app_paths.h"
#include "engine/content/content_catalogs.h"
#include "engine/engine.h"
#include "engine/testing/content_server.h"
#include "engine/ui/view/component_registry.h"
#include "launch/game/tests/e2e_road.h"
#include "modules/act/i_zur_act_service.h"
#include "modules/act_types/activity_acts.h"
#include "modules/configs/interfaces/loop_bot_report_interfaces.h"
#include "remote_config/server_logs/server_log.h"

namespace {

namespace fs = std::filesystem;
using namespace ActivityCore;
using namespace ActivityCore::PVP;
using Corvane::Activities::ActivityState;
using Corvane::Activities::ActivityZurHelper;
using Corvane::Activities::ZurActivityRegister;
using Corvane::Activities::ZurActivityRow;
using QxFramework::DateTime;
using LoopInfo = Corvane::ServerData::Requests::ActivityRelated::Data::LoopInfo;

constexpr const char* kAddress = "Packages/zur.activity.test.race/Assets/Prefab/TestRace.prefab";
constexpr std::int32_t kId = 96;  // a packaged activity row that no client race takes
constexpr std::int32_t kRankTask = 1;

DateTime Start() {
    return DateTime(2026, 3, 10, 12, 0, 0);
}
void SetNow(const DateTime& time) {
    QxFramework::DateTimeUtils::SetUtcNowForTests(QxFramework::DateTimeUtils::DateTimeToUnixMs(time));
}
std::int64_t Unix(const DateTime& time) {
    return QxFramework::DateTimeUtils::DateTimeToUnixMs(time) / 1000;
}

class RaceInfo final : public Core::Interface::IInfo {
public:
    ActivityState GetState() const override { return state; }
    std::int32_t ActivityId() const override { return id; }
    const std::string& Name() const override { return name; }
    std::int32_t Classic() const override { return 1; }
    bool IsSwitchOnByServer() const override { return true; }
    std::optional<LoopInfo> GetLoopInfo() const override { return loop; }
    std::int32_t GetRepeatJoinCount() const override { return 1; }
    void AddUpdateCallback(const UpdateCallback& callback) override { callbacks.push_back(callback); }
    void RemoveUpdateCallback(const UpdateCallback& callback) override {
        callbacks.erase(std::remove(callbacks.begin(), callbacks.end(), callback), callbacks.end());
    }

    ActivityState state = ActivityState::CanJoin;
    std::int32_t id = 0;
    std::string name;
    std::optional<LoopInfo> loop;
    std::vector<UpdateCallback> callbacks;
};

// A race whose loop runs from an hour before its open for three days: joinable at once, one cup
// per won level, a race's task acts to the report module.
class TestRace final : public PvpSystem<PvpRecord> {
public:
    // The bots' controller leaves the info's callbacks while the info still lives.
    ~TestRace() override { BotController.reset(); }

    std::unique_ptr<PvpJoinTask> CreateJoinTask(const Raw::PvpRewardRawMeta& row) override {
        return std::make_unique<PvpJoinTask>(row, ActivityId(), Reporter, *Record);
    }
    std::unique_ptr<PvpRankTask> CreateRankTask(const std::vector<Raw::PvpRewardRawMeta>& rows) override {
        return std::make_unique<PvpRankTask>(rows, ActivityId(), Reporter, *Record);
    }
    Core::Interface::IInfo& GetInfo() override { return _info; }
    void InitializeByIRecord(Core::Interface::IConfig& config, PvpRecord& record) override {
        BaseConfig = &config;
        Config = dynamic_cast<const IPvpConfig*>(&config);
        Record = &record;
        _info.id = config.ActivityId();
        _info.name = config.GetActivityRawMeta() ? config.GetActivityRawMeta()->activityName : std::string();
        const DateTime now = DateTime::Now();
        _info.loop = LoopInfo(1, now.AddSeconds(-3600), now.AddDays(3));
        Difficulty = std::make_unique<ActivityBotDifficulty>([this] { return RepeatJoinCount(); }, *Config);
        auto reporter = std::make_shared<Report::PvpReporter>(_info, record, Config);
        reporter->SetBotReporter(Difficulty.get());
        Reporter = reporter;
        Record->SetBotModel(Config->GetBotModel().value_or(""));
        TryInitTasks();
        UpdateTasks();
        BotController = CreateBotController();
        InitCurrentUser();
        AddBotsAndUpdateRank();
    }
    void UpdateByLevelPass() override {
        PvpSystem::UpdateByLevelPass();
        Collect(1);
    }

    void Join() {
        _info.state = ActivityState::Active;
        UpdateTasks();
        Act(Zur::ZurActActivityStart{ActivityId(), LoopId(), ""});
        Act(Zur::ZurActActivityTaskBegin{ActivityId(), LoopId(), kRankTask, kRankTask, ""});
        UpdateCupBotByActive(false);
        UpdateRank();
        OnSystemUpdated(Enum::ActivityUpdateSource::StateChange);
    }
    // Items the race counts for the player, as a won level and the developer command add them.
    void Collect(std::int32_t items) {
        if (ActivityState_() != ActivityState::Active) return;
        Record->ChangeItemCount(items);
        Act(Zur::ZurActActivityCollected{ActivityId(), items});
        UpdateCupBot(false);
        UpdateRank();
        OnSystemUpdated(Enum::ActivityUpdateSource::LevelPass);
    }
    void Finish() {
        Act(Zur::ZurActActivityTaskEnd{ActivityId(), LoopId(), kRankTask, kRankTask, CurrentPlayer->GetRank(),
                                       0, ""});
        RankTask->SetTaskState(TaskState::Completed);
        OnSystemUpdated(Enum::ActivityUpdateSource::StateChange);
    }
    void UseStrategy(const std::string& model) { Record->SetBotModel(model); }
    PvpRecord& RaceRecord() { return *Record; }

private:
    std::int32_t LoopId() const { return _info.loop ? _info.loop->Id : 0; }
    template <class T>
    static void Act(T act) {
        if (auto* bus = Zur::IZurActService::GetInstance()) bus->Act(std::move(act));
    }

    RaceInfo _info;
};

class TestRaceScript final : public Core::LogicScript<PvpRecord, TestRace> {};

Raw::ActivityBotRawMeta BotRow(std::int32_t id, float normal, float quick) {
    Raw::ActivityBotRawMeta row;
    row.botUserId = id;
    row.activityId = kId;
    row.targetCost = 1000;
    row.normalV = normal;
    row.quickV = quick;
    row.verySlowV = 0;
    row.slowV = 0;
    return row;
}

Raw::PvpRewardRawMeta RewardRow(std::int32_t taskIndex, std::int32_t rank, std::string assets) {
    Raw::PvpRewardRawMeta row;
    row.activityId = kId;
    row.taskIndex = taskIndex;
    row.rank = rank;
    row.assetList = std::move(assets);
    return row;
}

// The race's own rows, written over the launch's base arguments.
void FillRaceRows(Logic::Dictionary& arguments) {
    arguments.Set("pvpRewardRawMetas",
                  Logic::Object::Make<std::vector<Raw::PvpRewardRawMeta>>(std::vector<Raw::PvpRewardRawMeta>{
                      RewardRow(kRankTask, 3, "100_10"), RewardRow(0, 0, "100_5"),
                      RewardRow(kRankTask, 1, "100_30"), RewardRow(kRankTask, 2, "100_20")}));
    // Bot 1 runs at 0.5 a minute until it is ahead of the player, then at 0.25; bot 2 at 0.125.
    arguments.Set("botRawMetas", Logic::Object::Make<std::vector<Raw::ActivityBotRawMeta>>(
                                     std::vector<Raw::ActivityBotRawMeta>{BotRow(1, 0.25f, 0.5f),
                                                                          BotRow(2, 0.125f, 0.125f)}));
    arguments.Set("botCalculateDuration", std::int32_t{1});
    arguments.Set("botRefreshDuration", std::int32_t{1});
    arguments.Set("botModel", std::string());
}

struct EsEvent {
    std::string name;
    Logic::Dictionary values;
    std::int32_t Int(const char* key) const { return Logic::Value::IntValue(values.Get(key)); }
};

class EsEvents final : public Infrastructure::ServerLogs::IServerLog {
public:
    explicit EsEvents(std::shared_ptr<std::vector<EsEvent>> seen) : seen_(std::move(seen)) {}
    void DoLog(int platform, const std::string& name, Logic::Dictionary& values) override {
        if ((platform & Infrastructure::ServerLogs::ES) && name.rfind("activity_", 0) == 0)
            seen_->push_back({name, values});
    }
    void DoLog(int, const std::string&, float, Logic::Dictionary&) override {}

private:
    std::shared_ptr<std::vector<EsEvent>> seen_;
};

std::shared_ptr<TestRace> Race() {
    return std::dynamic_pointer_cast<TestRace>(ActivityZurHelper::GetSystemBase(kId));
}

// "name cups rank" of every player in join order: the player first, then the bots.
std::vector<std::string> Board(TestRace& race) {
    std::vector<std::string> board;
    for (const auto& player : race.GetAllPlayers())
        board.push_back((player->IsCurrentUser() ? std::string("you")
                                                 : "bot" + std::to_string(player->GetPlayerNumber())) +
                        " " + std::to_string(player->GetCupCount()) + " " +
                        std::to_string(player->GetRank()));
    return board;
}

class HeadlessPvpRaceRoad : public ::testing::Test {
protected:
    void SetUp() override {
        const fs::path data = fs::path(CORVANE_E2E_ARTIFACTS) / "pvp_race" / "data";
        std::error_code ec;
        fs::remove_all(data, ec);
        fs::create_directories(data);
        engine::AppPaths::SetDataPath(data);
        QxFramework::DateTimeUtils::SetLocalOffsetForTests(std::chrono::seconds(0));
        SetNow(Start());
        engine::view::ComponentRegistry::Register<TestRaceScript>("TestRaceScript", {});
        ZurActivityRegister::AddRow(
            kId, ZurActivityRow::Of<TestRaceScript>("TestRaceScript", kAddress, &FillRaceRows));
        road_.afterGameStart = [this] {
            const fs::path folder = fs::path(CORVANE_E2E_ARTIFACTS) / "pvp_race" / "catalog";
            const auto catalog = corvane::testing::ContentServer::WriteLocalCatalog(
                folder, "pvp_race",
                {{kAddress, engine::catalog::AssetType::View,
                  R"({"format": 1, "root": {"name": "TestRace", "components": [{"type": "TestRaceScript"},
                     {"type": "PvpConfig"}, {"type": "ActivityUserData"}]}})",
                  ""}});
            catalogHandle_ =
                engine::catalog::ContentCatalogs::LoadContentCatalogAsync(catalog.string(), false);
        };
    }
    void TearDown() override {
        ZurActivityRegister::ResetRowsForTests();
        QxFramework::DateTimeUtils::ResetClockForTests();
    }
    int Count(const std::string& name) const {
        return static_cast<int>(std::count_if(events_->begin(), events_->end(),
                                              [&](const EsEvent& e) { return e.name == name; }));
    }

    std::shared_ptr<std::vector<EsEvent>> events_ = std::make_shared<std::vector<EsEvent>>();
    engine::catalog::Handle<engine::catalog::LocatorPtr> catalogHandle_;
    engine::Engine engine_;
    e2e::GameRoad road_{engine_};
};

TEST_F(HeadlessPvpRaceRoad, JoinWinRankAStrategysAnswerAndTheRankRewardClaimedOnce) {
    ASSERT_NO_FATAL_FAILURE(road_.StartToHome());
    Infrastructure::ServerLogs::ServerLog::AddLogger(std::make_unique<EsEvents>(events_));
    auto race = Race();
    ASSERT_TRUE(race) << "the test race opened from its view asset";
    ASSERT_EQ(race->GetInfo().GetState(), ActivityState::CanJoin);
    EXPECT_EQ(race->GetJoinTask()->GetTaskState(), TaskState::Ongoing);
    EXPECT_EQ(race->GetAllPlayers().size(), 3u);

    // Join: the join task completes, its reward opens, the bots start at their initial scores.
    race->Join();
    EXPECT_EQ(race->GetJoinTask()->GetTaskState(), TaskState::Completed);
    EXPECT_EQ(race->GetJoinTask()->GetJoinReward().GetTaskRewardState(), TaskRewardState::Available);
    EXPECT_EQ(Board(*race), (std::vector<std::string>{"you 0 1", "bot1 0 2", "bot2 0 3"}));

    // Ten minutes on, a won level: one cup; bot 1 ran at 0.5 until ahead at 2, then at 0.25.
    SetNow(Start().AddSeconds(600));
    ASSERT_NO_FATAL_FAILURE(road_.TapPlayAndEnterTheLevel());
    ASSERT_NO_FATAL_FAILURE(road_.PlayToTheEnd());
    ASSERT_NO_FATAL_FAILURE(road_.WaitForThePassPopup());
    road_.RunFrames(2);
    EXPECT_EQ(Board(*race), (std::vector<std::string>{"you 1 2", "bot1 3 1", "bot2 1 3"}))
        << "the player before the bot on a tie";
    const auto bots = race->RaceRecord().LoadBotInfos();
    EXPECT_FLOAT_EQ(bots.at(1)->CupNumber(), 3.5f);
    EXPECT_FLOAT_EQ(bots.at(2)->CupNumber(), 1.25f);
    race->Collect(2);
    race->Collect(3);
    EXPECT_EQ(race->GetCurrentPlayer()->GetCupCount(), 6);
    EXPECT_EQ(race->GetCurrentPlayer()->GetRank(), 1);

    // A strategy on the race: the tick's sixtieth second sends the act, whose answer moves bot 2.
    namespace BotUpdate = ZurActivityBotUpdateInterface;
    std::vector<Zur::ZurActActivityBotUpdated> acts;
    auto off = Zur::IZurActService::GetInstance()->On<Zur::ZurActActivityBotUpdated>(
        [&acts](auto, const std::string&, const Zur::ZurActActivityBotUpdated& act) -> engine::Routine {
            acts.push_back(act);
            auto data = BotUpdate::App::Instance().Data();
            data->Set(nullptr, {"activityId"}, std::int32_t{act.activityId});
            data->Set(nullptr, {"botSet"},
                      Logic::Object::Make<BotUpdate::Gen::BotSet>(BotUpdate::Gen::BotSet{{2, {9.5f, 2}}}));
            return {};
        });
    race->UseStrategy("test_model");
    road_.RunFor(61);
    off();
    ASSERT_EQ(acts.size(), 1u);
    const auto& act = acts[0];
    EXPECT_EQ(act.activityName, "Orchard Days");
    EXPECT_EQ(act.activityId, kId);
    EXPECT_EQ(act.startTime, Unix(Start()) - 3600);
    EXPECT_EQ(act.endTime, Unix(Start().AddDays(3)));
    EXPECT_EQ(act.userCupNumber, 6);
    EXPECT_EQ(act.userCost, race->GetCurrentPlayer()->GetLevelCost());
    EXPECT_EQ(act.userCupNumberMax, 10000000);
    ASSERT_EQ(act.botInfos.size(), 2u);
    const auto* first = act.botInfos[0].As<Bot::BotLuaInput>();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->BotUserId, 1);
    EXPECT_FLOAT_EQ(first->CupNumber, 3.5f);
    EXPECT_EQ(first->LastTime, Unix(Start().AddSeconds(600)));
    EXPECT_EQ(act.currTime, Unix(Start().AddSeconds(600)));
    EXPECT_FALSE(act.isForce);
    EXPECT_EQ(act.grade, "");
    EXPECT_FALSE(act.needStop);
    EXPECT_EQ(Board(*race), (std::vector<std::string>{"you 6 2", "bot1 3 3", "bot2 9 1"}));

    // The race ends at rank 2: that row's reward opens and two claims report one.
    race->Finish();
    road_.RunFrames(3);
    EXPECT_EQ(race->GetUnclaimedRewardCount(), 1);
    EXPECT_EQ(race->GetRankTask()->GetCurrentRankReward()->TaskReward(),
              std::optional<std::string>("100_20"));
    EXPECT_EQ(race->GetRankTask()->GetCurrentRankReward()->GetTaskRewardState(), TaskRewardState::Available);
    race->ClaimReward(kRankTask, 0);
    race->ClaimReward(kRankTask, 0);
    EXPECT_EQ(race->GetUnclaimedRewardCount(), 0);
    EXPECT_EQ(Count("activity_get_reward"), 1);
    const auto claim = std::find_if(events_->begin(), events_->end(),
                                    [](const EsEvent& e) { return e.name == "activity_get_reward"; });
    ASSERT_NE(claim, events_->end());
    EXPECT_EQ(claim->Int("task_index"), kRankTask);
    EXPECT_EQ(claim->Int("rank"), 2);

    // The report module summed the collected 1, 2 and 3 at the task's end.
    ASSERT_EQ(Count("activity_task_end"), 1);
    const auto end = std::find_if(events_->begin(), events_->end(),
                                  [](const EsEvent& e) { return e.name == "activity_task_end"; });
    EXPECT_EQ(end->Int("score_sum"), 6);
    EXPECT_EQ(end->Int("rank"), 2);
    road_.Quit();
}

}  // namespace
