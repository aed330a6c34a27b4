#pragma once
// A pending bonus: reward texts by source, the home-flow item that shows them and the moment
// that claims them.
#include <cstdint>
#include <map>
#include <string>
#include <utility>

#include "level/bonus/bonus_map.h"

namespace Corvane::Home::BonusSystem {

using ExtraInfoMap = std::map<std::string, std::string>;

class IBonusInfo {
public:
    virtual ~IBonusInfo() = default;
    virtual const BonusSourceMap& BonusMap() const = 0;
    virtual void BonusMap(BonusSourceMap map) = 0;
    virtual const std::string& BonusFlowAction() const = 0;
    virtual void BonusFlowAction(std::string action) = 0;
    virtual const std::string& BonusFlowChance() const = 0;
    virtual void BonusFlowChance(std::string chance) = 0;
    virtual bool NeedAnimationWhenColdStart() const = 0;
    virtual void NeedAnimationWhenColdStart(bool need) = 0;
    virtual const ExtraInfoMap& ExtraInfo() const = 0;
    virtual void ExtraInfo(ExtraInfoMap extra) = 0;
    virtual bool NeedAnimation() const = 0;
    virtual void NeedAnimation(bool need) = 0;
    // Folds a newer bonus of the same flow action into this one: per source the new text goes
    // in front of the old, except that a box ("|") on either side replaces it.
    virtual void MergeBonusWithSameKey(const IBonusInfo& newBonus) = 0;
};

// Pays a bonus.
class IBonusClaimer {
public:
    virtual ~IBonusClaimer() = default;
    virtual void DoClaimBonus(const IBonusInfo& bonusInfo) = 0;
};

class BonusInfo final : public IBonusInfo {
public:
    static constexpr const char* ShowMainStoryReward = "ShowMainStoryReward";

    BonusInfo() = default;
    // One entry bonusSource → bonus; shown with animation, and kept for its presentation at a
    // cold start only when it is a story reward.
    BonusInfo(std::string bonus, const std::string& bonusSource, std::string flowAction,
              std::string flowChance, ExtraInfoMap extra = {})
        : flowAction_(std::move(flowAction)),
          flowChance_(std::move(flowChance)),
          extra_(std::move(extra)),
          needAnimation_(true),
          needAnimationWhenColdStart_(flowAction_ == ShowMainStoryReward) {
        map_.Set(bonusSource, std::move(bonus));
    }

    const BonusSourceMap& BonusMap() const override { return map_; }
    void BonusMap(BonusSourceMap map) override { map_ = std::move(map); }
    const std::string& BonusFlowAction() const override { return flowAction_; }
    void BonusFlowAction(std::string action) override { flowAction_ = std::move(action); }
    const std::string& BonusFlowChance() const override { return flowChance_; }
    void BonusFlowChance(std::string chance) override { flowChance_ = std::move(chance); }
    bool NeedAnimationWhenColdStart() const override { return needAnimationWhenColdStart_; }
    void NeedAnimationWhenColdStart(bool need) override { needAnimationWhenColdStart_ = need; }
    const ExtraInfoMap& ExtraInfo() const override { return extra_; }
    void ExtraInfo(ExtraInfoMap extra) override { extra_ = std::move(extra); }
    bool NeedAnimation() const override { return needAnimation_; }
    void NeedAnimation(bool need) override { needAnimation_ = need; }
    void MergeBonusWithSameKey(const IBonusInfo& newBonus) override;

    // The count of the asset over every reward text.
    std::int32_t GetAssetCount(std::int32_t assetEnum) const;
    // The first source's reward text; empty without one.
    std::string GetBonusStr() const;

private:
    BonusSourceMap map_;
    std::string flowAction_;
    std::string flowChance_;
    ExtraInfoMap extra_;
    bool needAnimation_ = false;
    bool needAnimationWhenColdStart_ = false;
};

}  // namespace Corvane::Home::BonusSystem
