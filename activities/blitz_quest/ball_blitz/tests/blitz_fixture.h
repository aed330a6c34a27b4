/*
 * Supplies the setting for race tests: a fixed clock, a config object whose components answer the
 * module's queries, and helpers that play levels and collect what was reported. The fixture's
 * constructor sets the clock and adds the fakes; Launch then builds the module, which must come
 * before anything that touches plugin, logic or remain. Tests steer a run by changing the fakes'
 * public fields, before Launch for loops and at any point for config values. Play and LevelChange
 * send acts over the shared act bus and wait for them, and the Take helpers hand over recorded
 * text and start a new record.
 */
#pragma once
// What the ball blitz tests share: the streak events' engine and host fakes, a config with the
// values a test sets, loops and bots held in memory, and the module's behaviours in the asset's
// order (collect plug-in, logic, streak line) on the manual clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "activities/blitz_quest/ball_blitz/ball_blitz_data.h"
#include "activities/blitz_quest/ball_blitz/divo_varuv_collect_item_plugin.h"
#include "activities/blitz_quest/ball_blitz/divo_varuv_main_logic.h"
#include "activities/blitz_quest/ball_blitz/divo_varuv_remain_plugin.h"
#include "activities/pvp/bot_data_logic.h"
#include "activities/streaks/props_carnival/tests/streak_fixture.h"
#include "core/platform/date_time_utils.h"
#include "modules/configs/activity_loop_service.h"

namespace blitztest {

using QxFramework::DateTime;
using QxFramework::DateTimeKind;
using ZurActivityLoopInterface::ActivityLoop;
using ZurActivityLoopInterface::RawLoop;
using End = Zur::LevelEndType;

// The instant all loop times are counted from. The constructor sets the clock to it, so At(0) is
// the test's start.
constexpr std::int64_t kNowMs = 1'798'761'600'000;  // 2027-01-01 00:00 UTC

// Turns an offset in seconds into a DateTime by adding ticks of 100 ns, ten million to the second,
// to the 1970 epoch. At(3600) is 01:00 on the first day. The kind is Local, which equals UTC here
// only because the fixture sets the local offset to zero.
inline DateTime At(std::int64_t secondsFromNow) {
    return DateTime::FromTicks(DateTime(1970, 1, 1).Ticks() + (kNowMs / 1000 + secondsFromNow) * 10'000'000,
                               DateTimeKind::Local);
}

// The getters read the public fields on each call and return copies, so a test may replace a value
// after Launch and the next read gives the new one.
class BlitzConfig final : public ZurActivityDivoVaruvInterface::ZurActivityDivoVaruvInterfaceConfig {
public:
    bool on = true;
    // Optional, so a test can also answer with no ratio list at all, which differs from an empty
    // one.
    std::optional<std::vector<std::int32_t>> ratio = std::vector<std::int32_t>{1, 2, 3, 4, 5};
    std::vector<std::int32_t> counts{1, 2, 3};
    std::vector<ZurActivityDivoVaruvInterface::PvpRewardData> items;

    std::string ActivityName() const override { return "Ball Blitz"; }
    std::int32_t ActivityType() const override { return 41; }
    bool Enabled() const override { return on; }
    std::optional<std::vector<std::int32_t>> PvpRatioConfig() const override { return ratio; }
    std::vector<ZurActivityDivoVaruvInterface::PvpRewardData> PvpItems() const override { return items; }
    std::vector<std::int32_t> LevelCountCollects() const override { return counts; }
};

// Loops by id; the first in `order` is the event's first configured loop.
class FakeLoopService final : public engine::Component,
                              public ZurActivityLoopInterface::IActivityLoopService {
public:
    // Each id listed in order needs an entry here, because the lookups use at(), which throws for
    // an unknown id.
    std::map<std::int32_t, ActivityLoop> loops;
    std::vector<std::int32_t> order;

    engine::Routine GetAvailableRawLoop(Zur::ZurResultCallback<std::optional<RawLoop>> cb, Context,
                                        std::int32_t) override {
        std::optional<RawLoop> raw;
        const DateTime now = DateTime::Now();
        // The window includes its start and excludes its end: a loop ending at 01:00 is no longer
        // offered at 01:00. Once raw is set the later ids are skipped, so the order decides
        // between overlapping loops.
        for (std::int32_t id : order)
            if (!raw && loops.at(id).RealStartTime <= now && now < loops.at(id).RealEndTime) raw = Raw(id);
        // An event with no open loop is answered with an empty optional and a null error, so it
        // reads as a valid answer and not as a failure.
        cb(nullptr, raw);
        co_return;
    }
    engine::Routine GetAllRawLoops(Zur::ZurResultCallback<std::vector<RawLoop>> cb, Context,
                                   std::int32_t) override {
        // Lists the loops whether open or not, in configured order, unlike the query for the
        // available one.
        std::vector<RawLoop> all;
        for (std::int32_t id : order) all.push_back(Raw(id));
        cb(nullptr, all);
        co_return;
    }
    // This query and the two string conversions below answer with nothing and no error; a test
    // that needs their results has to extend the fake.
    engine::Routine GetRawLoop(Zur::ZurResultCallback<std::optional<RawLoop>> cb, Context,
                               std::int32_t) override {
        cb(nullptr, std::nullopt);
        co_return;
    }
    engine::Routine ParseActivityLoop(Zur::ZurResultCallback<std::optional<ActivityLoop>> cb, Context,
                                      std::string) override {
        cb(nullptr, std::nullopt);
        co_return;
    }
    engine::Routine GetActivityLoopString(Zur::ZurResultCallback<std::optional<std::string>> cb, Context,
                                          std::optional<ActivityLoop>) override {
        cb(nullptr, std::nullopt);
        co_return;
    }
    // Completes the short raw form into the full loop with its tasks, by id alone; the times in
    // raw are not consulted.
    engine::Routine GetActivityLoop(Zur::ZurResultCallback<ActivityLoop> cb, Context, RawLoop raw) override {
        cb(nullptr, loops.at(raw.LoopId));
        co_return;
    }

private:
    // Copies the times from the stored loop, so the raw form and the full loop agree on the
    // window. The activity id matches the type that BlitzConfig returns.
    RawLoop Raw(std::int32_t id) const {
        RawLoop raw;
        raw.LoopId = id;
        raw.ActivityId = 41;
        raw.RealStartTime = loops.at(id).RealStartTime;
        raw.RealEndTime = loops.at(id).RealEndTime;
        return raw;
    }
};

// The calls as text ("create 41 1", "activate 41 1", ...) and the bots it answers.
class FakeBotService final : public engine::Component, public ZurActivityBot::IBotService {
public:
    // Filled in call order, so a test can check sequence as well as content. GetBots leaves no
    // entry here.
    std::vector<std::string> calls;
    std::vector<ZurActivityBot::BotData> bots;
    // Shared ownership of the interface last passed to InitBots or CreateBots; a later call
    // replaces it, and ClearBots leaves it in place.
    std::shared_ptr<ZurActivityBot::IBotInterface> bound;

    void Init(std::int32_t id) override { calls.push_back("init " + std::to_string(id)); }
    void InitBots(std::int32_t id, std::int32_t lt, std::int32_t target,
                  std::shared_ptr<ZurActivityBot::IBotInterface> bot) override {
        calls.push_back("initbots " + std::to_string(id) + " " + std::to_string(lt) + " " +
                        std::to_string(target));
        bound = std::move(bot);
    }
    void CreateBots(std::int32_t id, std::int32_t lt, std::int32_t target,
                    std::shared_ptr<ZurActivityBot::IBotInterface> bot) override {
        calls.push_back("create " + std::to_string(id) + " " + std::to_string(lt) + " " +
                        std::to_string(target));
        bound = std::move(bot);
    }
    std::vector<ZurActivityBot::BotData> GetBots(std::int32_t) override { return bots; }
    void ClearBots(std::int32_t id) override { calls.push_back("clear " + std::to_string(id)); }
    void SetActivated(std::int32_t id, bool on) override {
        // The bool is promoted to int by to_string, so the text ends in 1 or 0 and not in true or
        // false.
        calls.push_back("activate " + std::to_string(id) + " " + std::to_string(on));
    }
};

// Builds a loop with one task for each requirement, open by default from a minute before the
// test's start until an hour after it. Requirements {10, 20, 30} give tasks 1, 2 and 3 with
// rewards "100_10", "901|100_20" and "100_30".
inline ActivityLoop MakeLoop(std::int32_t id, std::vector<std::int32_t> requirements,
                             std::int64_t startsIn = -60, std::int64_t endsIn = 3600) {
    ActivityLoop loop;
    loop.LoopId = id;
    loop.RealStartTime = At(startsIn);
    loop.RealEndTime = At(endsIn);
    std::int32_t taskId = 0;
    for (std::int32_t requirement : requirements) {
        auto task = std::make_shared<ZurActivityLoopInterface::Task>();
        // Incremented before use, so ids start at 1 and the second task is the one whose reward
        // string has the prefixed form.
        task->Id = ++taskId;
        task->Requirement = requirement;
        auto reward = std::make_shared<ZurRewardInterface::Reward>();
        reward->RewardStr =
            taskId == 2 ? "901|100_" + std::to_string(10 * taskId) : "100_" + std::to_string(10 * taskId);
        task->TaskRewards.push_back({reward, true});
        loop.Tasks.push_back(task);
    }
    // Equals the id of the last task, or 0 when there are no requirements.
    loop.MaxTaskIndex = taskId;
    return loop;
}

class BlitzTest : public streaktest::StreakTest {
protected:
    BlitzTest() {
        // The offset and the time are fixed before any component exists, so nothing created below
        // can read the machine's own clock or time zone.
        QxFramework::DateTimeUtils::SetLocalOffsetForTests(std::chrono::seconds(0));
        QxFramework::DateTimeUtils::SetUtcNowForTests(kNowMs);
        engine::GameObject* configs = engine::GameObject::Create("ModuleConfigs", Root());
        config = configs->AddComponent<BlitzConfig>();
        loops = configs->AddComponent<FakeLoopService>();
        bots = configs->AddComponent<FakeBotService>();
        host = configs->AddComponent<streaktest::FakeTileTemp>();
        reports = Record("^zur[._]act");
    }
    // The clock override is static state that would otherwise leak into later tests in the same
    // process.
    ~BlitzTest() override { QxFramework::DateTimeUtils::ResetClockForTests(); }

    // The module with one open loop (id 7) unless the test placed its own.
    void Launch(std::vector<std::int32_t> requirements = {10, 20, 30}) {
        // The requirements count only when no loop was placed; a test that fills order itself gets
        // its own loops unchanged.
        if (loops->order.empty()) {
            loops->loops[7] = MakeLoop(7, std::move(requirements));
            loops->order.push_back(7);
        }
        module = engine::GameObject::Create("DivoVaruv", Root());
        plugin = module->AddComponent<ZurActivityDivoVaruv::DivoVaruvCollectItemPlugin>();
        logic = module->AddComponent<ZurActivityDivoVaruv::DivoVaruvMainLogic>();
        remain = module->AddComponent<ZurActivityDivoVaruv::DivoVaruvRemainPlugin>();
        // A failed ASSERT leaves only this helper and the test body goes on, so module pointers
        // may be set while the logic has not started.
        ASSERT_TRUE(Run(ZurActivityDivoVaruvInterface::Data()->WaitForReady()));
        e.RunFrames(3);
        ASSERT_TRUE(logic->Started());
    }
    // One level from click to end. Both acts carry the same level number and type, and each is
    // waited for before the next, so the handlers have run when this returns.
    void Play(End end, Zur::LevelType type = Zur::LevelType::Normal) {
        auto* bus = Zur::IZurActService::GetInstance();
        ASSERT_TRUE(Run(bus->WaitForAct(Zur::ZurActTileLevelClick{{1, type}})));
        ASSERT_TRUE(Run(bus->WaitForAct(Zur::ZurActTileLevelEnd{{1, type}, end, {}})));
    }
    void LevelChange() {
        ASSERT_TRUE(Run(Zur::IZurActService::GetInstance()->WaitForAct(Zur::ZurActTileLevelIndexChange{})));
    }
    // Empties the vector behind the shared pointer and keeps the pointer itself, so the recorder
    // goes on writing to the same place and the next call returns only newer reports.
    std::vector<std::string> TakeReports() { return std::exchange(*reports, {}); }
    std::vector<std::string> TakeBotCalls() { return std::exchange(bots->calls, {}); }
    // Compares whole names, so a longer report name with the same beginning is not counted.
    static std::size_t Count(const std::vector<std::string>& seen, const std::string& name) {
        return static_cast<std::size_t>(std::count(seen.begin(), seen.end(), name));
    }

    // Plain pointers to engine components that the engine's objects hold. The ones from module
    // down to remain stay null until Launch.
    BlitzConfig* config = nullptr;
    FakeLoopService* loops = nullptr;
    FakeBotService* bots = nullptr;
    streaktest::FakeTileTemp* host = nullptr;
    engine::GameObject* module = nullptr;
    ZurActivityDivoVaruv::DivoVaruvCollectItemPlugin* plugin = nullptr;
    ZurActivityDivoVaruv::DivoVaruvMainLogic* logic = nullptr;
    ZurActivityDivoVaruv::DivoVaruvRemainPlugin* remain = nullptr;
    std::shared_ptr<std::vector<std::string>> reports;
};

}  // namespace blitztest
