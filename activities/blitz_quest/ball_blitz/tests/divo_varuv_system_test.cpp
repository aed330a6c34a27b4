// The framework race system of the ball blitz, owned by the test as nothing in the game makes it:
// its states over one loop, the expiry under the script bot model, the completion by any player.
#include "activities/blitz_quest/ball_blitz/divo_varuv_system.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/logic/boot.h"
#include "core/logic/pb/boot.h"
#include "core/pattern/singleton_registry.h"
#include "core/platform/date_time_utils.h"
#include "core/platform/file_utils.h"
#include "core/routines/ruvel_coroutine.h"
#include "core/timer/grand_tick_timer.h"
#include "engine/app_paths.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "modules/act/i_zur_act_service.h"
#include "modules/configs/interfaces/loop_bot_report_interfaces.h"
#include "testing/log_capture.h"
#include "testing/temp_dir.h"

namespace blitzracetest {
namespace {

using namespace ActivityCore;
using namespace ZurActivityDivoVaruv::Bot;
using Corvane::Activities::ActivityState;
using Enum::TaskRewardState;
using Enum::TaskState;
using QxFramework::DateTime;
namespace BotUpdate = ZurActivityBotUpdateInterface;

// The config rows, the loop and the bots here carry this id; the script model test sends 13 to
// stand for another activity.
constexpr std::int32_t kActivityId = 41;

// One object fills all three provider roles, so the fixture passes it three times. It saves
// nothing, loads nothing and has no current user, which leaves the names below as its player data.
struct Host final : ITileProvider, ITileDurnel, IActivityPvpBotDDA {
    const std::vector<std::string>& GetCmsNames() override { return names; }
    std::function<void(const std::string&)> RequestBotFakeUsersFunc() override { return {}; }
    std::function<FakeUserList(const std::string&)> GetBotFakeUsersFunc() override {
        return [](const std::string&) { return FakeUserList{}; };
    }
    std::shared_ptr<const IFakeUserInfo> GetCurrentUserInfo() override { return nullptr; }
    std::int32_t GetCurrentLevel() override { return 50; }
    std::int32_t GetLevelCost() override { return 0; }
    std::map<std::int32_t, std::int32_t> GetLevelCostDict() override { return {}; }
    void SaveBytes(const std::string&, const std::string&) override {}
    std::string LoadBytes(const std::string&) override { return {}; }
    std::tuple<std::int32_t, float, float> GetDynamicParam(std::int32_t) override { return {0, 1.0f, 1.0f}; }

    std::vector<std::string> names{"Ada", "Bo", "Cy", "Di"};
};

// Fifteen minutes before the loop's end, so a new race opens as joinable and one short jump of the
// clock takes it past the end.
DateTime Start() {
    return DateTime(2026, 3, 10, 9, 45, 0);
}
// The one loop runs from today's midnight to 10:00.
DateTime LoopEnd() {
    return DateTime(2026, 3, 10, 10, 0, 0);
}
void SetNow(const DateTime& time) {
    QxFramework::DateTimeUtils::SetUtcNowForTests(QxFramework::DateTimeUtils::DateTimeToUnixMs(time));
}

// Task 0 with rank 0 is used for the join reward and task 1 for the places of the race.
Raw::PvpRewardRawMeta RewardRow(std::int32_t id, std::int32_t task, std::int32_t rank, std::string assets) {
    Raw::PvpRewardRawMeta row;
    row.id = id;
    row.activityId = kActivityId;
    row.taskIndex = task;
    row.rank = rank;
    row.assetList = std::move(assets);
    return row;
}

Raw::ActivityBotRawMeta BotRow(std::int32_t id) {
    Raw::ActivityBotRawMeta row;
    row.botUserId = id;
    row.activityId = kActivityId;
    row.targetCost = 1000;
    return row;
}

// The race's end reports, as text.
struct Reports {
    // The handlers capture this object's address, so it must stay where it is while they are
    // subscribed and must not be copied or moved.
    Reports() {
        auto* bus = Zur::IZurActService::GetInstance();
        offs.push_back(bus->On<Zur::ZurActActivityTaskEnd>(
            [this](auto, const std::string&, const Zur::ZurActActivityTaskEnd& act) -> engine::Routine {
                lines.push_back("end " + std::to_string(act.EndReason) + " rank " + std::to_string(act.Rank));
                return {};
            }));
        offs.push_back(bus->On<Zur::ZurActActivityStateChanged>(
            [this](auto, const std::string&, const Zur::ZurActActivityStateChanged& act) -> engine::Routine {
                lines.push_back("state " + act.activityState);
                return {};
            }));
    }
    // Unsubscribes before the lines go away; a later act on the bus would otherwise write into a
    // dead object.
    ~Reports() {
        for (auto& off : offs) off();
    }
    // Hands over the lines and leaves the list empty, so each check sees what was reported since
    // the last one.
    std::vector<std::string> Take() { return std::exchange(lines, {}); }
    std::vector<std::string> lines;
    std::vector<std::function<void()>> offs;
};

class DivoVaruvSystemTest : public ::testing::Test {
protected:
    // The clock, the data path and the provider are set before a race can be made, since opening
    // one reads the time and the config at once. The race itself is left to Open, so that a test
    // can change the settings first.
    DivoVaruvSystemTest() {
        engine::AppPaths::SetDataPath(dir.Path());
        QxFramework::FileUtils::ResetForTests();
        SetNow(Start());
        QxFramework::DateTimeUtils::SetLocalOffsetForTests(std::chrono::seconds(0));
        TileProvider::Initialize(host, host, host);
        basic.activityId = kActivityId;
        basic.activityName = "Ball Blitz";
        basic.classic = 1;
        basic.startLevel = 50;
        basic.activitySwitch = true;
        // The loop's start day is relative to a cycle, so the cycle holding the start date is
        // looked up rather than assumed.
        const auto cycle = Core::Loop::MainCycleManager::CycleAt(Start());
        Raw::ActivityLoopRawMeta loop;
        loop.loopId = 7;
        loop.activityType = kActivityId;
        loop.loopSwitch = true;
        // Ticks between the two dates divided by the ticks of a day give whole days, and 1 is
        // added because days count from 1. If the cycle began on 9 March, 10 March would be 1 + 1
        // = 2.
        loop.startDay = static_cast<std::int32_t>((Start().Date() - cycle.StartTime.Date()).count() /
                                                  (DateTime::TicksPerSecond * 86400)) +
                        1;
        // Start hour 0 and a duration of 10 hours give the 10:00 end that LoopEnd returns; change
        // them together.
        loop.startTime = 0;
        loop.duration = 10;
        loops = {loop};
    }
    // The race goes first, while the provider, the bus and the singletons it was built on still
    // stand. Clock and data path are restored last, so nothing leaks into the next test.
    ~DivoVaruvSystemTest() override {
        race.reset();
        TileProvider::Reset();
        Zur::IZurActService::ResetForTests();
        RuvelCoroutine::ResetForTests();
        QxLib::Basic::Pattern::ResetAllSingletonsForTests();
        QxFramework::DateTimeUtils::ResetClockForTests();
        engine::AppPaths::SetDataPath({});
        QxFramework::FileUtils::ResetForTests();
    }
    // Built anew at each call from basic, loops and botModel as they are then. A test changes
    // those members and calls Open to make the change count.
    Logic::Object Arguments() const {
        Logic::Dictionary entries;
        entries.Set("basicRawMeta", Logic::Object::Make<Raw::ActivityBasicRawMeta>(basic));
        entries.Set("loopRawMetas", Logic::Object::Make<std::vector<Raw::ActivityLoopRawMeta>>(loops));
        // First place pays 100_150 and second 100_30; there is no row for third place.
        entries.Set(
            "pvpRewardRawMetas",
            Logic::Object::Make<std::vector<Raw::PvpRewardRawMeta>>(std::vector<Raw::PvpRewardRawMeta>{
                RewardRow(1, 0, 0, "100_10"), RewardRow(2, 1, 1, "100_150"), RewardRow(3, 1, 2, "100_30")}));
        entries.Set("botRawMetas", Logic::Object::Make<std::vector<Raw::ActivityBotRawMeta>>(
                                       std::vector<Raw::ActivityBotRawMeta>{BotRow(10), BotRow(11)}));
        entries.Set("botCalculateDuration", std::int32_t{1});
        entries.Set("botRefreshDuration", std::int32_t{1});
        entries.Set("botFirstNDifficulty", std::int32_t{1});
        entries.Set("botDifficultyRandom", std::int32_t{1});
        entries.Set("botModel", botModel);
        return Logic::Object::Make<Logic::Dictionary>(std::move(entries));
    }
    // A new race over the record as it stands, as an owner opening it again would make it.
    void Open() {
        // The old race is let go before a new one is made over the same config and record. A test
        // that swaps the record must call Open before it uses the race again, since the old race
        // was initialised on the previous record.
        race.reset();
        // The component is created once per test and initialised again on later calls, which is
        // how a changed switch or bot model reaches the new race.
        if (!config) config = engine::GameObject::Create("blitz race")->AddComponent<PVP::PvpConfig>();
        config->Initialize(Arguments());
        race = std::make_shared<DivoVaruvSystem>();
        race->Initialize(*config, *record);
    }
    // The owner completes the join task and the race starts.
    void Join() {
        // The join task has to be complete before the start is tried; the tests then expect
        // Active.
        race->GetJoinTask()->SetTaskState(TaskState::Completed);
        race->Info().TryActive();
    }
    // A race brought from joinable to the state given.
    void Reach(ActivityState state) {
        // Open already leaves the race joinable inside the loop, so there is nothing to do.
        if (state == ActivityState::CanJoin) return;
        Join();
        if (state == ActivityState::Completed) race->TryComplete();
        if (state != ActivityState::Expired) return;
        // Items come before the loop's end, so the player holds a place with an unclaimed reward,
        // which keeps the race in Expired.
        race->AddItemNumber(5);
        PassLoopEnd();
    }
    // The loop's end passes while the race runs: the next data tick sees it.
    void PassLoopEnd() {
        // One second past 10:00. Moving the clock changes nothing by itself; the tick makes the
        // race look at it.
        SetNow(LoopEnd().AddSeconds(1));
        GrandTickTimer::Instance().TimerTick();
    }

    corvane::testing::TempDir dir{"blitz-race"};
    corvane::testing::LogCapture log;
    engine::Engine engine;
    std::shared_ptr<Host> host = std::make_shared<Host>();
    Raw::ActivityBasicRawMeta basic;
    std::vector<Raw::ActivityLoopRawMeta> loops;
    // With "0" an expiry ends the race at once; with a script model's name it first waits for that
    // script's bot set.
    std::string botModel = "0";
    // Not owned here: the component belongs to its game object, and null means that Open has not
    // run yet.
    PVP::PvpConfig* config = nullptr;
    // Declared before the race, so it is destroyed after it; the race works on this record by
    // reference.
    std::unique_ptr<DivoVaruvRecord> record = std::make_unique<DivoVaruvRecord>();
    std::shared_ptr<DivoVaruvSystem> race;
};

// The grade has a message of its own, the last of the record's parts. It is written even at its
// starting value, and the second byte follows it from 1 to 3.
TEST(DivoVaruvRecordTest, ANewRecordWritesGradeOneAsItsFirstMember) {
    DivoVaruvRecord record;
    EXPECT_EQ(record.GetGrade(), 1);
    // The explicit length compares exactly two bytes, so an extra field in the message would fail
    // the test.
    EXPECT_EQ(record.Parts().back().message->SerializeAsString(), std::string("\x08\x01", 2));
    record.RecordGrade(3);
    EXPECT_TRUE(record.IsDirty());
    EXPECT_EQ(record.Parts().back().message->SerializeAsString(), std::string("\x08\x03", 2));
}

// Expired holds as long as a reward is open: updating the state changes nothing until the claim,
// and after it the same call files the loop as finished and clears the race.
TEST_F(DivoVaruvSystemTest, ARaceOutlivingItsLoopExpiresThenFinishesOnceItsRewardIsClaimed) {
    Open();
    ASSERT_EQ(race->GetState(), ActivityState::CanJoin);
    Join();
    ASSERT_EQ(race->GetState(), ActivityState::Active);
    race->AddItemNumber(5);
    ASSERT_EQ(race->GetRankTask()->GetTaskState(), TaskState::Ongoing);
    Reports reports;
    PassLoopEnd();
    EXPECT_EQ(race->GetState(), ActivityState::Expired);
    // The player's 5 items beat both bots, which have no higher score, hence rank 1. The end is
    // reported before the state.
    EXPECT_EQ(reports.Take(), (std::vector<std::string>{"end 2 rank 1", "state Expired"}));
    EXPECT_EQ(race->GetRankTask()->GetCurrentRankReward()->GetTaskRewardState(), TaskRewardState::Available);
    race->Info().UpdateState();
    EXPECT_EQ(race->GetState(), ActivityState::Expired) << "the first place's reward is unclaimed";
    EXPECT_TRUE(record->LoadFinishInfo().empty());

    // Claims the place's reward through the rank task; the next update, not the claim itself,
    // moves the state.
    race->ClaimReward(race->GetRankTask()->TaskId(), 0);
    race->Info().UpdateState();
    EXPECT_EQ(race->GetState(), ActivityState::NotEnable);
    ASSERT_EQ(record->LoadFinishInfo().size(), 1u);
    // The finished entry names loop 7, which keeps that loop from being taken up again.
    EXPECT_EQ(std::get<1>(record->LoadFinishInfo()[0]), 7);
    EXPECT_EQ(race->GetSelfCupCount(), 0) << "the next race starts afresh";
    race->Info().UpdateState();
    EXPECT_EQ(race->GetState(), ActivityState::NotEnable) << "a finished loop does not open again";
}

// Leaving Completed depends on the clock: at 9:45 the loop is still open and the race becomes
// joinable again, at 10:00:01 it goes to Expired.
TEST_F(DivoVaruvSystemTest, TryJoinFromCompletedOpensInsideTheLoopAndExpiresAfterIt) {
    struct Case {
        DateTime at;
        const char* first;
    };
    for (const Case c : {Case{Start(), "state CanJoin"}, Case{LoopEnd().AddSeconds(1), "state Expired"}}) {
        record = std::make_unique<DivoVaruvRecord>();
        // The clock goes back before Open, as the previous round may have left it past the loop's
        // end.
        SetNow(Start());
        Open();
        Join();
        race->TryComplete();
        ASSERT_EQ(race->GetState(), ActivityState::Completed);
        Reports reports;
        SetNow(c.at);
        race->Info().TryJoin();
        const auto lines = reports.Take();
        // Looks for the first state line and skips any end lines before it. Later state changes
        // are left out, since TryJoin may lead on to further ones.
        const auto first =
            std::find_if(lines.begin(), lines.end(), [](const auto& l) { return l.rfind("state ", 0) == 0; });
        ASSERT_NE(first, lines.end());
        EXPECT_EQ(*first, c.first);
    }
}

// Being switched off wins over any progress: from each of the four states the race ends in
// NotEnable with its loop id, loop record and grade cleared.
TEST_F(DivoVaruvSystemTest, SwitchingTheRaceOffFromAnyStateClearsItsJoin) {
    for (const ActivityState state :
         {ActivityState::CanJoin, ActivityState::Active, ActivityState::Completed, ActivityState::Expired}) {
        const auto name = static_cast<int>(state);
        record = std::make_unique<DivoVaruvRecord>();
        SetNow(Start());
        // The round before left the switch off, and a race opened that way would not reach the
        // wanted state.
        basic.activitySwitch = true;
        Open();
        Reach(state);
        ASSERT_EQ(race->GetState(), state) << name;
        // A grade other than the starting 1 makes the reset visible at the end of the round.
        record->RecordGrade(4);
        basic.activitySwitch = false;
        // The switch is read from the config at Open, so the race is made again over the same
        // record; what is cleared is the saved join.
        Open();
        EXPECT_EQ(race->GetState(), ActivityState::NotEnable) << name;
        EXPECT_FALSE(race->GetInfo().GetLoopInfo()) << name;
        EXPECT_EQ(race->GetLoopId(), 0) << name;
        EXPECT_EQ(std::get<1>(record->LoadLoopRecord()), "") << name;
        EXPECT_EQ(record->GetGrade(), 1) << name;
    }
}

// Under a script model the final places depend on bot scores that arrive later. The state turns
// Expired at once, but the end report and the places wait for a bot set sent for this activity.
TEST_F(DivoVaruvSystemTest, UnderTheScriptModelAnExpiryWaitsForItsOwnBotSet) {
    struct Case {
        const char* model;
        bool waits;
    };
    for (const Case c : {Case{"0", false}, Case{"blitz_model", true}}) {
        record = std::make_unique<DivoVaruvRecord>();
        SetNow(Start());
        botModel = c.model;
        Open();
        Join();
        race->AddItemNumber(5);
        Reports reports;
        // The script answers no score request here; its bot sets come below.
        auto quiet = Zur::IZurActService::GetInstance()->On<Zur::ZurActActivityBotUpdated>(
            [](auto, const std::string&, const Zur::ZurActActivityBotUpdated&) -> engine::Routine {
                return {};
            });
        PassLoopEnd();
        quiet();
        EXPECT_EQ(race->GetState(), ActivityState::Expired) << c.model;
        EXPECT_EQ(race->IsExpiryWaiting(), c.waits) << c.model;
        const std::vector<std::string> ended{"end 2 rank 1", "state Expired"};
        if (!c.waits) {
            EXPECT_EQ(reports.Take(), ended) << c.model;
            continue;
        }
        EXPECT_TRUE(reports.Take().empty()) << c.model << ": no end yet";
        // An ordinary state update must not push the waiting race on, or it would end with places
        // that are not final.
        race->Info().UpdateState();
        EXPECT_EQ(race->GetState(), ActivityState::Expired) << "the loop waits for the race's end";

        auto data = BotUpdate::App::Instance().Data();
        // The id is written before the set, so the set arrives under the id it belongs to. Under
        // 13 it leaves the race waiting.
        data->Set(nullptr, {"activityId"}, std::int32_t{13});
        data->Set(nullptr, {"botSet"},
                  Logic::Object::Make<BotUpdate::Gen::BotSet>(BotUpdate::Gen::BotSet{{10, {9.0f, 10}}}));
        EXPECT_TRUE(race->IsExpiryWaiting()) << "another activity's bots";
        EXPECT_TRUE(reports.Take().empty());

        // The same set now ends the race. Bot 10 has 9 cups against the player's 5, so the player
        // drops to rank 2, where the "0" model gave rank 1.
        data->Set(nullptr, {"activityId"}, kActivityId);
        data->Set(nullptr, {"botSet"},
                  Logic::Object::Make<BotUpdate::Gen::BotSet>(BotUpdate::Gen::BotSet{{10, {9.0f, 10}}}));
        EXPECT_FALSE(race->IsExpiryWaiting());
        // The held-back state line is sent now, after the end line, although the state itself
        // turned Expired earlier.
        EXPECT_EQ(reports.Take(), (std::vector<std::string>{"end 2 rank 2", "state Expired"}))
            << "the bot's new score placed before the player";
        EXPECT_EQ(record->LoadBotInfos().at(10)->GetCupNumber(), 9);
        EXPECT_EQ(race->GetRankTask()->GetTaskState(), TaskState::Completed);
    }
}

// A race can be completed with no items at all, and items added afterwards must not turn its rank
// task back to Ongoing.
TEST_F(DivoVaruvSystemTest, AnyPlayerCompletesARunningRaceAndItsTaskStaysCompleted) {
    for (const std::int32_t items : {0, 7}) {
        record = std::make_unique<DivoVaruvRecord>();
        SetNow(Start());
        Open();
        Join();
        if (items > 0) race->AddItemNumber(items);
        race->TryComplete();
        EXPECT_EQ(race->GetState(), ActivityState::Completed) << items;
        EXPECT_EQ(race->GetRankTask()->GetTaskState(), TaskState::Completed) << items;
        race->AddItemNumber(3);
        EXPECT_EQ(race->GetRankTask()->GetTaskState(), TaskState::Completed) << items << ": later items";
    }
}

// The developer tools reach the race as the rules' manager reaches any system: through the debug
// interface of its rules handle.
TEST_F(DivoVaruvSystemTest, TheDebugInterfaceAddsItemsAndTellsTheRaceAndTheRulesListeners) {
    namespace Rules = Corvane::ServerData::Requests::ActivityRelated;
    Open();
    Join();
    std::vector<std::int32_t> heard;
    std::vector<std::int32_t> heardByRules;
    // Kept as a named object because the same one is passed to RemoveUpdateCallback later. The
    // race and its rules handle have separate source types, so both are compared as plain numbers.
    const Core::Interface::ISystemBase::UpdateCallback raceListener(
        [&](Enum::ActivityUpdateSource source) { heard.push_back(static_cast<std::int32_t>(source)); });
    const Rules::ActivityUpdateCallback rulesListener([&](Rules::ActivityUpdateSource source) {
        heardByRules.push_back(static_cast<std::int32_t>(source));
    });
    race->AddUpdateCallback(raceListener);
    std::shared_ptr<Rules::System::Interface::ISystem> handle = race;
    handle->AddUpdateCallback(rulesListener);
    // The cast gives null if the race did not offer the debug interface; the result shares
    // ownership of the same race.
    auto debug = std::dynamic_pointer_cast<Rules::System::Interface::ISystemDebug>(handle);
    ASSERT_TRUE(debug);
    ASSERT_EQ(race->GetRankTask()->GetTaskState(), TaskState::NotCompleted);

    // One call has to do three things: add the items, let the tasks see them, and tell both kinds
    // of listener with the same source number.
    debug->AddItemNumber(6);
    EXPECT_EQ(race->GetSelfCupCount(), 6);
    EXPECT_EQ(race->GetRankTask()->GetTaskState(), TaskState::Ongoing) << "the tasks saw the items";
    EXPECT_EQ(heard, std::vector<std::int32_t>{7004});
    EXPECT_EQ(heardByRules, std::vector<std::int32_t>{7004});
    EXPECT_EQ(handle->GetUnclaimedRewardCount(), race->GetUnclaimedRewardCount());

    handle->RemoveUpdateCallback(rulesListener);
    // The race listener hears this second change while the removed rules listener stays at one
    // entry.
    debug->AddItemNumber(2);
    EXPECT_EQ(race->GetSelfCupCount(), 8);
    EXPECT_EQ(heard, (std::vector<std::int32_t>{7004, 7004}));
    EXPECT_EQ(heardByRules, std::vector<std::int32_t>{7004}) << "a removed rules listener hears nothing more";
    // The listener writes to a local list by reference, and the race outlives this test body, so
    // it has to be removed here.
    race->RemoveUpdateCallback(raceListener);
}

// The listener reads the saved state at the moment of the event. It finds 0, so the event comes
// before the new state is written.
TEST_F(DivoVaruvSystemTest, OpeningALoopEmitsItsStartOnceBeforeTheStateIsSaved) {
    Logic::Boot::OnInit();
    auto boot = Logic::Pb::IBoot::GetInstance();
    ASSERT_TRUE(boot);
    struct Listener {
        // Points at the fixture's record, which this test never replaces, so the pointer stays
        // valid across both Open calls.
        DivoVaruvRecord* record;
        std::vector<std::pair<std::int32_t, std::int32_t>> heard;  // (activity id, saved state)
        void On(const std::shared_ptr<Logic::Pb::IContext>&, const std::string&, const Logic::Object& data) {
            heard.emplace_back(*data.As<Logic::Dictionary>()->Get("activityId").As<std::int32_t>(),
                               std::get<2>(record->LoadLoopRecord()));
        }
    } listener{record.get(), {}};
    boot->On(Const::EventActivityLoopStart, {&listener, &Listener::On});
    Open();
    // Neither a further update nor a second Open over the saved state may send the event again;
    // the list must end with one entry.
    race->Info().UpdateState();
    Open();  // the saved CanJoin is no new loop
    // The listener is a local object registered by address, so it is taken off before the boot is
    // reset and before it goes out of scope.
    boot->Off(Const::EventActivityLoopStart, {&listener, &Listener::On});
    Logic::Boot::ResetForTests();
    EXPECT_EQ(race->GetState(), ActivityState::CanJoin);
    EXPECT_EQ(listener.heard, (std::vector<std::pair<std::int32_t, std::int32_t>>{{kActivityId, 0}}));
}

}  // namespace
}  // namespace blitzracetest
