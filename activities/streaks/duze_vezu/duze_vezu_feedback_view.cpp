/*
 * Plays the purchase feedback on its prefab: each index shows a benefit on the animator, and the
 * first index of 2 or more starts the end. The end waits for the hide state, then sends the three
 * icons to the anchors set earlier. Each icon reports its landing to a shared count, and the last
 * one sets the close key, on which the logic closes the view. Anchors have to be set before the
 * end starts, since an icon without one does not fly. Two flags keep the end and the close request
 * to one run each.
 */
#include "activities/streaks/duze_vezu/duze_vezu_feedback_view.h"

#include <memory>

#include "engine/game_object.h"
#include "engine/waits.h"
#include "ui_kit/animation/animator_extend.h"
#include "ui_kit/views/art_anchor_view.h"
#include "ui_kit/widgets/world_space.h"

namespace ArtActivityDuzeVezu::Art {

void ArtDuzeVezuFeedbackPrefab::SortCurrencyViews(
    const std::vector<ArtCurrency::View::ArtCurrencyView*>& views) {
    int order = FirstCurrencySortingOrder;
    for (auto* view : views) {
        if (view) {
            view->SortingLayer(CurrencySortingLayer);
            view->SortingOrder(order);
        }
        // The order also drops for a missing view, so each slot keeps its own order: with the
        // second view missing, the others get 7 and 5.
        --order;
    }
}

void ArtDuzeVezuFeedbackPrefab::Start() {
    // The generated base starts first; the fields are used only after it.
    Gen::DuzeVezuFeedbackPrefab::Start();
    SortCurrencyViews({rewardCurrency0.Get(), rewardCurrency1.Get(), rewardCurrency2.Get()});
    if (titleView) {
        titleView->GetGameObject()->SetActive(true);
        titleView->PlayCurveAriseAni();
    }
    if (auto* animator = mainAnimator.Get()) {
        // The clips scale the benefits' texts in and, at the end, away.
        engine::Ref<engine::GameObject> animated(animator->GetGameObject());
        // The callback holds a checked reference to the object, so a scale arriving after its
        // destruction is dropped. Only x and y follow the clip; z stays 1.
        animator->BindProperty("scale", [animated](float scale) {
            if (animated) animated->GetTransform()->localScale = {scale, scale, 1};
        });
    }
    const std::array<ArtReward::View::RewardItemView*, 3> items{rewardItem0.Get(), rewardItem1.Get(),
                                                                rewardItem2.Get()};
    for (std::size_t i = 0; i < items.size(); ++i)
        if (items[i]) items[i]->Init({RewardAssets[i], nullptr}, engine::Vector3{});
}

// Indexes 0 and 1 are recorded and play aniNames at that position from the start; negative ones
// are ignored. The upper bound of 2 must match the size of aniNames.
void ArtDuzeVezuFeedbackPrefab::ShowNextReward(const std::int32_t& index) {
    if (index < 2) {
        if (index < 0) return;
        _shown.push_back(index);
        if (auto* animator = mainAnimator.Get())
            animator->Play(aniNames[static_cast<std::size_t>(index)], 0, 0);
        return;
    }
    // Further taps during the end would start a second collect and a second set of landings, so
    // only the first one gets through.
    if (inEndAnim) return;
    inEndAnim = true;
    StartRoutine(PlayEndAni());
}

void ArtDuzeVezuFeedbackPrefab::SetRewardsAnchor(const Logic::Object& value) {
    // A value of another type leaves the earlier anchors in place.
    if (const auto* anchors = value.As<std::vector<ArtConst::ArtAnchorType>>()) _rewardAnchorTypes = *anchors;
}

engine::Routine ArtDuzeVezuFeedbackPrefab::PlayEndAni() {
    if (auto* animator = mainAnimator.Get()) {
        auto hide = ArtView::Animation::AnimatorExtend::PlayWaitForComplete(animator, HideState);
        co_yield std::move(hide);
    } else {
        // Without an animator the routine still yields one frame before the icons are collected.
        co_yield engine::NextFrame;
    }
    auto collect = CollectAni();
    co_yield std::move(collect);
}

// Starts the icons one after another, 0.2 seconds apart: at about 0, 0.2 and 0.4 seconds. Each
// item accounts for one landing, so the count of 3 must stay equal to the number of items.
engine::Routine ArtDuzeVezuFeedbackPrefab::CollectAni() {
    // On the heap because flights may land after this routine's frame is gone.
    auto outstanding = std::make_shared<int>(3);
    engine::Ref<ArtDuzeVezuFeedbackPrefab> self = this;
    auto landed = [self, outstanding] {
        if (--*outstanding == 0 && self) self->OnClaimCompleted1();
    };
    const std::array<ArtReward::View::RewardItemView*, 3> items{rewardItem0.Get(), rewardItem1.Get(),
                                                                rewardItem2.Get()};
    for (std::size_t i = 0; i < items.size(); ++i) {
        // The anchor is located only when the icon's turn comes, so the icon flies to where the
        // target is at that moment. A list shorter than three leaves the remaining icons without a
        // target.
        engine::GameObject* target =
            i < _rewardAnchorTypes.size()
                ? ArtCore::ArtAnchorViewLocateSystem::LocateGameObject(_rewardAnchorTypes[i])
                : nullptr;
        // An icon without a place to fly to (or without its view) counts as landed, so the
        // view still asks to be closed.
        if (target && items[i])
            items[i]->EndAni(ArtCore::WorldSpace::Position(target->GetTransform()), false, landed);
        else
            landed();
        auto wait = engine::WaitSeconds(ItemCollectDelay);
        co_yield std::move(wait);
    }
}

void ArtDuzeVezuFeedbackPrefab::OnClaimCompleted1() {
    // Asks for the close at most once, and not on a destroyed view. The flag is set only after the
    // data is found, so a call without data does not use up the one request.
    if (_closeSent || IsDestroyed()) return;
    auto data = Data();
    if (!data) return;
    _closeSent = true;
    Gen::IDuzeVezuFeedbackPrefab::actionOnCloseFinish.Set(ContextOr("ArtDuzeVezuFeedbackPrefab.CloseFinish"),
                                                          *data, Logic::Object{});
}

// Must run before the prefab is opened, so that the open can create this class;
// OpenDuzeVezuRewardPopup calls it ahead of each open.
void RegisterDuzeVezuFeedbackView() {
    Gen::DuzeVezuFeedbackPrefab::Register<ArtDuzeVezuFeedbackPrefab>();
}

}  // namespace ArtActivityDuzeVezu::Art
