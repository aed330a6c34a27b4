/*
 * Runs the race from loop lookup to payout, with its progress held in the shared scheme so that it
 * outlasts this object. Start subscribes to the bus and launches ColdStart; hot starts and level
 * index changes look the loop up again and pass it to CheckDivoVaruv, which moves the state from
 * Closed to Starting and from Starting to Expired. The first won level joins the race, and each
 * win adds items and then checks the milestones. Milestone rewards are paid by GetShowPveReward,
 * the place's reward by GetShowPvpReward, which also calls ActivityEnd to return to Closed.
 * mCurLoop is the loop open now, mConfigLoop the one whose milestones count.
 */
#include "activities/blitz_quest/ball_blitz/divo_varuv_main_logic.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <utility>

#include "activities/blitz_quest/ball_blitz/divo_varuv_collect_item_plugin.h"
#include "activities/client/activity_core_types.h"
#include "core/log/log_manager.h"
#include "core/logic/pb/boot.h"
#include "core/logic/pb/route_context.h"
#include "core/routines/ruvel_coroutine.h"
#include "launch/framework/bootstrap/bootstrap.h"
#include "modules/configs/interfaces/reward_interface.h"
#include "modules/host/i_zur_tile_temp.h"

namespace ZurActivityDivoVaruv {

namespace {

using QxFramework::DateTime;
using ZurActivityDivoVaruvInterface::PveStates;
using ZurActivityDivoVaruvInterface::ReadPveTaskStates;
using ZurActivityDivoVaruvInterface::Scheme;
using ZurActivityDivoVaruvInterface::WritePveTaskStates;
using State = DivoVaruvActivityState;

constexpr float kLogWaitSeconds = 0.5f;
constexpr float kStateChangedWaitSeconds = 0.8f;

// Without a bus the act is dropped silently, so the race's own state must never depend on one
// being delivered.
template <class T>
void Send(T act) {
    if (auto* bus = Zur::IZurActService::GetInstance()) bus->Act(std::move(act));
}

void LogProblem(const std::string& message) {
    Basic::Log::LogManager::LogFatal(message, nullptr, std::string(DivoVaruvConst::LogModule), "P2");
}

State CurrentState() {
    return static_cast<State>(Scheme().ActivityState.As());
}
void SetState(State state) {
    Scheme().ActivityState.Set(nullptr, static_cast<std::int32_t>(state));
}

// Both ends included.
bool Contains(const DateTime& start, const DateTime& end, const DateTime& now) {
    return start <= now && now <= end;
}

// A milestone with no entry counts as not complete, so a table that was just emptied needs no
// filling before it is read.
std::int32_t StateOf(const PveStates& states, std::int32_t id) {
    for (const auto& [key, state] : states)
        if (key == id) return state;
    return static_cast<std::int32_t>(DivoVaruvTaskState::UnComplete);
}

// The part of a reward text after its last "|": a leading box id is shown, not granted.
std::string ItemsOf(const std::string& rewardStr) {
    const auto bar = rewardStr.rfind('|');
    return bar == std::string::npos ? rewardStr : rewardStr.substr(bar + 1);
}

// The number before the first "|", or 0 when there is no bar or the part before it is not wholly a
// number: "7|a" gives 7, "7x|a" and "a" give 0.
std::int32_t BoxOf(const std::string& assetList) {
    const auto bar = assetList.find('|');
    if (bar == std::string::npos) return 0;
    std::int32_t box = 0;
    const auto [end, error] = std::from_chars(assetList.data(), assetList.data() + bar, box);
    return error == std::errc() && end == assetList.data() + bar ? box : 0;
}

// Text that does not begin with a number leaves the count at 0.
std::int32_t ParseCount(const std::string& text) {
    std::int32_t count = 0;
    std::from_chars(text.data(), text.data() + text.size(), count);
    return count;
}

// Reads 0 until the tile provider is initialized, as does CostOf, so the race can be joined and
// reported without it.
int LevelOf() {
    return ActivityCore::TileProvider::IsInitialize() ? ActivityCore::TileProvider::GetCurrentLevel() : 0;
}
int CostOf() {
    return ActivityCore::TileProvider::IsInitialize() ? ActivityCore::TileProvider::GetLevelCost() : 0;
}

}  // namespace

// Hands the bot service the race's answers for as long as the logic lives.
class DivoVaruvMainLogic::BotBridge final : public ZurActivityBot::IBotInterface {
public:
    explicit BotBridge(DivoVaruvMainLogic* logic) : logic_(logic) {}
    // The bot service is handed a shared pointer to this bridge and may keep it past the logic's
    // end; after Drop the answers are 0 items and the current time instead of reads through a dead
    // pointer.
    void Drop() { logic_ = nullptr; }
    std::int32_t GetUserItemNumber() override { return logic_ ? logic_->GetUserItemNumber() : 0; }
    DateTime GetLoopStartTime() override { return logic_ ? logic_->GetActivityStartTime() : DateTime::Now(); }
    DateTime GetLoopEndTime() override { return logic_ ? logic_->GetActivityEndTime() : DateTime::Now(); }
    std::vector<ZurBotInterface::BotConfig> SelectBots(
        const std::vector<ZurBotInterface::BotConfig>& bots) override {
        return bots;
    }
    bool NeedStop() override { return false; }

private:
    DivoVaruvMainLogic* logic_;
};

std::int32_t DivoVaruvMainLogic::ActivityType() const {
    auto* config = Config();
    return config ? config->ActivityType() : 0;
}

bool DivoVaruvMainLogic::Enabled() const {
    auto* config = Config();
    return config && config->Enabled();
}

ZurActivityBot::IBotService* DivoVaruvMainLogic::BotService() {
    return Corvane::Assets::Bootstrap::GetComponentInChildren<ZurActivityBot::IBotService>(false);
}

// The plugin on the same object wins; the search from the bootstrap is only the fallback.
DivoVaruvCollectItemPlugin* DivoVaruvMainLogic::CollectPlugin() {
    if (auto* beside = GetComponent<DivoVaruvCollectItemPlugin>()) return beside;
    return Corvane::Assets::Bootstrap::GetComponentInChildren<DivoVaruvCollectItemPlugin>(false);
}

void DivoVaruvMainLogic::Start() {
    NeedColdStartShowStartPage = true;
    bots_ = std::make_shared<BotBridge>(this);
    if (auto* bus = Zur::IZurActService::GetInstance()) {
        // Made before ColdStart is launched, since both CheckDivoVaruv and InitBots pass it to the
        // bot service.
        _cancelActionList.push_back(bus->On<Zur::ZurActActivityHotStart>(
            Zur::ZurActActivityHotStart::ActName,
            [this](Context ctx, const std::string&, const Zur::ZurActActivityHotStart&) {
                return OnHotStart(std::move(ctx));
            }));
        _cancelActionList.push_back(bus->On<Zur::ZurActTileLevelEnd>(
            Zur::ZurActTileLevelEnd::ActName,
            [this](Context ctx, const std::string&, const Zur::ZurActTileLevelEnd& act) {
                return OnLevelEndAction(std::move(ctx), act);
            }));
        _cancelActionList.push_back(bus->On<Zur::ZurActTileLevelIndexChange>(
            Zur::ZurActTileLevelIndexChange::ActName,
            [this](Context ctx, const std::string&, const Zur::ZurActTileLevelIndexChange&) {
                return OnLevelIndexChange(std::move(ctx));
            }));
        _cancelActionList.push_back(bus->On<Zur::ZurActTileLevelClick>(
            Zur::ZurActTileLevelClick::ActName,
            [this](Context ctx, const std::string&, const Zur::ZurActTileLevelClick&) {
                return OnLevelClickAction(std::move(ctx));
            }));
    }
    StartRoutine(ColdStart());
}

// The handlers capture `this`, so they are cancelled here, and the bridge is cut off for the same
// reason.
void DivoVaruvMainLogic::OnDestroy() {
    for (auto& cancel : _cancelActionList)
        if (cancel) cancel();
    _cancelActionList.clear();
    if (bots_) bots_->Drop();
}

engine::Routine DivoVaruvMainLogic::ColdStart() {
    // The module's data loads on its own thread; nothing is read or written before it is ready.
    engine::Routine ready = ZurActivityDivoVaruvInterface::Data()->WaitForReady();
    co_yield std::move(ready);
    auto ctx = std::make_shared<Zur::ZurContext>();
    // The open loop is stored before CheckDivoVaruv runs, so the state is already brought up to
    // date when the milestones' loop is looked up next. That lookup depends on HasJoin and LoopId.
    engine::Routine current = GetCurAvailableLoop(
        [this, ctx](std::exception_ptr, std::optional<Loop> loop) {
            mCurLoop = std::move(loop);
            CheckDivoVaruv(ctx, mCurLoop);
        },
        ctx);
    co_yield std::move(current);
    engine::Routine config = GetDivoVaruvLoop(
        [this](std::exception_ptr, std::optional<Loop> loop) { mConfigLoop = std::move(loop); }, ctx);
    co_yield std::move(config);
    const std::int32_t type = ActivityType();
    if (auto* service = BotService()) {
        service->Init(type);
        // Only a joined race needs its bots set up again on a cold start, and they are activated
        // only while its stored window is still open.
        if (Scheme().HasJoin.As()) {
            service->InitBots(type, Scheme().LtStartCount.As() + 1, 0, bots_);
            if (!CheckJoinedActivityFinished()) service->SetActivated(type, true);
        }
    }
    // AddCount holds the items of the latest win; a value left from an earlier session must not be
    // taken for a new gain.
    Scheme().AddCount.Set(nullptr, 0);
    started_ = true;
}

// The open loop is looked up on every call, because it may have opened or closed since the last
// one. The milestones' loop is looked up only while there is none, so a joined race keeps the one
// set by JoinToActivity.
engine::Routine DivoVaruvMainLogic::CheckLoopAndState(Context ctx) {
    engine::Routine current = GetCurAvailableLoop(
        [this, ctx](std::exception_ptr, std::optional<Loop> loop) {
            mCurLoop = std::move(loop);
            CheckDivoVaruv(ctx, mCurLoop);
        },
        ctx);
    co_yield std::move(current);
    if (mConfigLoop) co_return;
    engine::Routine config = GetDivoVaruvLoop(
        [this](std::exception_ptr, std::optional<Loop> loop) { mConfigLoop = std::move(loop); }, ctx);
    co_yield std::move(config);
}

engine::Routine DivoVaruvMainLogic::OnHotStart(Context ctx) {
    return CheckLoopAndState(std::move(ctx));
}

engine::Routine DivoVaruvMainLogic::OnLevelIndexChange(Context ctx) {
    return CheckLoopAndState(std::move(ctx));
}

// Entering a level discards the gain of the one before it.
engine::Routine DivoVaruvMainLogic::OnLevelClickAction(Context) {
    Scheme().AddCount.Set(nullptr, 0);
    co_return;
}

// Two steps: ask for the raw loop that is open, then have the service build the full loop from it.
// `onResult` gets nullopt when the activity is off, the service is absent or no loop is open, so
// callers always have mCurLoop overwritten.
engine::Routine DivoVaruvMainLogic::GetCurAvailableLoop(LoopResult onResult, Context ctx) {
    auto* service = Zur::IZurService::Get<ZurActivityLoopInterface::IActivityLoopService>();
    if (!Enabled() || !service) {
        if (onResult) onResult(nullptr, std::nullopt);
        co_return;
    }
    std::optional<ZurActivityLoopInterface::RawLoop> raw;
    // The callback writes to a local by reference, which holds because this routine waits for the
    // service's routine before it reads or leaves.
    engine::Routine available = service->GetAvailableRawLoop(
        [&raw](std::exception_ptr, std::optional<ZurActivityLoopInterface::RawLoop> loop) {
            raw = std::move(loop);
        },
        ctx, ActivityType());
    co_yield std::move(available);
    std::optional<Loop> loop;
    if (raw) {
        engine::Routine make =
            service->GetActivityLoop([&loop](std::exception_ptr, Loop l) { loop = std::move(l); }, ctx, *raw);
        co_yield std::move(make);
    }
    if (onResult) onResult(nullptr, std::move(loop));
}

// Unlike GetCurAvailableLoop this searches all raw loops, open or not, so the milestones of a
// joined race can still be read, shown and paid after its window has closed.
engine::Routine DivoVaruvMainLogic::GetDivoVaruvLoop(LoopResult onResult, Context ctx) {
    auto* service = Zur::IZurService::Get<ZurActivityLoopInterface::IActivityLoopService>();
    if (!service) {
        if (onResult) onResult(nullptr, std::nullopt);
        co_return;
    }
    std::vector<ZurActivityLoopInterface::RawLoop> raws;
    engine::Routine all = service->GetAllRawLoops(
        [&raws](std::exception_ptr, std::vector<ZurActivityLoopInterface::RawLoop> loops) {
            raws = std::move(loops);
        },
        ctx, ActivityType());
    co_yield std::move(all);
    std::optional<ZurActivityLoopInterface::RawLoop> raw;
    if (!raws.empty()) {
        // A joined race accepts only the loop whose id was stored on joining; if that is gone the
        // result is nullopt rather than another loop's milestones. Before joining, the first loop
        // in the list is used.
        if (Scheme().HasJoin.As()) {
            for (const auto& candidate : raws)
                if (candidate.LoopId == Scheme().LoopId.As()) raw = candidate;
        } else {
            raw = raws.front();
        }
    }
    std::optional<Loop> loop;
    if (raw) {
        engine::Routine make =
            service->GetActivityLoop([&loop](std::exception_ptr, Loop l) { loop = std::move(l); }, ctx, *raw);
        co_yield std::move(make);
    }
    if (onResult) onResult(nullptr, std::move(loop));
}

// Tests the loop found last against the clock at the time of the call, both ends included, so it
// turns false on its own when the window passes.
bool DivoVaruvMainLogic::CheckActivityAvailable() const {
    return mCurLoop && Contains(mCurLoop->RealStartTime, mCurLoop->RealEndTime, DateTime::Now());
}

// Uses the window saved on joining and not mCurLoop, so the answer does not depend on a loop
// lookup. It is false when nothing is joined, and times that cannot be read count as over, so a
// damaged save cannot leave a race running forever.
bool DivoVaruvMainLogic::CheckJoinedActivityFinished() const {
    if (!Scheme().HasJoin.As()) return false;
    const auto start = ReadTimeText(Scheme().RealStartTime.As());
    const auto end = ReadTimeText(Scheme().RealEndTime.As());
    if (!start || !end) {
        LogProblem("the joined race's times do not read (\"" + Scheme().RealStartTime.As() + "\", \"" +
                   Scheme().RealEndTime.As() + "\"): the race counts as over");
        return true;
    }
    return !Contains(*start, *end, DateTime::Now());
}

// For a joined race this is the moment of joining, not the loop's opening. Through BotBridge it is
// also the start the bots are given.
QxFramework::DateTime DivoVaruvMainLogic::GetActivityStartTime() const {
    if (Scheme().HasJoin.As())
        if (auto time = ReadTimeText(Scheme().JoinTime.As())) return *time;
    if (mCurLoop) return mCurLoop->RealStartTime;
    return DateTime::Now();
}

// The saved end comes first, so a joined race keeps its end even when mCurLoop is empty or already
// another loop. With neither at hand the answer is the current time.
QxFramework::DateTime DivoVaruvMainLogic::GetActivityEndTime() const {
    if (Scheme().HasJoin.As())
        if (auto time = ReadTimeText(Scheme().RealEndTime.As())) return *time;
    if (mCurLoop) return mCurLoop->RealEndTime;
    return DateTime::Now();
}

std::int32_t DivoVaruvMainLogic::GetUserItemNumber() const {
    return Scheme().CollectitemCunt.As();
}

// One step of the state machine per call. Unjoined loops go Closed, Starting, Closed; a joined
// race goes from Starting to Expired and waits there until ActivityEnd clears it.
void DivoVaruvMainLogic::CheckDivoVaruv(Context ctx, const std::optional<Loop>& loop) {
    if (!Enabled()) return;
    auto& data = Scheme();
    const DateTime now = DateTime::Now();
    const std::int32_t type = ActivityType();
    switch (CurrentState()) {
        case State::Starting: {
            // Nobody joined, so there is nothing to report or pay: the state falls back to Closed
            // once the window is gone.
            if (!data.HasJoin.As()) {
                if (!loop || !Contains(loop->RealStartTime, loop->RealEndTime, now)) SetState(State::Closed);
                return;
            }
            if (!CheckJoinedActivityFinished()) return;
            // Set before the reports below, so a later call stops at the Expired case and the end
            // is reported once.
            SetState(State::Expired);
            CheckPveAllTaskEndAndReport(ctx);
            if (auto* service = BotService()) service->SetActivated(type, false);
            Emit(EventActivityRaceEnd);
            // Level, cost and score are still those of this race here; ActivityEnd zeroes them
            // later. With a start at level 40 and the player now at 52, level_sum is 12.
            Logic::Dictionary values = RaceValues(GetCompleteTaskIndex());
            values.Set("race_end_reason", Logic::Object("timeout"));
            values.Set("rank", Logic::Object(data.PvpRankIndex.As()));
            values.Set("level_sum", Logic::Object(LevelOf() - data.RaceStartLevel.As()));
            values.Set("cost_sum", Logic::Object(CostOf() - data.RacingStartLevelCost.As()));
            values.Set("score_sum", Logic::Object(data.CollectitemCunt.As()));
            Log("activity_race_end", std::move(values));
            SendTaskEnd(1, data.LoopId.As(), 2, 1, data.PvpRankIndex.As());
            return;
        }
        // A new loop opens only from here, so an Expired race has to be cleared before the next
        // one can start.
        case State::Closed: {
            if (!loop || loop->RealStartTime > now || now > loop->RealEndTime) return;
            SetState(State::Starting);
            Emit(EventActivityLoopStart);
            Send(Zur::ZurActActivityPveStart{Config()->ActivityName(), loop->LoopId,
                                             data.LtStartCount.As() + 1});
            Send(Zur::ZurActActivityStart{type, loop->LoopId, {}});
            // Uses LtStartCount + 1, the same number InitBots gets on joining and on a cold start;
            // it stays the same until ActivityEnd raises the count.
            if (auto* service = BotService()) service->CreateBots(type, data.LtStartCount.As() + 1, 0, bots_);
            return;
        }
        case State::Expired:
            return;
    }
}

// The act comes by value: the routine may outlive the bus's copy.
engine::Routine DivoVaruvMainLogic::OnLevelEndAction(Context ctx, Zur::ZurActTileLevelEnd end) {
    auto& data = Scheme();
    // The stored state may still say Starting after the window has passed, so the clock is asked
    // as well.
    if (!Enabled() || (data.HasJoin.As() && CheckJoinedActivityFinished())) co_return;
    // ActivityEnd empties mCurLoop, so the next finished level may have to look it up again.
    if (!mCurLoop) {
        engine::Routine lookup = GetCurAvailableLoop(
            [this](std::exception_ptr, std::optional<Loop> loop) { mCurLoop = std::move(loop); }, ctx);
        co_yield std::move(lookup);
    }
    if (!mCurLoop || !CheckActivityAvailable()) co_return;
    // The window may have opened since the last check. Opening the race here lets the same win
    // join it instead of being lost.
    if (CurrentState() == State::Closed) CheckDivoVaruv(ctx, mCurLoop);
    // A finished race waiting in Expired counts nothing until it is cleared.
    if (CurrentState() == State::Expired) co_return;
    // Only a win joins. The code then goes on, so the win that joins also earns items.
    if (end.EndType == Zur::LevelEndType::Pass && !data.HasJoin.As() && CurrentState() == State::Starting)
        JoinToActivity(*mCurLoop);
    if (!data.HasJoin.As()) co_return;
    if (end.EndType == Zur::LevelEndType::Pass) {
        AddCollectItem(ctx, end);
        CheckReward(ctx);
        co_return;
    }
    // A lost level drops the multiplier to the ladder's first step. The old step is kept in
    // LastRatioIndex: losing at step 3 gives last 3, current 0. At step 0 neither value changes.
    if (data.CurPvpRatioIndex.As() > 0) {
        data.LastRatioIndex.Set(nullptr, data.CurPvpRatioIndex.As());
        data.CurPvpRatioIndex.Set(nullptr, 0);
    }
    data.AddCount.Set(nullptr, 0);
}

void DivoVaruvMainLogic::JoinToActivity(const Loop& loop) {
    auto& data = Scheme();
    // Has to come first: it zeroes RaceStartLevel and RacingStartLevelCost, which are written
    // below.
    ClearActivityData();
    data.HasJoin.Set(nullptr, true);
    data.RealStartTime.Set(nullptr, TimeText(loop.RealStartTime));
    data.RealEndTime.Set(nullptr, TimeText(loop.RealEndTime));
    data.JoinTime.Set(nullptr, TimeText(DateTime::Now()));
    data.NeedShowFlow.Set(nullptr, true);
    data.JoinRewardNeedShowFlow.Set(nullptr, true);
    data.LoopId.Set(nullptr, loop.LoopId);
    data.RaceStartLevel.Set(nullptr, LevelOf());
    data.RacingStartLevelCost.Set(nullptr, CostOf());
    data.LtRacingStartCount.Set(nullptr, data.LtRacingStartCount.As() + 1);
    // The milestones are the joined loop's from now on.
    mConfigLoop = loop;
    const std::int32_t type = ActivityType();
    if (auto* service = BotService()) {
        // The window, join time and LoopId are stored by now, so the bridge already answers with
        // the joined race's times when the service asks for them.
        service->InitBots(type, data.LtStartCount.As() + 1, 0, bots_);
        service->SetActivated(type, true);
    }
    // Sent after the scheme and mConfigLoop are set, since RaceValues reads the loop id, the start
    // count and the number of milestones from them.
    Emit(EventActivityRaceStart);
    Log("activity_race_start", RaceValues(1));
    SendTaskBegin(1, loop.LoopId, 1);
    // Only the first milestone begins here; CheckReward begins each later one when the one before
    // it is reached.
    if (CheckHasPve() && mCurLoop->Tasks.front())
        SendTaskBegin(mCurLoop->Tasks.front()->Id, data.LoopId.As(), GetMaxTaskIndex());
}

// Resets what is counted during a race. The join flag, window, LoopId and flow flags are left
// alone, so JoinToActivity and ActivityEnd set those themselves.
void DivoVaruvMainLogic::ClearActivityData() {
    auto& data = Scheme();
    data.CollectitemCunt.Set(nullptr, 0);
    data.AddCount.Set(nullptr, 0);
    data.CurPvpRatioIndex.Set(nullptr, 0);
    data.LastRatioIndex.Set(nullptr, 0);
    WritePveTaskStates({});
    data.LastIconRatioIndex.Set(nullptr, 0);
    data.LastUIRatioIndex.Set(nullptr, 0);
    data.PvpRankIndex.Set(nullptr, 0);
    data.LastUIPvpRankIndex.Set(nullptr, 0);
    data.RaceStartLevel.Set(nullptr, 0);
    data.RacingStartLevelCost.Set(nullptr, 0);
}

// Items for one win by level type, before the multiplier. With counts {1, 2, 3}, type 2 gives 3,
// and type 5, outside the list, gives the first entry, 1. An empty list gives 1.
std::int32_t DivoVaruvMainLogic::GetConfigAddKeyCount(Zur::LevelType levelType) const {
    auto* config = Config();
    const std::vector<std::int32_t> counts =
        config ? config->LevelCountCollects() : std::vector<std::int32_t>{};
    if (counts.empty()) return 1;
    const auto index = static_cast<std::int32_t>(levelType);
    if (index < 0 || index >= static_cast<std::int32_t>(counts.size())) return counts.front();
    return counts[static_cast<std::size_t>(index)];
}

std::int32_t DivoVaruvMainLogic::GetPvpRatio() const {
    return RatioAt(Scheme().CurPvpRatioIndex.As());
}

void DivoVaruvMainLogic::AddCollectItem(Context, const Zur::ZurActTileLevelEnd& act) {
    auto& data = Scheme();
    // The multiplier is read before the step moves up below, so a win is paid at the step it was
    // played on. A base of 2 at a ratio of 3 gives 6, or 12 while the double buff is on.
    std::int32_t count = GetConfigAddKeyCount(act.BaseInfo.LevelType) * GetPvpRatio();
    if (auto* plugin = CollectPlugin()) {
        // collectNum stays at the amount before doubling, while collectDoubleNum and the stored
        // counts take the doubled one.
        plugin->collectNum = count;
        if (plugin->DoubleBuffState()) {
            count *= 2;
            plugin->collectDoubleNum = count;
        }
    }
    data.AddCount.Set(nullptr, count);
    data.CollectitemCunt.Set(nullptr, data.CollectitemCunt.As() + count);
    const auto top = static_cast<std::int32_t>(RatioLadder().size()) - 1;
    const std::int32_t step = data.CurPvpRatioIndex.As();
    // With a ladder of 4 steps the top is 3: a win at step 2 stores last 2, current 3; the next
    // win stores last 3 and stays at 3.
    if (step < top) {
        data.LastRatioIndex.Set(nullptr, step);
        data.CurPvpRatioIndex.Set(nullptr, step + 1);
    } else if (step == top) {
        data.LastRatioIndex.Set(nullptr, step);
    } else {
        // A step beyond a ladder that shrank is held at its top.
        data.LastRatioIndex.Set(nullptr, top);
        data.CurPvpRatioIndex.Set(nullptr, top);
    }
    Send(Zur::ZurActActivityCollected{ActivityType(), count});
}

// Clears the race and returns to Closed. The values a caller still needs, such as the rank or the
// loop id, must be read before this call.
void DivoVaruvMainLogic::ActivityEnd() {
    auto& data = Scheme();
    // Nothing is open or joined, so a repeated call neither raises the counts nor clears the bots
    // a second time.
    if (CurrentState() == State::Closed && !data.HasJoin.As()) return;
    // Sent before the fields are cleared, because the act carries the LoopId that is set to 0
    // below.
    if (CurrentState() != State::Closed)
        Send(Zur::ZurActActivityFinish{ActivityType(), data.LoopId.As(), {}});
    // With no open loop and HasJoin false, ActivityEnabled on the home icon turns false until a
    // loop is looked up again.
    mCurLoop.reset();
    if (data.HasJoin.As()) data.LtRacingStartCount.Set(nullptr, data.LtRacingStartCount.As() + 1);
    data.HasJoin.Set(nullptr, false);
    data.RealStartTime.Set(nullptr, std::string());
    data.RealEndTime.Set(nullptr, std::string());
    data.JoinTime.Set(nullptr, std::string());
    data.NeedShowFlow.Set(nullptr, false);
    data.LoopId.Set(nullptr, 0);
    data.JoinRewardNeedShowFlow.Set(nullptr, false);
    ClearActivityData();
    SetState(State::Closed);
    // Raised once per cleared loop, which gives the next loop's bots a new number.
    data.LtStartCount.Set(nullptr, data.LtStartCount.As() + 1);
    if (auto* service = BotService()) service->ClearBots(ActivityType());
    HandleLuaStateChange();
    // Comes last: the handler makes the entrance look again and must find the race already
    // cleared.
    if (RefreshAction) RefreshAction();
}

void DivoVaruvMainLogic::HandleLuaStateChange() {
    auto* bus = Zur::IZurActService::GetInstance();
    if (!bus) return;
    auto* config = Config();
    RuvelCoroutine::WaitBlockForSeconds(bus->WaitForAct(Zur::ZurActActivityStateChanged{
                                            config ? config->ActivityName() : "", ActivityType(), "Expired"}),
                                        kStateChangedWaitSeconds, nullptr);
}

// Goes through the boot object and not the act bus; without one the event is skipped.
void DivoVaruvMainLogic::Emit(const char* event) const {
    auto boot = Logic::Pb::IBoot::GetInstance();
    if (!boot) return;
    Logic::Dictionary data;
    data["activityId"] = Logic::Object(ActivityType());
    boot->Emit(boot->NewContext("ActivityEvent"), event, Logic::Object(std::move(data)));
}

// The values are copied one by one into the act, and the call goes through WaitForAct with a time
// in seconds instead of the plain Send.
void DivoVaruvMainLogic::Log(const std::string& eventName, Logic::Dictionary values) const {
    auto* bus = Zur::IZurActService::GetInstance();
    if (!bus) return;
    Zur::ZurActActivityLog act;
    act.activityId = ActivityType();
    act.eventName = eventName;
    for (const auto& entry : values) act.eventValues[entry.key] = entry.value;
    RuvelCoroutine::WaitBlockForSeconds(bus->WaitForAct(std::move(act)), kLogWaitSeconds, nullptr);
}

// The fields shared by the race's start and end logs. It reads the scheme and mConfigLoop as they
// are now, so call it after JoinToActivity has stored them and before ActivityEnd clears them.
Logic::Dictionary DivoVaruvMainLogic::RaceValues(std::int32_t taskIndex) const {
    auto* config = Config();
    Logic::Dictionary values;
    values.Set("name", Logic::Object(config ? config->ActivityName() : std::string()));
    values.Set("classic", Logic::Object(1));
    values.Set("loop_id", Logic::Object(Scheme().LoopId.As()));
    values.Set("task_index", Logic::Object(taskIndex));
    values.Set("max_task_index", Logic::Object(GetMaxTaskIndex()));
    values.Set("lt_race_start_times", Logic::Object(Scheme().LtRacingStartCount.As()));
    values.Set("race_start_times", Logic::Object(1));
    return values;
}

void DivoVaruvMainLogic::SendTaskBegin(std::int32_t taskIndex, std::int32_t loopId,
                                       std::int32_t maxTaskIndex) const {
    Send(Zur::ZurActActivityTaskBegin{ActivityType(), loopId, taskIndex, maxTaskIndex, {}});
}

void DivoVaruvMainLogic::SendTaskEnd(std::int32_t taskIndex, std::int32_t loopId, std::int32_t reason,
                                     std::int32_t maxTaskIndex, std::int32_t rank) const {
    Zur::ZurActActivityTaskEnd act;
    act.ActivityId = ActivityType();
    act.LoopId = loopId;
    act.TaskIndex = taskIndex;
    act.MaxTaskIndex = maxTaskIndex;
    act.Rank = rank;
    act.EndReason = reason;
    Send(std::move(act));
}

// Milestones.

DivoVaruvTaskState DivoVaruvMainLogic::GetPveState(std::int32_t id) const {
    const auto states = ReadPveTaskStates();
    return static_cast<DivoVaruvTaskState>(states ? StateOf(*states, id) : 0);
}

bool DivoVaruvMainLogic::CheckHasPve() const {
    return mCurLoop && !mCurLoop->Tasks.empty();
}

// Counts the milestones that are present; null entries in the list are left out, and without a
// loop the answer is 0.
std::int32_t DivoVaruvMainLogic::GetMaxTaskIndex() const {
    if (!mConfigLoop) return 0;
    return static_cast<std::int32_t>(std::count_if(mConfigLoop->Tasks.begin(), mConfigLoop->Tasks.end(),
                                                   [](const auto& task) { return task; }));
}

// A state above 0 means reached, whether or not the reward has been collected.
std::int32_t DivoVaruvMainLogic::GetCompleteTaskIndex() const {
    if (!Scheme().HasJoin.As()) return 0;
    const auto states = ReadPveTaskStates();
    if (!states) return 0;
    return static_cast<std::int32_t>(
        std::count_if(states->begin(), states->end(), [](const auto& entry) { return entry.second > 0; }));
}

// The first milestone not yet reached. When all are reached it stays on the list's last one, so
// the progress shown has something to refer to.
std::shared_ptr<const DivoVaruvMainLogic::Task> DivoVaruvMainLogic::GetCurPveTask() const {
    if (!mConfigLoop || mConfigLoop->Tasks.empty()) return nullptr;
    const PveStates states = ReadPveTaskStates().value_or(PveStates{});
    for (const auto& task : mConfigLoop->Tasks)
        if (task && StateOf(states, task->Id) == 0) return task;
    return mConfigLoop->Tasks.back();
}

// The first milestone whose reward has not been collected, reached or not; null once all are
// collected. With states Received, Complete, 0 this gives the second, while GetCurPveTask gives
// the third.
std::shared_ptr<const DivoVaruvMainLogic::Task> DivoVaruvMainLogic::GetLastPveTask() const {
    if (!mConfigLoop) return nullptr;
    const PveStates states = ReadPveTaskStates().value_or(PveStates{});
    for (const auto& task : mConfigLoop->Tasks)
        if (task && StateOf(states, task->Id) != static_cast<std::int32_t>(DivoVaruvTaskState::Received))
            return task;
    return nullptr;
}

// The milestones a popup has to step through: those reached but not collected, then the first one
// not reached, where the list stops. With states Received, Complete, 0, 0 it returns the second
// and third.
std::vector<std::shared_ptr<const DivoVaruvMainLogic::Task>> DivoVaruvMainLogic::GetLastToCurPveTaskList()
    const {
    std::vector<std::shared_ptr<const Task>> list;
    if (!mCurLoop) return list;
    const PveStates states = ReadPveTaskStates().value_or(PveStates{});
    for (const auto& task : mCurLoop->Tasks) {
        if (!task) continue;
        const std::int32_t state = StateOf(states, task->Id);
        if (state == static_cast<std::int32_t>(DivoVaruvTaskState::Received)) continue;
        list.push_back(task);
        if (state == 0) break;
    }
    return list;
}

// Items counted towards the current milestone alone: what was collected, less the requirements
// already reached. With requirements 10, 20, 30 and 25 collected, the first is reached and the
// result is 25 - 10 = 15.
std::int32_t DivoVaruvMainLogic::GetCurPveHasCount() const {
    if (!mConfigLoop) return 0;
    const PveStates states = ReadPveTaskStates().value_or(PveStates{});
    std::int32_t total = 0;
    std::int32_t reached = 0;
    std::shared_ptr<const Task> last;
    for (const auto& task : mConfigLoop->Tasks)
        if (task) last = task;
    for (const auto& task : mConfigLoop->Tasks) {
        if (!task) continue;
        total += task->Requirement;
        // The last milestone is never subtracted, so a finished race shows it full and not empty:
        // with 10, 20, 30 and 70 collected the result is min(70, 60) - 30 = 30.
        if (task != last && StateOf(states, task->Id) > 0) reached += task->Requirement;
    }
    return std::min(Scheme().CollectitemCunt.As(), total) - reached;
}

bool DivoVaruvMainLogic::GetEndPveTaskFinishedState() const {
    if (!mConfigLoop || mConfigLoop->Tasks.empty() || !mConfigLoop->Tasks.back()) return false;
    return GetPveState(mConfigLoop->Tasks.back()->Id) == DivoVaruvTaskState::Received;
}

// Marks each milestone the collected total has reached as Complete; the rewards are paid later by
// GetShowPveReward. Requirements add up along the list, so one win can pass several.
void DivoVaruvMainLogic::CheckReward(Context) {
    if (!mConfigLoop || !CheckActivityAvailable()) return;
    auto& data = Scheme();
    // One read and at most one write of the table per pass; a missing id is added in memory.
    PveStates states = ReadPveTaskStates().value_or(PveStates{});
    // The reference it returns is into a vector that may grow on the next call, so it must be read
    // or written at once and not kept.
    auto stateOf = [&states](std::int32_t id) -> std::int32_t& {
        for (auto& [key, state] : states)
            if (key == id) return state;
        states.emplace_back(id, 0);
        return states.back().second;
    };
    const std::int32_t total = data.CollectitemCunt.As();
    const std::int32_t loopId = data.LoopId.As();
    const auto& tasks = mConfigLoop->Tasks;
    std::int64_t last = -1;
    std::int32_t sum = 0;
    bool changed = false;
    for (std::size_t i = 0; i < tasks.size(); ++i) {
        const auto& task = tasks[i];
        if (!task) continue;
        sum += task->Requirement;
        const std::int32_t state = stateOf(task->Id);
        // Begins a milestone only when the one just before it was completed in this same pass; an
        // earlier pass has sent the act otherwise. With requirements 10, 20, 30 and 35 items, the
        // first two complete (10, 30) and the third only begins, as 60 is out of reach.
        if (last >= 0 && static_cast<std::int64_t>(i) == last + 1 && state == 0) {
            SendTaskBegin(task->Id, loopId, GetMaxTaskIndex());
        } else if (state != 0) {
            continue;
        }
        if (total < sum) continue;
        stateOf(task->Id) = static_cast<std::int32_t>(DivoVaruvTaskState::Complete);
        Send(Zur::ZurActActivityPveTaskComplete{Config()->ActivityName(), loopId, task->Id,
                                                GetMaxTaskIndex()});
        SendTaskEnd(task->Id, loopId, 0, GetMaxTaskIndex(), 0);
        last = static_cast<std::int64_t>(i);
        changed = true;
    }
    if (changed) WritePveTaskStates(states);
}

void DivoVaruvMainLogic::CheckPveAllTaskEndAndReport(Context) {
    const auto states = ReadPveTaskStates();
    if (!states) return;
    // Compared with the table's entries and not the configured list: CheckReward adds an entry for
    // each milestone it looks at, reached or not. Two reached out of three entries reports a
    // timeout.
    const auto reached = static_cast<std::int32_t>(
        std::count_if(states->begin(), states->end(), [](const auto& entry) { return entry.second > 0; }));
    const auto entries = static_cast<std::int32_t>(states->size());
    auto* config = Config();
    const std::string name = config ? config->ActivityName() : std::string();
    if (reached < entries)
        Send(Zur::ZurActActivityPveAllTaskEnd{name, Scheme().LoopId.As(), reached,
                                              Zur::ZurActActivityPveAllTaskEnd::SuffixTimeout});
    else
        Send(Zur::ZurActActivityPveAllTaskEnd{name, Scheme().LoopId.As(), entries,
                                              Zur::ZurActActivityPveAllTaskEnd::SuffixComplete});
}

// Collects every Complete milestone into one reward text, so that several reached together are
// granted and shown in a single popup.
engine::Routine DivoVaruvMainLogic::GetShowPveReward() {
    if (!mConfigLoop || !Scheme().HasJoin.As()) co_return;
    auto states = ReadPveTaskStates();
    if (!states || states->empty()) co_return;
    std::string reward;
    std::vector<std::shared_ptr<const Task>> paid;
    bool changed = false;
    for (auto& [id, state] : *states) {
        if (state != static_cast<std::int32_t>(DivoVaruvTaskState::Complete)) continue;
        for (const auto& task : mConfigLoop->Tasks) {
            if (!task || task->Id != id) continue;
            for (const auto& row : task->TaskRewards) {
                // Each text is stripped of its leading box id and closed with ";", so "7|a" and
                // "b" join to "a;b;".
                if (row.Reward) reward += ItemsOf(row.Reward->RewardStr) + ";";
                paid.push_back(task);
            }
            break;
        }
        state = static_cast<std::int32_t>(DivoVaruvTaskState::Received);
        changed = true;
    }
    // Saved before the claim waits on its popup: a second call in the meantime finds no Complete
    // entry and cannot pay the same milestone twice.
    if (changed) WritePveTaskStates(*states);
    if (reward.empty()) co_return;
    // Removes the last ";" and needs the empty check above, since pop_back on an empty string is
    // undefined.
    reward.pop_back();
    // Copied before the wait, as mConfigLoop may be replaced while the popup is open; `paid` keeps
    // the tasks themselves alive.
    const std::int32_t loopId = mConfigLoop->LoopId;
    const std::int32_t maxTaskIndex = GetMaxTaskIndex();
    engine::Routine claim = ClaimReward(reward, DivoVaruvConst::RewardReason);
    co_yield std::move(claim);
    // Reported after the claim has finished. The type is 0 when the milestone's first reward row
    // is free and 1 otherwise, and -1 fills the rank, which a milestone does not have.
    for (const auto& task : paid)
        ReportActivityTaskGetReward(loopId, task->Id, maxTaskIndex,
                                    !task->TaskRewards.empty() && task->TaskRewards.front().IsFree ? 0 : 1,
                                    -1);
}

// An exact row for the place wins; otherwise the last rank row in config order serves as the one
// for all other places. With rows for 1, 2 and 3, place 4 gets the row of 3 as long as it is
// within MaxRewardRank. Places outside 1 to MaxRewardRank get an empty row.
DivoVaruvMainLogic::PvpRewardData DivoVaruvMainLogic::GetPvpRewardDataByRank(std::int32_t rank) const {
    if (rank < 1 || rank > MaxRewardRank) return {};
    auto* config = Config();
    const std::vector<PvpRewardData> rows = config ? config->PvpItems() : std::vector<PvpRewardData>{};
    const PvpRewardData* lastRankRow = nullptr;
    for (const auto& row : rows) {
        if (row.TaskIndex == 0) continue;  // a join row is paid on joining, never for a place
        if (row.Rank == rank) return row;
        lastRankRow = &row;
    }
    return lastRankRow ? *lastRankRow : PvpRewardData{};
}

// Pays the place held in PvpRankIndex and ends the race, even when there is nothing to pay.
engine::Routine DivoVaruvMainLogic::GetShowPvpReward() {
    if (!mConfigLoop || !Scheme().HasJoin.As()) {
        ActivityEnd();
        co_return;
    }
    const std::int32_t rank = Scheme().PvpRankIndex.As();
    const PvpRewardData row = GetPvpRewardDataByRank(rank);
    const std::int32_t loopId = Scheme().LoopId.As();
    // Rank, row and loop id are copied above because this clears them. It runs before the payout,
    // so a second call finds HasJoin false and pays nothing.
    ActivityEnd();
    if (row.AssetList.empty()) co_return;
    engine::Routine claim = ClaimReward(ItemsOf(row.AssetList), DivoVaruvConst::RewardReason);
    co_yield std::move(claim);
    ReportActivityTaskGetReward(loopId, 1, 1, 0, rank);
}

// The strings come by value, since the routine goes on after the caller's expression has ended.
engine::Routine DivoVaruvMainLogic::ClaimReward(std::string rewardStr, std::string reason) {
    // Paid before any popup: a popup that never shows must not lose the reward.
    auto* temp = Corvane::Assets::Bootstrap::GetComponentInChildren<ZurTile::IZurTileTemp>(false);
    if (temp) {
        temp->ClaimReward(rewardStr, reason);
    } else {
        // The fallback grants through the reward service without a popup: the text is first turned
        // into a Reward, then claimed. Each way it can fail is logged with the reward text, so the
        // loss can be traced.
        LogProblem("no host API for the reward popup; " + rewardStr + " granted without it");
        using ZurRewardInterface::Gen::IZurRewardService;
        auto* rewards = Corvane::Assets::Bootstrap::GetComponentInChildren<IZurRewardService>(false);
        if (!rewards) {
            LogProblem("no reward service either: " + rewardStr + " (" + reason + ") is not granted");
            co_return;
        }
        auto ctx = std::make_shared<Zur::ZurContext>();
        std::shared_ptr<ZurRewardInterface::Reward> reward;
        engine::Routine convert = rewards->ConvertToReward(
            [&reward](std::exception_ptr, std::shared_ptr<ZurRewardInterface::Reward> r) {
                reward = std::move(r);
            },
            ctx, rewardStr);
        co_yield std::move(convert);
        if (!reward) {
            LogProblem("the reward text does not read: " + rewardStr);
            co_return;
        }
        engine::Routine grant = rewards->DoClaimReward(
            [rewardStr](std::exception_ptr error, bool) {
                if (error) LogProblem("the grant of " + rewardStr + " failed");
            },
            ctx, *reward, reason);
        co_yield std::move(grant);
        co_return;
    }
    bool failed = false;
    // Covers both making the routine and waiting for it. An exception stops here because the
    // reward is already granted and the callers still have to report it.
    try {
        engine::Routine popup =
            temp->OpenCommonRewardPopup(DivoVaruvConst::RewardTitleTextId, 0,
                                        DivoVaruvConst::RewardButtonTextId, rewardStr, nullptr, nullptr);
        co_yield std::move(popup);
    } catch (...) {
        failed = true;
    }
    if (failed) LogProblem("the reward popup for " + rewardStr + " did not open; the reward was granted");
}

void DivoVaruvMainLogic::ReportActivityTaskGetReward(std::int32_t loopId, std::int32_t taskIndex,
                                                     std::int32_t maxTaskIndex, std::int32_t rewardType,
                                                     std::int32_t rank) {
    Zur::ZurActActivityTaskGetReward act;
    act.ActivityId = ActivityType();
    act.LoopId = loopId;
    act.TaskIndex = taskIndex;
    act.MaxTaskIndex = maxTaskIndex;
    act.RewardType = rewardType;
    act.Rank = rank;
    Send(std::move(act));
}

// Builds the table shown to the player and, as a side effect, stores the player's place in
// PvpRankIndex. GetShowPvpReward pays by that stored value and does not work it out again.
std::vector<DivoVaruvMainLogic::RankingData> DivoVaruvMainLogic::GetRankingData() {
    std::vector<RankingData> rows;
    if (auto* service = BotService())
        for (const auto& bot : service->GetBots(ActivityType())) {
            RankingData row;
            row.TeamLogoId = bot.ClanIcon;
            row.PlayerName = bot.Name;
            row.TeamId = bot.ClanId;
            row.TeamName = bot.ClanName;
            // A bot's count can be fractional; the fraction is cut off, not rounded, so 12.9 shows
            // and sorts as 12.
            row.CollectCount = std::to_string(static_cast<std::int64_t>(std::trunc(bot.ItemNumber)));
            row.IsVip = bot.IsSeasonVip;
            rows.push_back(std::move(row));
        }
    RankingData self;
    self.IsMySelf = true;
    // Stands in for the name until the tile provider is ready or when the user's name is empty.
    self.PlayerName = "You";
    self.CollectCount = std::to_string(Scheme().CollectitemCunt.As());
    if (ActivityCore::TileProvider::IsInitialize())
        if (auto user = ActivityCore::TileProvider::GetCurrentUserInfo()) {
            if (!user->UserName().empty()) self.PlayerName = user->UserName();
            self.TeamLogoId = user->ClanIcon();
            self.TeamId = user->ClanID();
            self.TeamName = user->ClanName();
            self.IsVip = user->IsSeasonVip();
        }
    // Highest count first; bots with equal counts keep the order the service gave them.
    std::stable_sort(rows.begin(), rows.end(), [](const RankingData& a, const RankingData& b) {
        return ParseCount(a.CollectCount) > ParseCount(b.CollectCount);
    });
    const std::int32_t mine = Scheme().CollectitemCunt.As();
    // The player goes in front of the first bot with the same count or less, and so wins ties:
    // against 30, 20, 10 a player with 20 takes place 2. If no bot qualifies, the row goes to the
    // end.
    auto at = std::find_if(rows.begin(), rows.end(),
                           [mine](const RankingData& row) { return ParseCount(row.CollectCount) <= mine; });
    rows.insert(at, std::move(self));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        auto& row = rows[i];
        // Places count from 1 in list order, so equal counts still get different places and
        // rewards.
        row.Ranking = static_cast<std::int32_t>(i + 1);
        const PvpRewardData reward = GetPvpRewardDataByRank(row.Ranking);
        row.RewardInfo = reward.AssetList;
        row.RewardData = std::make_shared<ArtActivityDivoVaruv::Def::RewardData>();
        row.RewardData->Type = BoxOf(reward.AssetList);
        // The player's own row, not a bot that happens to share the name.
        if (row.IsMySelf) Scheme().PvpRankIndex.Set(nullptr, row.Ranking);
    }
    return rows;
}

}  // namespace ZurActivityDivoVaruv
