#pragma once
// The reward API handed to the card module as a component type ("tile_reward_type").
#include "engine/behaviour.h"
#include "modules/host/i_tile_reward.h"

namespace Corvane::Launch::Modules::Zur {

class TileReward final : public engine::Behaviour, public ZurTile::ITileReward {
public:
    bool IsSingleReward(const std::string& rewardStr, std::int32_t& assetId, std::int32_t& count) override;
    void ShowCardBookRewardPopup(const std::string& rewardStr, const std::string& bookPath,
                                 std::function<void()> onTap, std::function<void()> onClose) override;
    ArtTile::ArtRewardView::Def::RewardData GetRewardData(const std::string& assetReward) override;
    ArtReward::Def::RewardData GetArtRewardData(const std::string& assetReward) override;

    // "x5" for a count; "<sprite=0> 1h30m" for a time in minutes.
    static std::string PropContent(bool byTime, std::int32_t value);
};

}  // namespace Corvane::Launch::Modules::Zur
