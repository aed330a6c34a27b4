#pragma once
// The booster facts of the player: the attribute store, the asset table, the level record and the
// preferences (the shuffle count of the level).
#include "board/boosters/prop_facts.h"

namespace Corvane::GamePlayer::Data::Services::Prop {

class PlayerPropFacts final : public IPropFacts {
public:
    std::int32_t GetPropLeftCount(AssetEnum propType) override;
    std::int32_t GetTargetCount(AssetEnum propType) override;
    std::int32_t GetUnlockLevel(AssetEnum propType) override;
    std::int32_t GetCurrentLevelIndex() override;
    std::int32_t GetCurrentLevelCost() override;
    bool IsFreeGuidedUse(AssetEnum propType) override;
    void SpendProp(AssetEnum propType) override;
    std::int32_t GetShuffleUseTimes() override;
    void SetShuffleUseTimes(std::int32_t times) override;
    // The analytics layer comes later: events go nowhere until then.
    void ReportEvent(const std::string&, const ReportParams&) override {}
    void LogAbAction(const std::string& actionName, std::int32_t count) override;
};

}  // namespace Corvane::GamePlayer::Data::Services::Prop
