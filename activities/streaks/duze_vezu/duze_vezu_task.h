#pragma once
// One task of the pass: a reward row's cost in keys with its free and premium rewards. The
// premium one is claimable only once the pass is bought; the keys held count towards it while
// it is ongoing.
#include <memory>
#include <string>

#include "activities/core/pve_system.h"

namespace Corvane::ServerData::Requests::ActivityRelated::Systems::DuzeVezu {

class DuzeVezuTask final : public PVE::PveTask {
public:
    DuzeVezuTask(const ::Corvane::Config::ConfigServerActivityPveRewardRawMeta& row,
                 std::shared_ptr<ServerLogic::ActivityRelated::BaseActivityReporter> reporter);

    bool CanClaimIapReward() override;
    std::int32_t GetLeftCollectItems() override;
    // The reward texts of the row.
    const std::string& FreeRewardText() const { return freeText_; }
    const std::string& IapRewardText() const { return iapText_; }

private:
    std::string freeText_;
    std::string iapText_;
};

}  // namespace Corvane::ServerData::Requests::ActivityRelated::Systems::DuzeVezu
