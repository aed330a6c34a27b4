/*
 * Shows a reward as a short-lived tip whose items appear one after another. DoShow parses the
 * reward text and starts BuildAsg, which copies the item template into named slots, pausing after
 * each one. RewardItemAsg fills and animates a single copy. After a final hold the tip destroys
 * itself through HideInternal, which is also the way out when the text cannot be read.
 */
#include "home/bubbles/reward_tips.h"

#include <string>
#include <utility>

#include "core/log/log_manager.h"
#include "engine/game_object.h"
#include "engine/waits.h"
#include "home/currency/art_currency_view_service.h"
#include "ui_kit/animation/animator_extend.h"
#include "ui_kit/widgets/bubble/bubble_manager.h"
#include "ui_kit/widgets/world_space.h"

namespace ArtTile::ArtBubble::Bubble {

using ArtCore::WorldSpace;

// If no service is registered under that name, the view keeps the one it already has.
void RewardItemAsg::AddRewardView(const AssetData& assetData) {
    auto* view = artCurrencyView.Get();
    if (!view) return;
    if (auto* service = ArtCurrency::View::IArtCurrencyViewService::Get("bubbleReward"))
        view->viewService = service;
    view->SetCurrencyType(assetData.Type);
    view->SetInfo(assetData.Info);
}

void RewardItemAsg::PlayAnimation() {
    if (auto* group = spriteGroup.Get()) group->RefreshRenderers();
    if (tipsAnimator) StartRoutine(PlayWaitForComplete(tipsAnimator));
}

// The animator is held as a Ref and checked when the routine runs, since it may be gone by then.
// The inner routine is moved into the yield, so this one waits for the animation to finish.
engine::Routine RewardItemAsg::PlayWaitForComplete(engine::Ref<engine::anim::Animator> animator) {
    if (!animator) co_return;
    auto play = ArtView::Animation::AnimatorExtend::PlayWaitForComplete(animator.Get(), PlayTipAni);
    co_yield std::move(play);
}

// Never returns more than the number of assets, so BuildAsg can index with it. Items beyond
// MaxItems are logged and not shown.
int ArtAssetRewardTips::GetItemCount(const BubbleData& rewardData) {
    const int n = static_cast<int>(rewardData.Assets.size());
    if (n <= MaxItems) return n;
    Basic::Log::LogManager::LogFatal("Assets Count More : " + std::to_string(n), nullptr,
                                     "ArtAssetRewardTips", "P2");
    return MaxItems;
}

// A parameter of another type leaves the tip untouched, as the cast is checked before anything
// changes.
void ArtAssetRewardTips::DoShow(const Infrastructure::Bubble::BubbleParamPtr& param) {
    auto typed = std::dynamic_pointer_cast<const ArtCore::ArtAssetRewardTipsParam>(param);
    if (!typed) return;
    _param = typed;
    if (auto* target = targetPos.Get()) WorldSpace::SetLocalPosition(target->GetTransform(), {0, 1.2f, 0});
    if (auto* group = SortingGroup.Get())
        group->SetSortingOrder(Infrastructure::Bubble::BubbleManager::SortingOrder + typed->sortingOrder + 1);
    GetGameObject()->SetActive(true);
    BubbleData data = RewardHelper::ParseReward(typed->Reward);
    if (!data.Ok()) {
        Basic::Log::LogManager::LogFatal("TryGetShowData fail " + typed->Reward, nullptr,
                                         "ArtAssetRewardTips", "P2");
        // Destroys the tip, so nothing may use it after this call.
        HideInternal();
        return;
    }
    StartRoutine(BuildAsg(engine::Ref<ArtAssetRewardTips>(this), std::move(data)));
}

// Static and working through a Ref, because the tip can be destroyed during any of the waits; the
// loop condition checks it again before each item.
engine::Routine ArtAssetRewardTips::BuildAsg(engine::Ref<ArtAssetRewardTips> self, BubbleData rewardData) {
    const int n = GetItemCount(rewardData);
    for (int i = 1; i <= n && self; ++i) {
        auto* tips = self.Get();
        // The slot layout depends on the total: the second of three items looks in the list whose
        // name ends in "3" for the slot ending in "3_2". Slots count from 1 and assets from 0,
        // hence the i - 1 below.
        auto* list =
            tips->rewardPosList ? tips->rewardPosList->FindChild(ListPathName + std::to_string(n)) : nullptr;
        std::string slotName = ItemPathName;
        slotName += std::to_string(n);
        slotName += "_";
        slotName += std::to_string(i);
        auto* slot = list ? list->FindChild(slotName) : nullptr;
        auto* parent = tips->targetPos ? tips->targetPos.Get() : tips->GetGameObject();
        // The copy becomes a child of targetPos but takes the slot's local position, so the two
        // parents must share the same local space for it to land on the slot. Without a slot it
        // stays where the template put it.
        if (auto* copy = tips->rewardItem.Instantiate(parent)) {
            copy->SetActive(true);
            if (slot)
                WorldSpace::SetLocalPosition(copy->GetTransform(),
                                             WorldSpace::LocalPosition(slot->GetTransform()));
            if (auto* item = copy->GetComponent<RewardItemAsg>()) {
                item->AddRewardView(rewardData.Assets[static_cast<std::size_t>(i - 1)]);
                item->PlayAnimation();
            }
        }
        co_yield engine::WaitSeconds(tips->nextDelay);
    }
    // The hold grows with the number of items and starts after the last item's own delay.
    co_yield engine::WaitSeconds(static_cast<double>(n) * HoldSecondsPerItem);
    if (auto* tips = self.Get()) tips->HideInternal();
}

// Ends the tip for good: the object itself is destroyed, not just hidden, so another show needs a
// new instance.
void ArtAssetRewardTips::HideInternal() {
    GetGameObject()->SetActive(false);
    if (auto* target = targetPos.Get())
        for (std::size_t i = 0; i < target->ChildCount(); ++i) engine::Object::Destroy(target->Child(i));
    engine::Object::Destroy(GetGameObject());
}

}  // namespace ArtTile::ArtBubble::Bubble
