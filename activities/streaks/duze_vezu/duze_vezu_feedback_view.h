#pragma once
// The purchase feedback after the premium pass was bought: three benefits, one per tap (the extra
// slot, the lives, the box), then the three icons fly to their places on the screen and the view
// asks to be closed. The logic writes `rewardIndex` with each tap's texts (0 and 1 show a benefit,
// 2 or more start the end once) and closes the view on "actionOnCloseFinish". Each benefit plays
// its state on the view's animator; the end plays "hide" to its end before the icons fly.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "content/Catalog/Packages/art.activity.tile.pass/Assets/Art/art_duze_vezu_feedback_prefab_prefab.h"
#include "engine/routine.h"
#include "ui_binding/views/act_type.h"

namespace ArtActivityDuzeVezu::Art {

class ArtDuzeVezuFeedbackPrefab : public Gen::DuzeVezuFeedbackPrefab {
public:
    static constexpr const char* Address =
        "Packages/art.activity.tile.pass/Assets/Art/ArtDuzeVezuFeedbackPrefab.prefab";
    static constexpr float ItemCollectDelay = 0.2f;
    // The icons' assets in item order: the extra slot, a free life, the pass's box.
    static constexpr std::array<std::int32_t, 3> RewardAssets{508, 201, 921};

    // The animator's states: the first two benefits, and the end.
    static constexpr std::array<const char*, 2> aniNames{"benefit_1", "benefit_2"};
    static constexpr const char* HideState = "hide";

    static constexpr const char* CurrencySortingLayer = "Ui";
    static constexpr int FirstCurrencySortingOrder = 7;

    // Each currency view draws under the one before it: orders 7, 6, 5, ... on the "Ui" layer.
    static void SortCurrencyViews(const std::vector<ArtCurrency::View::ArtCurrencyView*>& views);

    void ShowNextReward(const std::int32_t& index) override;
    void SetRewardsAnchor(const Logic::Object& value) override;

    const std::vector<ArtConst::ArtAnchorType>& RewardsAnchor() const { return _rewardAnchorTypes; }
    bool InEndAnim() const { return inEndAnim; }
    // The benefits shown so far by a tap (0 and 1).
    const std::vector<std::int32_t>& ShownBenefits() const { return _shown; }

protected:
    void Start() override;

private:
    engine::Routine PlayEndAni();
    engine::Routine CollectAni();
    void OnClaimCompleted1();

    std::vector<ArtConst::ArtAnchorType> _rewardAnchorTypes;
    std::vector<std::int32_t> _shown;
    bool inEndAnim = false;
    bool _closeSent = false;
};

void RegisterDuzeVezuFeedbackView();

}  // namespace ArtActivityDuzeVezu::Art
