/*
 * Moves the event's saved run through its stages: CheckData opens or clears it, and
 * OnLevelEndAction advances or resets it when a level ends. Start subscribes to the two level acts
 * and then runs the cold-start check; a level change runs CheckData again, so a flipped config
 * switch is noticed between levels. The run lives in Scheme(), where a TargetProgress above zero
 * marks it as open and a CurProgress that has reached it marks the event as activated. The win
 * that gets there goes on to ClaimReward, which raises the flag the popup flow reads later.
 */
#include "activities/streaks/props_carnival/zodid_azodadev_data_logic.h"

#include <exception>
#include <utility>

#include "activities/streaks/props_carnival/props_carnival_data.h"
#include "core/log/log_manager.h"
#include "launch/framework/bootstrap/bootstrap.h"
#include "modules/act_types/activity_acts.h"
#include "modules/configs/interfaces/reward_interface.h"
#include "modules/context/zur_context.h"
#include "modules/host/i_zur_tile_temp.h"

namespace ZurActivityZodidAzodadev {

namespace {

using ZurActivityZodidAzodadevInterface::Scheme;
using Config_t = ZurActivityZodidAzodadevInterface::Gen::IZurActivityZodidAzodadevInterfaceConfig;

std::int32_t ActivityId() {
    auto* config = Config();
    return config ? config->ActivityId() : 0;
}

// A missing config counts as switched off, so a true answer also means Config() was not null at
// that moment; CheckData relies on this when it reads TargetLevel().
bool EventEnabled() {
    auto* config = Config();
    return config && config->Enabled();
}

// Without a bus the act is dropped.
template <class T>
void Send(T act) {
    if (auto* bus = Zur::IZurActService::GetInstance()) bus->Act(std::move(act));
}

}  // namespace

Config_t* Config() {
    if (auto* game = Corvane::Assets::Bootstrap::GetComponentInChildren<Config_t>(false)) return game;
    return ZurActivityZodidAzodadevInterface::App::Instance().Config();
}

void ZodidAzodadevActivityDataLogic::Start() {
    if (auto* bus = Zur::IZurActService::GetInstance()) {
        offLevelChange_ = bus->On<Zur::ZurActTileLevelIndexChange>(
            Zur::ZurActTileLevelIndexChange::ActName,
            [this](Context ctx, const std::string& name, const Zur::ZurActTileLevelIndexChange& act) {
                return OnLevelChangeAction(std::move(ctx), name, act);
            });
        offLevelEnd_ = bus->On<Zur::ZurActTileLevelEnd>(
            Zur::ZurActTileLevelEnd::ActName,
            [this](Context ctx, const std::string& name, const Zur::ZurActTileLevelEnd& act) {
                return OnLevelEndAction(std::move(ctx), name, act);
            });
    }
    // Started even without a bus, since the check needs only the saved data and the config.
    StartRoutine(CheckDataWhenColdStart());
}

// The handlers capture a bare this, so they have to be off the bus before the object goes.
// std::exchange empties each member before calling it, so an unsubscribe runs once even if
// OnDestroy is entered again.
void ZodidAzodadevActivityDataLogic::OnDestroy() {
    if (offLevelChange_) std::exchange(offLevelChange_, nullptr)();
    if (offLevelEnd_) std::exchange(offLevelEnd_, nullptr)();
}

engine::Routine ZodidAzodadevActivityDataLogic::CheckDataWhenColdStart() {
    auto context = std::make_shared<Zur::ZurContext>();
    engine::Routine ready = ZurActivityZodidAzodadevInterface::Data()->WaitForReady();
    co_yield std::move(ready);
    // A fly-in still pending from before the restart is dropped.
    Scheme().CollectCount.Set(nullptr, 0);
    engine::Routine check = CheckData(context);
    co_yield std::move(check);
}

// TargetProgress is the open-run marker, so repeated calls start a run once: with a TargetLevel()
// of 5 the first call takes the target from 0 to 5 and adds 1 to LtStartCount, and the next finds
// 5 and changes nothing. TargetLevel() has to be at least 1, because a stored 0 would look like a
// new start on the next check.
engine::Routine ZodidAzodadevActivityDataLogic::CheckData(Context) {
    auto& data = Scheme();
    bool reportStart = false;
    const bool enabled = EventEnabled();
    const std::int32_t target = data.TargetProgress.As();
    if (enabled && target < 1) {
        data.TargetProgress.Set(nullptr, Config()->TargetLevel());
        data.LtStartCount.Set(nullptr, data.LtStartCount.As() + 1);
        reportStart = true;
    } else if (!enabled && target > 0) {
        data.CurProgress.Set(nullptr, 0);
        data.TargetProgress.Set(nullptr, 0);
        // Both popup flags go with the counts: a reward popup still queued is dropped, and the
        // next run can offer its progress popup again.
        data.ProgressPopupShown.Set(nullptr, false);
        data.NeedToShowRewardPopup.Set(nullptr, false);
        ConsumeAsset();
        ReportActivityFinish();
    }
    // Set before the start reports go out, so a listener reacting to them already finds
    // IsDataReady() true.
    dataReady_ = true;
    if (reportStart) {
        ReportActivityStart();
        ReportActivityTaskBegin(ZodidAzodadevConst::TaskIndex);
    }
    co_return;
}

engine::Routine ZodidAzodadevActivityDataLogic::OnLevelChangeAction(Context, const std::string&,
                                                                    const Zur::ZurActTileLevelIndexChange&) {
    engine::Routine check = CheckData(std::make_shared<Zur::ZurContext>());
    co_yield std::move(check);
}

engine::Routine ZodidAzodadevActivityDataLogic::OnLevelEndAction(Context context, const std::string&,
                                                                 const Zur::ZurActTileLevelEnd& act) {
    if (!EventEnabled()) co_return;
    // Copied before the first wait, because act is a reference and may be gone when the coroutine
    // resumes.
    const Zur::LevelEndType endType = act.EndType;
    engine::Routine ready = ZurActivityZodidAzodadevInterface::Data()->WaitForReady();
    co_yield std::move(ready);
    auto& data = Scheme();
    const std::int32_t cur = data.CurProgress.As();
    const std::int32_t target = data.TargetProgress.As();
    // At 3 of 5 a loss costs nothing and returns here. At 5 of 5 it ends the activation, and the
    // target is read from the config again, so a changed TargetLevel() applies to the new count.
    if (endType != Zur::LevelEndType::Pass) {
        if (cur < target) co_return;
        data.CurProgress.Set(nullptr, 0);
        data.TargetProgress.Set(nullptr, Config()->TargetLevel());
        ConsumeAsset();
        co_return;
    }
    // An activated event takes no more points, which also limits the reward to one claim until
    // CurProgress is reset.
    if (cur >= target) co_return;
    data.CurProgress.Set(nullptr, cur + 1);
    // Set to 1 rather than raised, so two wins before the fly-in still hold back a single point.
    data.CollectCount.Set(nullptr, 1);
    if (data.CurProgress.As() < data.TargetProgress.As()) co_return;
    // Reported before the claim, so the task counts as ended even when no reward is granted.
    ReportActivityTaskEnd(ZurActivityZodidAzodadevInterface::ModuleName);
    engine::Routine claim = ClaimReward(std::move(context));
    co_yield std::move(claim);
}

engine::Routine ZodidAzodadevActivityDataLogic::ClaimReward(Context context) {
    using ZurRewardInterface::Gen::IZurRewardService;
    auto* service = Corvane::Assets::Bootstrap::GetComponentInChildren<IZurRewardService>(false);
    auto* config = Config();
    if (!service || !config) co_return;
    // The conversion runs to its end, however long it takes, so a slow one still pays.
    std::shared_ptr<ZurRewardInterface::Reward> reward;
    // The callback writes to reward by reference, which works because reward lives in this
    // coroutine's frame while the co_yield below waits. An error leaves it null.
    engine::Routine convert = service->ConvertToReward(
        [&reward](std::exception_ptr error, std::shared_ptr<ZurRewardInterface::Reward> converted) {
            if (!error) reward = std::move(converted);
        },
        context, config->RewardStr().value_or(""));
    co_yield std::move(convert);
    if (!reward) {
        Basic::Log::LogManager::LogFatal("ZodidAzodadevActivityDataLogic.ClaimReward no reward", nullptr,
                                         "Activity", "P1");
        co_return;
    }
    auto granted = std::make_shared<bool>(false);
    engine::Routine claim =
        service->DoClaimReward([granted](std::exception_ptr error, bool ok) { *granted = !error && ok; },
                               context, *reward, ZodidAzodadevConst::AssetReason);
    co_yield std::move(claim);
    if (!*granted) co_return;
    // Only a paid reward is presented.
    Scheme().NeedToShowRewardPopup.Set(nullptr, true);
    ReportActivityTaskGetReward(ZurActivityZodidAzodadevInterface::ModuleName);
}

void ZodidAzodadevActivityDataLogic::ConsumeAsset() {
    auto* temp = Corvane::Assets::Bootstrap::GetComponentInChildren<ZurTile::IZurTileTemp>(false);
    if (!temp) return;
    // One owned unit is sent as a change of -1; with none owned nothing is sent, so a repeated
    // call has no further effect.
    const std::int32_t owned = temp->GetAssetCount(ZurTile::AssetEnum::props_carvinal);
    if (owned > 0)
        temp->ChangeAssetCount(ZurTile::AssetEnum::props_carvinal, -owned, ZodidAzodadevConst::AssetReason);
}

void ZodidAzodadevActivityDataLogic::ReportActivityStart() {
    Zur::ZurActActivityStart act;
    act.ActivityId = ActivityId();
    Send(std::move(act));
}

// The same constant is sent as the highest index, so the event's task is reported as the last one.
void ZodidAzodadevActivityDataLogic::ReportActivityTaskBegin(std::int32_t taskIndex) {
    Zur::ZurActActivityTaskBegin act;
    act.ActivityId = ActivityId();
    act.TaskIndex = taskIndex;
    act.MaxTaskIndex = ZodidAzodadevConst::TaskIndex;
    Send(std::move(act));
}

void ZodidAzodadevActivityDataLogic::ReportActivityTaskEnd(const std::string&) {
    Zur::ZurActActivityTaskEnd act;
    act.ActivityId = ActivityId();
    act.TaskIndex = ZodidAzodadevConst::TaskIndex;
    act.MaxTaskIndex = ZodidAzodadevConst::TaskIndex;
    act.EndReason = 0;
    Send(std::move(act));
}

void ZodidAzodadevActivityDataLogic::ReportActivityTaskGetReward(const std::string&) {
    Zur::ZurActActivityTaskGetReward act;
    act.ActivityId = ActivityId();
    act.TaskIndex = ZodidAzodadevConst::TaskIndex;
    act.MaxTaskIndex = ZodidAzodadevConst::TaskIndex;
    act.RewardType = 0;
    Send(std::move(act));
}

void ZodidAzodadevActivityDataLogic::ReportActivityFinish() {
    Zur::ZurActActivityFinish act;
    act.ActivityId = ActivityId();
    Send(std::move(act));
}

}  // namespace ZurActivityZodidAzodadev
