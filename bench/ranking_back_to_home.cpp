// The return home after three days away with the three ranking events running on the packaged
// tables (the weekly contest with "team_switch" on): every info recalculated, the cup's and the
// festival's expiry end work (bots moved to their ends, place fixed, state act), the weekly
// contest's bots moved over the three days by force. Once with nobody handling the state act,
// once with a handler that never ends it: each state act then blocks its whole 0.8 s, the
// longest wait of the road.
#include <benchmark/benchmark.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "activities/contests/contest_activities.h"
#include "activities/core/activity_manager.h"
#include "core/pattern/singleton_registry.h"
#include "core/platform/date_time_utils.h"
#include "core/routines/ruvel_coroutine.h"
#include "engine/app_paths.h"
#include "engine/engine.h"
#include "launch/framework/bootstrap/bootstrap.h"
#include "modules/act/i_zur_act_service.h"
#include "modules/act_types/activity_acts.h"
#include "state/config/csv_table_source.h"
#include "state/rules/request.h"
#include "state/store/corvane_durnel.h"
#include "state/store/durnel.h"

namespace {

namespace Rules = Corvane::ServerData::Requests::ActivityRelated;
using QxFramework::DateTime;
using Rules::Enums::ActivityState;

// Measures one homecoming of the activity system: a world is built once, then each pass rewinds it
// and times only TryUpdateInfo followed by UpdateByBackToHome. Run does the work for both
// benchmarks, which differ in whether a handler that never finishes is attached. Tables, root
// attribute, activity manager and test clock are process-wide, so Run resets them before it builds
// and again as it leaves. StateOf guards both ends: the three activities must be Active before
// timing starts, and must have reached their expected states after every pass.
void SetNow(const DateTime& time) {
    QxFramework::DateTimeUtils::SetUtcNowForTests(QxFramework::DateTimeUtils::DateTimeToUnixMs(time));
}

// A type without an info counts as NotEnable, so the checks before and after timing fail on it
// instead of dereferencing null.
ActivityState StateOf(Rules::ActivityType type) {
    auto info = Corvane::ServerData::Requests::Request::GetInfo<Rules::System::Interface::IInfo>(type);
    return info ? info->GetState() : ActivityState::NotEnable;
}

// A file that cannot be opened yields an empty string and no error.
std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Yields a frame forever and never returns, so whoever waits for it can leave only through its own
// time limit.
engine::Routine Never() {
    for (;;) co_yield engine::NextFrame;
}

void Run(benchmark::State& state, bool hangingStateAct) {
    QxLib::Basic::Pattern::ResetAllSingletonsForTests();
    {
        // Declared first in this scope and so destroyed last: the other locals and the teardown
        // below still have a live engine.
        engine::Engine engine;
        RuvelCoroutine::ResetForTests();
        Corvane::Assets::Bootstrap::ResetForTests();
        auto tables = Corvane::Config::CsvTableSource::Install();
        const auto folder = engine::AppPaths::ContentPath() / "config_tables";
        tables->LoadFolder(folder);
        std::string game = ReadText(folder / "config_server_game.csv");
        // Both strings are 13 characters long, so the rest of the table keeps its layout. Only the
        // text in memory changes, not the file, and a table without this row is installed as it
        // was read.
        if (auto at = game.find("team_switch,F"); at != std::string::npos)
            game.replace(at, 13, "team_switch,T");
        tables->SetTableText("config_server_game", game);
        std::string rows = ReadText(folder / "config_server_activity.csv");
        const std::string weekly = "8,8,Weekly Contest,2,climb the weekly ranks,35,F";
        // The searched text ends in the flag itself, so its last character is the one to change:
        // the text has 48 characters, which puts the flag 47 past the start of the match.
        if (auto at = rows.find(weekly); at != std::string::npos) rows[at + weekly.size() - 1] = 'T';
        tables->SetTableText("config_server_activity", rows);
        // Monday, day 1 of a cycle: the cup's, the festival's and the weekly contest's first loops.
        QxFramework::DateTimeUtils::SetLocalOffsetForTests(std::chrono::seconds(0));
        const DateTime start(2026, 2, 23, 10);
        SetNow(start);
        Corvane::ServerData::Durnel::SetupProtoHierarchy();
        using Infrastructure::Durnel::DurnelInner;
        DurnelInner::Instance().SetRootAttr(
            DurnelInner::NewRootAttr(Corvane::ServerData::Durnel::RootAttrType()),
            Corvane::ServerData::Durnel::RootAttrType());
        auto* root = Corvane::ServerData::Durnel::RootAttr();
        root->mutable_level()->set_current_level(40);
        Rules::Data::ActivityManager::Install();
        Corvane::Activities::Contests::RegisterContestActivities();
        // Taken after Install and used through the last pass, so the instances may be cleared only
        // once the loop is over.
        auto& activities = Rules::IActivityUpdates::Instance();
        Corvane::ServerData::Requests::Request::LaunchActivitySystems(nullptr, {});
        activities.TryJoinActivities();
        for (auto type : {Rules::ActivityType::GoldenCup, Rules::ActivityType::FlowerFestival,
                          Rules::ActivityType::WeeklyContest}) {
            activities.AddItemNumber(type, 3);
            // Timing a return home with an activity that never started would give a meaninglessly
            // small figure, so the benchmark is marked as skipped and names the type by its
            // number.
            if (StateOf(type) != ActivityState::Active) {
                state.SkipWithError(
                    ("activity " + std::to_string(static_cast<int>(type)) + " is not Active").c_str());
                return;
            }
        }
        // A full copy, not a reference, taken once all three are joined and hold their items. Each
        // pass starts from it, since the timed calls change the live data.
        const auto saved = root->activity();
        int stateActs = 0;
        std::function<void()> off;
        // Without the flag or without a bus, off stays empty and state_acts reports 0, because
        // only this handler counts.
        if (auto* bus = Zur::IZurActService::GetInstance(); bus && hangingStateAct)
            off = bus->On<Zur::ZurActActivityStateChanged>(
                [&stateActs](auto, const std::string&,
                             const Zur::ZurActActivityStateChanged&) -> engine::Routine {
                    ++stateActs;
                    return Never();
                });
        bool expired = true;
        for (auto _ : state) {
            state.PauseTiming();
            // The order matters: the clock goes back first, then the data, and the systems are
            // launched at the start time. Only then does the clock jump from Monday 10:00 to
            // Thursday 10:00, so the timed calls are the first to meet the three days.
            SetNow(start);
            *root->mutable_activity() = saved;
            Corvane::ServerData::Requests::Request::LaunchActivitySystems(nullptr, {});
            // Cleared in every pass, so the counter reports the last pass and not a sum over all
            // of them.
            stateActs = 0;
            SetNow(start.AddDays(3));
            state.ResumeTiming();
            activities.TryUpdateInfo();
            activities.UpdateByBackToHome();
            state.PauseTiming();
            // One wrong pass keeps this false for the rest of the run. The weekly contest must
            // still be Active on its fourth day, while the other two are over.
            expired = expired && StateOf(Rules::ActivityType::GoldenCup) == ActivityState::Expired &&
                      StateOf(Rules::ActivityType::FlowerFestival) == ActivityState::Expired &&
                      StateOf(Rules::ActivityType::WeeklyContest) == ActivityState::Active;
            state.ResumeTiming();
        }
        if (off) off();
        state.counters["state_acts"] = stateActs;
        if (!expired)
            state.SkipWithError("the cup and the festival did not expire with the weekly contest running");
        Rules::IActivityUpdates::SetInstance(nullptr);
        Rules::IActivityQueries::SetInstance(nullptr);
        engine::Object::Destroy(Corvane::Assets::Bootstrap::RootObject());
        // One more frame runs after the root object is destroyed, while the engine still exists
        // and before the static state is reset.
        engine.RunFrames(1);
        Corvane::Assets::Bootstrap::ResetForTests();
        RuvelCoroutine::ResetForTests();
        // The infos stop their ticks on the engine's timer: gone before the engine.
        QxLib::Basic::Pattern::ResetAllSingletonsForTests();
    }
    // The fixed clock outlives the engine's scope and would otherwise carry over into the next
    // benchmark of this process.
    QxFramework::DateTimeUtils::ResetClockForTests();
    QxLib::Basic::Pattern::ResetAllSingletonsForTests();
}

void BM_BackToHomeAfterThreeDaysWithThreeRankingEvents(benchmark::State& state) {
    Run(state, false);
}
BENCHMARK(BM_BackToHomeAfterThreeDaysWithThreeRankingEvents)->Unit(benchmark::kMicrosecond);

void BM_BackToHomeAfterThreeDaysWithTheStateActNeverHandled(benchmark::State& state) {
    Run(state, true);
}
// The count is fixed because a pass is made of 0.8 s waits, and wall time is reported because a
// wait need not use processor time.
BENCHMARK(BM_BackToHomeAfterThreeDaysWithTheStateActNeverHandled)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
