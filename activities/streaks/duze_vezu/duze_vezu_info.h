#pragma once
// Where the pass stands in the event calendar: CanJoin, Active while its loop runs, Expired at
// the loop's end, back to NotEnable only once nothing is left unclaimed and the finish popup
// has been shown, so the season's rest is never lost. Never Completed.
//
//   auto info = std::make_shared<DuzeVezuInfo>();
//   info->Init(meta);
//   info->AddLoopFinishAction(onLoopFinished);
//
// Main thread only.
#include <vector>

#include "activities/core/default_info.h"
#include "core/delegate.h"

namespace Corvane::ServerData::Requests::ActivityRelated::Systems::DuzeVezu {

class DuzeVezuInfo final : public System::DefaultInfo {
public:
    using LoopFinishAction = core::Delegate<void()>;

    DuzeVezuInfo() : DefaultInfo(ActivityType::DuzeVezu) {}

    void TryComplete() override {}
    void TryFinish() override {}
    void AddLoopFinishAction(const LoopFinishAction& action) { _loopFinishAction.push_back(action); }

protected:
    void RecalculateState() override;
    ActivityUpdateSource GetStateSource() override { return ActivityUpdateSource::DuzeVezuStateChange; }

private:
    bool FinishPopupShown() const;

    std::vector<LoopFinishAction> _loopFinishAction;
};

}  // namespace Corvane::ServerData::Requests::ActivityRelated::Systems::DuzeVezu
