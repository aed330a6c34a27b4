#pragma once
// One copy of the rewards of the buy-one-get-one-free popup: the coin amount and the item cells,
// each with its reward bubble, played one after another after the purchase.
#include <vector>

#include "engine/behaviour.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "home/rewards/reward_data.h"

namespace engine::ui {
class Text;
}  // namespace engine::ui
namespace ArtCore {
class ArtAssetRewardTipsDisPlayer;
}
namespace ArtCurrency::View {
class ArtCurrencyView;
}

namespace ArtIAPCell::View {

using RewardData = ArtReward::Def::RewardData;

// One copy of the rewards of the buy-one-get-one-free popup.
class ArtOneFreeRewardView final : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Text> coinCount;
    engine::Ref<ArtCore::ArtAssetRewardTipsDisPlayer> assetRewardTipsDisPlayer;
    // The item cells after the coin amount, with their bubble displayers.
    std::vector<engine::Ref<ArtCurrency::View::ArtCurrencyView>> cells;
    std::vector<engine::Ref<ArtCore::ArtAssetRewardTipsDisPlayer>> cellTips;

    void SetRewardList(const std::vector<RewardData>& rewards);
    // One bubble per reward, "<asset>_<amount>", 0.1 s apart, after `startWait` seconds.
    engine::Routine PurchaseAnim(float startWait);

    const std::vector<RewardData>& Rewards() const { return _rewardDataList; }

private:
    std::vector<RewardData> _rewardDataList;
    std::vector<engine::Ref<ArtCore::ArtAssetRewardTipsDisPlayer>> _assetRewardTipsDisPlayers;
};

}  // namespace ArtIAPCell::View
