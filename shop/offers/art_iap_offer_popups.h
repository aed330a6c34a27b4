#pragma once
// The hand-written side of the three offer popups of "art.iap" (their classes are generated from
// ArtIapAutoFlowUIPrefab.view, ArtIapNoviceUIPrefab.view and ArtIapOneFreeUIPrefab.view): the
// coin amounts and reward lists, and the buy-one-get-one-free popup's purchase bubbles, whose
// close button is locked for 1.4 s after the purchase. The "rewards" and "coinReward" keys hold
// std::vector<RewardData> and RewardData. Main thread only.
#include <string>
#include <vector>

#include "content/Catalog/Packages/art.iap/Assets/Art/art_iap_auto_flow_uiprefab_prefab.h"
#include "content/Catalog/Packages/art.iap/Assets/Art/art_iap_novice_uiprefab_prefab.h"
#include "content/Catalog/Packages/art.iap/Assets/Art/art_iap_one_free_uiprefab_prefab.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "home/rewards/reward_data.h"
#include "shop/offers/art_one_free_reward_view.h"

namespace ArtIAPCell::Art {

using RewardData = ArtReward::Def::RewardData;

std::vector<RewardData> RewardsOf(const Logic::Object& value);

class ArtIapAutoFlowUIPrefab final : public Gen::IapAutoFlowUIPrefab {
public:
    void SetCoinReward(const Logic::Object& value) override;
    void SetRewardList(const Logic::Object& value) override;
    void SetPurchaseState(const bool&) override {}
};

class ArtIapNoviceUIPrefab final : public Gen::IapNoviceUIPrefab {
public:
    void SetRewardList(const Logic::Object& value) override;
    void SetPurchaseState(const bool&) override {}
};

class ArtIapOneFreeUIPrefab final : public Gen::IapOneFreeUIPrefab {
public:
    static constexpr float PaidCopyDelay = 0.7f;
    static constexpr float CloseLockSeconds = 1.4f;

    void SetRewardList(const Logic::Object& value) override;
    void SetPurchaseState(const bool& bought) override;

private:
    static engine::Routine OpenCloseBtnClick(engine::Ref<engine::ui::Button> close);
};

// The three popup classes and ArtOneFreeRewardView for view assets. Once.
void RegisterOfferPopupViews();

}  // namespace ArtIAPCell::Art
