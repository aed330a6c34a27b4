#pragma once
// Where the boat race stands in its loop. Unlike the shared machine it joins only through the
// race's own claim, keeps its loop timer while Completed (so a race left unclaimed expires at the
// loop's end) and, within a loop, a claimed race opens the next one of the same loop.
//
//   auto info = std::make_shared<WaterRaceInfo>();
//   info->AddLoopStartAction(onLoopStart);
//   info->Init(meta);
//
// Main thread only.
#include <vector>

#include "activities/core/default_info.h"
#include "core/delegate.h"

namespace Corvane::ServerData::Requests::ActivityRelated::Systems::WaterRace {

class WaterRaceInfo final : public System::DefaultInfo {
public:
    using ActivityState = Enums::ActivityState;
    using LoopAction = core::Delegate<void()>;

    WaterRaceInfo() : DefaultInfo(ActivityType::WaterRace) {}

    // The manager's joins do nothing: the race is joined by its claim of task 0.
    void TryJoin() override {}
    // CanJoin -> Active while now lies in the loop.
    void Join() { DefaultInfo::TryJoin(); }
    void TryFinish() override;

    void AddLoopStartAction(const LoopAction& action) { _loopStartAction.push_back(action); }
    void AddLoopFinishAction(const LoopAction& action) { _loopFinishAction.push_back(action); }

protected:
    void RecalculateState() override;
    ActivityUpdateSource GetStateSource() override { return ActivityUpdateSource::WaterRaceStateChange; }
    bool TicksIn(ActivityState state) const override {
        return state == ActivityState::CanJoin || state == ActivityState::Active ||
               state == ActivityState::Completed;
    }

private:
    static void Run(const std::vector<LoopAction>& actions);
    void FinishLoop(bool loopFinishAction);

    std::vector<LoopAction> _loopStartAction;
    std::vector<LoopAction> _loopFinishAction;
};

}  // namespace Corvane::ServerData::Requests::ActivityRelated::Systems::WaterRace
