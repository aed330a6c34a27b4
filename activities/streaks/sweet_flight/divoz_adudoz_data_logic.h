#pragma once
// The vivud oredaz's rules: one run per loop of the loop service; each won level climbs a step
// along the loop's tasks laid end to end, a reached task's reward becomes claimable, a lost or
// quit level falls back to the last reached task (or to the start under fail strategy 1). The
// run settles when the last task is reached or the loop ends, and closes once every reached
// reward is claimed. Sits on the module's object beside its loop manager; main thread only.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "activities/streaks/sweet_flight/divoz_adudoz_loop_manager.h"
#include "activities/streaks/sweet_flight/sweet_flight_data.h"
#include "engine/behaviour.h"
#include "engine/routine.h"
#include "modules/act/i_zur_act_service.h"
#include "modules/act_types/activity_acts.h"
#include "modules/tile_acts/zur_tile_game_acts.h"

namespace ZurActivityDivozAdudoz {

class DivozAdudozDataLogic final : public engine::Behaviour {
public:
    using Loop = DivozAdudozLoopManager::Loop;
    using Context = std::shared_ptr<Zur::IZurContext>;

    DivozAdudozLoopManager* loopManager = nullptr;

    void OnLoopEnd(const Loop& alreadyEndLoop);
    engine::Routine CheckActivityState(Logic::Object source, std::optional<Loop> alreadyEndLoop);
    std::map<std::int32_t, std::string> GetTaskStates();
    void ClaimReward(const std::string& rewardStr, const std::string& reason);
    void OnActivityEnd(const std::optional<Loop>& alreadyEndLoop);

    engine::Routine OnLevelEndAction(Context context, const std::string& actName,
                                     const Zur::ZurActTileLevelEnd& act);
    engine::Routine OnRewardClaimed(Context context, const std::string& actName,
                                    const ActDivozAdudozOnRewardClaimed& act);

    void ReportActivityStart(std::int32_t loopId);
    void ReportActivityTaskBegin(const Loop& loop, std::int32_t taskIndex);
    void ReportActivityTaskEnd(const Loop& loop, std::int32_t taskIndex);
    void ReportActivityTaskGetReward(const Loop& loop, const ZurActivityLoopInterface::Task& task);
    void ReportActivityFinish(std::int32_t loopId);
    void ReportActivityPveStart(std::int32_t ltStartCount, std::int32_t loopId);
    void ReportActivityPveTaskComplete(std::int32_t loopId, std::int32_t taskIndex,
                                       std::int32_t maxTaskIndex);
    void ReportActivityPveTaskGetReward(std::int32_t loopId, std::int32_t taskIndex);
    void ReportActivityPveAllTaskEnd(const std::string& reason);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine ColdStart();
    engine::Routine StartRun();

    std::vector<Zur::Unsubscribe> _cancelActionList;
    int loopEndToken_ = 0;
    // A check waiting on the loop service holds off the next, so a run starts and reports once.
    bool refreshing_ = false;
};

}  // namespace ZurActivityDivozAdudoz
