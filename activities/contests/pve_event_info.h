#pragma once
// The state of a collect-and-claim event of this subsystem over its loops: the shared state
// machine, which also tells its loop-finish actions when a played loop is over (before the loop
// is cleared, so they still see the track of that loop). The treasures never complete; the
// balloon rise completes once its whole ladder is claimed.
#include <functional>
#include <vector>

#include "activities/core/default_info.h"

namespace Corvane::ServerData::Requests::ActivityRelated::Systems::PveEvents {

class PveEventInfo : public System::DefaultInfo {
public:
    PveEventInfo(ActivityType type, ActivityUpdateSource stateSource)
        : DefaultInfo(type), stateSource_(stateSource) {}

    void TryComplete() override {}
    void TryFinish() override {}
    void AddLoopFinishAction(std::function<void()> action) { _loopFinishAction.push_back(std::move(action)); }

protected:
    void RecalculateState() override;
    ActivityUpdateSource GetStateSource() override { return stateSource_; }

private:
    ActivityUpdateSource stateSource_;
    std::vector<std::function<void()>> _loopFinishAction;
};

}  // namespace Corvane::ServerData::Requests::ActivityRelated::Systems::PveEvents

namespace Corvane::ServerData::Requests::ActivityRelated::Systems::GoldenTreasure {
class GoldenTreasureInfo final : public PveEvents::PveEventInfo {
public:
    GoldenTreasureInfo()
        : PveEventInfo(ActivityType::GoldenTreasure, ActivityUpdateSource::GoldenTreasureStateChange) {}
};
}  // namespace Corvane::ServerData::Requests::ActivityRelated::Systems::GoldenTreasure

namespace Corvane::ServerData::Requests::ActivityRelated::Systems::BountyTreasure {
class BountyTreasureInfo final : public PveEvents::PveEventInfo {
public:
    BountyTreasureInfo()
        : PveEventInfo(ActivityType::BountyTreasure, ActivityUpdateSource::BountyTreasureStateChange) {}
};
}  // namespace Corvane::ServerData::Requests::ActivityRelated::Systems::BountyTreasure

namespace Corvane::ServerData::Requests::ActivityRelated::Systems::BalloonRise {
class BalloonRiseInfo final : public PveEvents::PveEventInfo {
public:
    BalloonRiseInfo()
        : PveEventInfo(ActivityType::BalloonRise, ActivityUpdateSource::BalloonRiseStateChange) {}
    // The whole ladder is claimed: Completed, and on through the finished loop.
    void TryComplete() override;
};
}  // namespace Corvane::ServerData::Requests::ActivityRelated::Systems::BalloonRise
