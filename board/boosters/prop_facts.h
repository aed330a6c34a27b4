#pragma once
// The player facts the booster rules read and the few effects they have outside the board: what
// is owned, the asset table's columns, the current level and its cost, spending a booster, the
// shuffle count of the level and the booster reports. A game is given its facts (level/loading
// reads the player's); the part's data locator holds them.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "state/store/asset_enum.h"

namespace Corvane::GamePlayer::Data::Services::Prop {

// A report's parameters in their order: a later entry of a name replaces the earlier one in place.
using ReportParams = std::vector<std::pair<std::string, std::string>>;

class IPropFacts {
public:
    using AssetEnum = ServerData::Actions::AssetEnum;
    virtual ~IPropFacts() = default;
    virtual std::int32_t GetPropLeftCount(AssetEnum propType) = 0;
    virtual std::int32_t GetTargetCount(AssetEnum propType) = 0;
    virtual std::int32_t GetUnlockLevel(AssetEnum propType) = 0;
    virtual std::int32_t GetCurrentLevelIndex() = 0;
    // The player's recorded cost of the current level; 0 without an entry.
    virtual std::int32_t GetCurrentLevelCost() = 0;
    // The free guided first use of a newly unlocked booster.
    virtual bool IsFreeGuidedUse(AssetEnum propType) = 0;
    // Spends one and records the use ("use_prop").
    virtual void SpendProp(AssetEnum propType) = 0;
    virtual std::int32_t GetShuffleUseTimes() = 0;
    virtual void SetShuffleUseTimes(std::int32_t times) = 0;
    // An event for the ES platform, and an AB-test app action.
    virtual void ReportEvent(const std::string& eventName, const ReportParams& params) = 0;
    virtual void LogAbAction(const std::string& actionName, std::int32_t count) = 0;
};

}  // namespace Corvane::GamePlayer::Data::Services::Prop
