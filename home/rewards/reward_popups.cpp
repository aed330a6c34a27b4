/*
 * Runs a show from appearance to claim. PlayAppearAnimation plays the titles and brings in the
 * items or the box, ClickForContinue sends the items off, and OnClaimCompleted reports to the view
 * once the last has ended. _isClick is the gate between these steps: it starts true, opens when
 * the popup is ready for a tap and shuts at the tap. RewardList, Delay and the collect points have
 * to be set before the step that reads them. Waiting code sits in static routines that hold a Ref
 * and test it after a wait, since the popup may be gone by then.
 */
#include "home/rewards/reward_popups.h"

#include <cstdio>
#include <memory>
#include <utility>

#include "engine/waits.h"
#include "ui_binding/views/act_type.h"
#include "ui_binding/views/art_act_service.h"
#include "ui_binding/views/art_prefab.h"
#include "ui_kit/views/art_anchor_view.h"
#include "ui_kit/widgets/world_space.h"

namespace ArtReward::View {

namespace {

using ArtCore::WorldSpace;

// "%g" keeps six significant digits and drops trailing zeros: 1.5 gives "1.5", 12.345678 gives
// "12.3457". The result fits the 32 bytes for any float.
std::string Number(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    return text;
}

void Clear(const engine::Ref<engine::ui::Image>& image) {
    if (auto* i = image.Get()) i->SetColor({0, 0, 0, 0});
}

}  // namespace

// ---- the base ----

void BaseRewardPopup::MoveTo(engine::Vector3& point, std::int32_t anchorType) {
    auto* target = ArtCore::ArtAnchorViewLocateSystem::LocateGameObject(
        static_cast<ArtConst::ArtAnchorType>(anchorType));
    // Without a located anchor the point stays as it was, so a popup shown alone still has the
    // header's default targets, such as (0, -9, 0) for props.
    if (target) point = WorldSpace::Position(target->GetTransform());
}

void BaseRewardPopup::SetPropCollectPoint(std::int32_t anchorType) {
    MoveTo(PropCollectPoint, anchorType);
}

void BaseRewardPopup::SetLifeCollectPoint(std::int32_t anchorType) {
    MoveTo(LifeCollectPoint, anchorType);
}

void BaseRewardPopup::SetCoinCollectPoint(std::int32_t anchorType) {
    // The flag follows the anchor type alone: a non-zero type turns the coin move on even if no
    // anchor is found and the old point remains.
    UseCoinMoveAni = anchorType != 0;
    MoveTo(CoinCollectPoint, anchorType);
}

int BaseRewardPopup::GetItemCount() const {
    // Capped because slot layouts end at ten: a list of 12 gives 10, and the last two entries get
    // no item view.
    return static_cast<int>(std::min<std::size_t>(RewardList.size(), RewardIteMaxCount));
}

engine::Vector3 BaseRewardPopup::CollectPointOf(std::int32_t assetId) const {
    // The ranges are inclusive: 1003 flies to the coin point, 1004 falls through to the prop
    // point, as does any id not listed here.
    if (assetId == 100 || (assetId >= 1001 && assetId <= 1003)) return CoinCollectPoint;
    if (assetId == 200 || assetId == 201 || assetId == 300) return LifeCollectPoint;
    return PropCollectPoint;
}

void BaseRewardPopup::PlayAppearAnimation() {
    if (auto* title = titleView.Get()) title->PlayCurveAriseAni();
    if (auto* tip = tipView.Get()) tip->PlayShowAni();
    if (auto* details = detailsView.Get()) details->PlayShowAni();
    if (auto* tip = detailsTipView.Get()) tip->PlayShowAni();
}

void BaseRewardPopup::PlayHideAnimation() {
    if (auto* title = titleView.Get()) title->PlayHideAni();
    if (auto* tip = tipView.Get()) tip->PlayHideAni();
    if (auto* details = detailsView.Get()) details->PlayHideAni();
    if (auto* tip = detailsTipView.Get()) tip->PlayHideAni();
}

void BaseRewardPopup::AutoCollectReward(std::int32_t type) {
    // Delay has to be set before this call. Type 3 is left out because the box needs two taps, one
    // to open it and one to collect.
    if (Delay <= 0 || !GetGameObject()->ActiveInHierarchy() || type == 3) return;
    if (auto* tip = tipView.Get()) tip->GetGameObject()->SetActive(false);
    StartRoutine(AutoCollect(this));
}

// Bounds the wait in AutoCollect: after 3 s it goes on even if ItemsAppearFinish has not turned
// true.
engine::Routine BaseRewardPopup::MaxAppearTime(engine::Ref<BaseRewardPopup> self) {
    co_yield engine::WaitSeconds(3);
    if (self) self->itemAppearMaxTimeFinish = true;
}

engine::Routine BaseRewardPopup::AutoCollect(engine::Ref<BaseRewardPopup> self) {
    self->StartRoutine(MaxAppearTime(self));
    while (self && !self->ItemsAppearFinish() && !self->itemAppearMaxTimeFinish) co_yield engine::NextFrame;
    if (!self) co_return;
    // Delay counts from the end of the appearance, not from the start of the show: items ready
    // after 1 s and a Delay of 2 give the tap at about 3 s.
    co_yield engine::WaitSeconds(self->Delay);
    if (self) self->ClickForContinue();
}

// Builds the action with its arguments as a query. A coin at (1.5, -2, 0) with count 50 gives
// "actionOnClaimCompleted?x=1.5&y=-2&z=0&v=50"; without a coin there is only "?v=-1", so a reader
// can't rely on x, y and z being present.
std::string BaseRewardPopup::GetClaimCompletedAction() const {
    std::string uri = ActionOnClaimCompleted;
    if (!CoinPoint) return uri + "?v=-1";
    uri += "?x=";
    uri += Number(CoinPoint->X);
    uri += "&y=";
    uri += Number(CoinPoint->Y);
    uri += "&z=";
    uri += Number(CoinPoint->Z);
    uri += "&v=";
    uri += std::to_string(CoinData.Info ? CoinData.Info->Count : 0);
    return uri;
}

void BaseRewardPopup::RaiseAction(const std::string& uri) {
    // The nearest ArtPrefab at or above the popup gets the action, and the walk stops there; with
    // none on the way up the action is dropped.
    for (auto* t = GetTransform(); t; t = t->Parent())
        if (auto* view = t->GetGameObject()->GetComponent<ArtCore::ArtPrefab>()) {
            view->OnAction(uri);
            return;
        }
}

void BaseRewardPopup::SendAct(int actType) {
    ArtCore::IArtActService::Act(static_cast<ArtConst::ActType>(actType), {}, ArtCore::ActSource(this));
}

// For a count of 3 this looks for "RewardItemList3" and in it "ListItem3_1" to "ListItem3_3". A
// single missing slot empties the whole result, so no items are copied and the collecting tap
// completes the claim at once.
std::vector<engine::GameObject*> BaseRewardPopup::Slots(engine::GameObject* targets, int count) const {
    std::vector<engine::GameObject*> slots;
    if (!targets || count <= 0) return slots;
    engine::GameObject* layout = targets->FindChild(ListPathName + std::to_string(count));
    if (!layout) return slots;
    for (int i = 1; i <= count; ++i) {
        std::string name = ItemPathName + std::to_string(count);
        name += "_";
        name += std::to_string(i);
        engine::GameObject* slot = layout->FindChild(name);
        if (!slot) return {};
        slots.push_back(slot);
    }
    return slots;
}

std::vector<engine::Ref<RewardItemView>> BaseRewardPopup::CopyItemViews(const ArtCore::ObjectTemplate& item,
                                                                        engine::GameObject* targets,
                                                                        engine::GameObject* center,
                                                                        bool takeSlotScale) {
    std::vector<engine::Ref<RewardItemView>> views;
    const int count = GetItemCount();
    const auto slots = Slots(targets, count);
    // `i` indexes slots and RewardList alike. This stays in range because there are no more slots
    // than GetItemCount allows, and a skipped copy does not shift later entries.
    for (int i = 0; i < static_cast<int>(slots.size()); ++i) {
        engine::GameObject* copy = item.Instantiate(center ? center : GetGameObject());
        if (!copy) continue;
        const engine::Vector3 position = WorldSpace::Position(slots[i]->GetTransform());
        // The box popup takes only the slot's scale, as its items set out from the box; the other
        // case puts the copy on its slot straight away. Init gets the slot position either way.
        if (takeSlotScale)
            copy->GetTransform()->localScale = slots[i]->GetTransform()->localScale;
        else
            WorldSpace::SetPosition(copy->GetTransform(), position);
        auto* view = copy->GetComponentInChildren<RewardItemView>(true);
        if (!view) continue;
        const Def::RewardData& entry = RewardList[i];
        view->Init(entry, position);
        views.emplace_back(view);
        // With several entries of id 100 the last one copied is reported.
        if (entry.Type == 100) {
            CoinPoint = Def::Point{position.x, position.y, position.z};
            CoinData = entry;
        }
    }
    return views;
}

engine::Routine BaseRewardPopup::CollectItems(engine::Ref<BaseRewardPopup> self,
                                              std::vector<engine::Ref<RewardItemView>> items,
                                              float collectDelay) {
    // Set to the full count before the first EndAni, so an item that ends early can't complete the
    // claim while others have yet to start. Shared because the callbacks may run after this
    // routine has finished.
    auto remaining = std::make_shared<int>(static_cast<int>(items.size()));
    if (*remaining == 0) {
        self->OnClaimCompleted();
        co_return;
    }
    for (auto& item : items) {
        if (!self) co_return;
        // An item that is gone is counted off here, as no callback will come for it; otherwise the
        // count would not reach zero and the claim would stay open.
        if (auto* view = item.Get()) {
            view->EndAni(self->CollectPointOf(view->Data().Type), self->UseCoinMoveAni, [self, remaining] {
                if (--*remaining == 0 && self) self->OnClaimCompleted();
            });
        } else if (--*remaining == 0) {
            self->OnClaimCompleted();
        }
        co_yield engine::WaitSeconds(collectDelay);
    }
}

// ---- one item ----

void RewardOnePopup::PlayAppearAnimation() {
    BaseRewardPopup::PlayAppearAnimation();
    auto* item = rewardItem.Get();
    if (!item || RewardList.empty()) return;
    const Def::RewardData& entry = RewardList.front();
    item->Init(entry, {});
    engine::Ref<RewardOnePopup> self = this;
    // The gate opens from the item's callback, so taps during the appearance are ignored.
    item->AppearAni([self] {
        if (self) self->_isClick = false;
    });
    if (entry.Type == 100) {
        // The single item is initialised at the origin, and the coin is reported at that same
        // point.
        CoinPoint = Def::Point{};
        CoinData = entry;
    }
}

void RewardOnePopup::ClickForContinue() {
    if (_isClick) return;
    _isClick = true;
    // Raised before the items leave, so the opener hears of the tap ahead of the completed claim.
    RaiseAction(ActionOnCloseClick);
    SendAct(static_cast<int>(ArtConst::ActType::CommonTreasureCollect));
    PlayHideAnimation();
    Clear(fullScreen);
    engine::Ref<RewardOnePopup> self = this;
    auto* item = rewardItem.Get();
    if (!item) {
        OnClaimCompleted();
        return;
    }
    item->EndAni(CollectPointOf(item->Data().Type), UseCoinMoveAni, [self] {
        if (self) self->OnClaimCompleted();
    });
}

engine::Routine RewardOnePopup::ReleaseClickAfter(engine::Ref<RewardOnePopup> self) {
    co_yield engine::WaitSeconds(2.5);
    if (self) self->_isClick = false;
}

void RewardOnePopup::OnClaimCompleted() {
    // Taps count again 2.5 s after the claim if the view is still open. The timer starts before
    // the report, as the opener may close the view in answer to it.
    StartRoutine(ReleaseClickAfter(this));
    RaiseAction(GetClaimCompletedAction());
}

// ---- several items ----

void RewardMultiplePopup::PlayAppearAnimation() {
    BaseRewardPopup::PlayAppearAnimation();
    StartRoutine(ShowItems(this));
}

engine::Routine RewardMultiplePopup::ShowItems(engine::Ref<RewardMultiplePopup> self) {
    self->rewardItemViews =
        self->CopyItemViews(self->rewardItem, self->rewardTargets.Get(), self->center.Get(), false);
    // The loop walks its own copy, so it does not depend on the popup's member across the waits.
    const auto views = self->rewardItemViews;
    for (const auto& view : views) {
        if (!self) co_return;
        if (auto* v = view.Get()) v->AppearAni();
        co_yield engine::WaitSeconds(self->itemNextDelay);
    }
    if (!self) co_return;
    // Ten items at 0.1 s take 1 s, as the last is waited for too; with this 0.4 s the first tap
    // counts after about 1.4 s.
    co_yield engine::WaitSeconds(0.4);
    if (self) self->_isClick = false;
}

void RewardMultiplePopup::ClickForContinue() {
    if (_isClick) return;
    _isClick = true;
    RaiseAction(ActionOnCloseClick);
    SendAct(static_cast<int>(ArtConst::ActType::CommonTreasureCollect));
    PlayHideAnimation();
    Clear(fullScreen);
    StartRoutine(CollectItems(this, rewardItemViews, itemCollectDelay));
}

engine::Routine RewardMultiplePopup::ReleaseClickAfter(engine::Ref<RewardMultiplePopup> self) {
    co_yield engine::WaitSeconds(2.5);
    if (self) self->_isClick = false;
}

void RewardMultiplePopup::OnClaimCompleted() {
    StartRoutine(ReleaseClickAfter(this));
    RaiseAction(GetClaimCompletedAction());
}

// ---- the box ----

void RewardBoxPopup::PlayAppearAnimation() {
    BaseRewardPopup::PlayAppearAnimation();
    InitBox();
    engine::Ref<RewardBoxPopup> self = this;
    // Runs when the box has flown in, or at once without a fly view; until then the gate stays
    // shut.
    auto landed = [self] {
        if (self) self->PlayRewardBoxAnim();
    };
    if (auto* fly = flyRewardBoxView.Get())
        fly->PlayFlyBoxAnimation(landed);
    else
        landed();
}

void RewardBoxPopup::InitBox() {
    _boxView = rewardBox ? rewardBox->GetComponent<RewardBoxView>() : nullptr;
    // Without a RewardBoxView the popup switches itself off instead of showing an empty stage.
    if (!_boxView) {
        GetGameObject()->SetActive(false);
        return;
    }
    _boxView->Init();
    _boxView->UpdateIcon();
}

void RewardBoxPopup::PlayRewardBoxAnim() {
    _isClick = false;
    if (GetGameObject()->ActiveInHierarchy() && _boxView) _boxView->PlayIdleAni();
}

void RewardBoxPopup::ClickForContinue() {
    if (_isClick) return;
    // After the claim a tap starts nothing more; it only shuts the gate again.
    if (_isCollect) {
        _isClick = true;
        return;
    }
    _isClick = true;
    // The first accepted tap opens the box and returns. The gate then stays shut until OpenBox has
    // brought out the items, and the next tap goes on to collect them.
    if (!_isOpenBox) {
        SendAct(static_cast<int>(ArtConst::ActType::CommonTreasureClaim));
        if (_boxView) _boxView->PlayOpenAni();
        if (auto* tip = tipView.Get()) {
            engine::Ref<RewardTipView> tipRef = tip;
            // The text changes in the hide animation's callback, so the old tip leaves before the
            // new one is shown. The lambda holds the tip itself, not the popup.
            tip->PlayHideAni([tipRef] {
                if (!tipRef) return;
                tipRef->UpdateText(104005);
                tipRef->PlayShowAni();
            });
        }
        StartRoutine(OpenBox(this));
        return;
    }
    RaiseAction(ActionOnCloseClick);
    SendAct(static_cast<int>(ArtConst::ActType::CommonTreasureCollect));
    PlayHideAnimation();
    if (auto* box = rewardBox.Get()) box->SetActive(false);
    Clear(fullScreen);
    StartRoutine(CollectItems(this, rewardItemViews, itemCollectDelay));
}

engine::Routine RewardBoxPopup::OpenBox(engine::Ref<RewardBoxPopup> self) {
    self->rewardItemViews =
        self->CopyItemViews(self->rewardItem, self->rewardTargets.Get(), self->center.Get(), true);
    // The copies exist before this wait, but the items are brought out only after it. With the
    // header's delays, four items take 0.5 + 4 * 0.1 = 0.9 s until the collecting tap counts.
    co_yield engine::WaitSeconds(self->itemStartDelay);
    if (!self) co_return;
    if (self->_boxView) self->_boxView->PlayOpenParticle();
    engine::Vector3 from{};
    if (auto* box = self->rewardBox.Get()) from = WorldSpace::Position(box->GetTransform());
    // Items start 2 units above the box's position; if the box object is gone, they start from (0,
    // 2, 0).
    from.y += 2;
    const auto views = self->rewardItemViews;
    for (const auto& view : views) {
        if (!self) co_return;
        if (auto* v = view.Get()) v->AppearAniFromBox(from);
        co_yield engine::WaitSeconds(self->itemNextDelay);
    }
    if (!self) co_return;
    self->_isOpenBox = true;
    self->_isClick = false;
}

void RewardBoxPopup::OnClaimCompleted() {
    // Set before the gate opens, so the next tap takes the branch for a finished claim and can't
    // collect the items twice.
    _isCollect = true;
    _isClick = false;
    RaiseAction(GetClaimCompletedAction());
}

}  // namespace ArtReward::View
