/*
 * Builds and updates the task and progress cells of a reward track and hooks up their buttons.
 * RegisterDivozAdudozCells teaches the component registry how to fill each component from view
 * asset fields, and ArtDivozAdudozTrackCells then picks a template per item, instantiates it and
 * passes the item to SetItem. A task cell keeps that item as shared state: the claim button, the
 * reward tips and the reward bubble read it at the moment of a press. Reward icons, spine pose and
 * slot sprite are cached against the last item, so calling SetItem again redoes only what changed.
 */
#include "activities/streaks/sweet_flight/views/art_divoz_adudoz_cells.h"

#include <memory>
#include <utility>

#include "activities/streaks/sweet_flight/views/art_spine_slot_art.h"
#include "engine/object.h"
#include "engine/ui/button.h"
#include "engine/ui/fx/skeleton.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/view/component_registry.h"
#include "engine/ui/view/field_readers.h"
#include "engine/ui/view/view_asset.h"
#include "engine/waits.h"
#include "home/currency/art_currency_view.h"
#include "state/rules/reward_helper.h"
#include "ui_kit/widgets/bubble/bubble_displayers.h"

namespace ArtDivozAdudoz::Art {

namespace {

using Def::SFItem;
using Def::SFItemData;
using engine::view::ComponentFields;
using engine::view::ComponentRegistry;
using engine::view::ObjectRef;
using engine::view::RefOf;

// Tolerates an empty reference, so a cell whose asset leaves out one of its state objects still
// updates the others.
void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}

// A copy template written inline in the view asset.
ArtCore::ObjectTemplate TemplateOf(const ComponentFields& f, const char* name) {
    // A missing field gives an empty template, which Make later tests for and answers with a null
    // cell. The field name is appended to the context so that the parsed template carries its own
    // path.
    if (!f.Has(name)) return {};
    return ArtCore::ObjectTemplate(engine::view::ViewAsset::Parse(f.Json(name), f.Context() + "." + name));
}

}  // namespace

// Turns the reward text of an item into the icons to draw, in the order the text gives them. An
// empty or unreadable text gives an empty list, so callers need no separate error case.
std::vector<ShownReward> RewardItemsOf(const SFItemData& item) {
    using Corvane::ServerData::Model::RewardType;
    std::vector<ShownReward> shown;
    if (item.Reward.empty()) return shown;
    // A text that does not read shows nothing rather than the parser's stand-in coins.
    const auto reward = Corvane::ServerData::Helper::RewardHelper::TryParseReward(item.Reward);
    if (!reward) return shown;
    if (reward->Type == RewardType::Box) {
        // A box is drawn as one icon: its head asset if it has one, otherwise the item's own
        // CurrencyId. The count stays 0, which DrawRewards takes as "no number", and an id of 0
        // adds nothing.
        const std::int32_t box =
            reward->Head ? static_cast<std::int32_t>(reward->Head->AssetId) : item.CurrencyId;
        if (box != 0) shown.push_back({box, 0});
        return shown;
    }
    for (const auto& asset : reward->Content)
        if (asset.AssetId != Corvane::ServerData::Actions::AssetEnum::none)
            shown.push_back({static_cast<std::int32_t>(asset.AssetId), asset.Value});
    return shown;
}

// ---- reward tips

void ArtDivozAdudozAssetRewardTips::Awake() {
    if (!button) return;
    engine::Ref<ArtDivozAdudozAssetRewardTips> self = this;
    // The handler holds a Ref and tests it on each press, because the button can outlive this
    // component.
    button->onClick.Add([self] {
        if (self) self->OnClick();
    });
}

// Estimates how long the bubble needs from the number of parts separated by semicolons, without
// parsing them. Two semicolons mean three parts, so 3 * 0.7 + 0.5 = 2.6 seconds; a text with no
// semicolon gives 1.2.
float ArtDivozAdudozAssetRewardTips::MaskSeconds(const std::string& reward) {
    std::size_t parts = 1;
    for (char c : reward) parts += c == ';';
    return static_cast<float>(parts) * 0.7f + 0.5f;
}

void ArtDivozAdudozAssetRewardTips::OnClick() {
    // The item is fetched from the cell at press time, so the tips follow whatever SetItem stored
    // last.
    const SFItem item = cell ? cell->Item() : nullptr;
    if (!item || item->Reward.empty()) return;
    if (_disPlayer) _disPlayer->ShowArtAssetBubble(item->Reward);
    // The mask is optional and is not read from the view asset; it arrives through the cell's
    // SetClickMask.
    if (pointClickMask) StartRoutine(HoldTaps(pointClickMask, MaskSeconds(item->Reward)));
}

// Takes the mask by value so the routine owns its reference across the wait. The caller has
// already checked it for the first use, but the object may be destroyed during the wait, hence the
// second test.
engine::Routine ArtDivozAdudozAssetRewardTips::HoldTaps(engine::Ref<engine::GameObject> mask, float seconds) {
    mask->SetActive(true);
    co_yield engine::WaitSeconds(seconds);
    if (mask) mask->SetActive(false);
}

// ---- reward bubble

void ArtDivozAdudozRewardBubble::Awake() {
    if (!button) return;
    engine::Ref<ArtDivozAdudozRewardBubble> self = this;
    button->onClick.Add([self] {
        if (self) self->OnClick();
    });
}

// Same lookup as the reward tips, but shows its bubble without holding a click mask.
void ArtDivozAdudozRewardBubble::OnClick() {
    const SFItem item = cell ? cell->Item() : nullptr;
    if (!item || item->Reward.empty() || !_disPlayer) return;
    _disPlayer->ShowArtAssetBubble(item->Reward);
}

// ---- task cell and top step

void ArtDivozAdudozTaskUIPrefab::Awake() {
    if (!claimButton) return;
    engine::Ref<ArtDivozAdudozTaskUIPrefab> self = this;
    // Reads item_ when pressed rather than capturing an item, so one handler added here serves
    // every later SetItem. Claimable is tested again at that point, since the button may still be
    // visible after the item's state has changed.
    claimButton->onClick.Add([self] {
        if (!self || !self->item_ || !self->item_->Claimable() || !self->onClaim) return;
        self->onClaim(self->item_);
    });
}

void ArtDivozAdudozTaskUIPrefab::SetItem(const SFItem& item) {
    // Stored before anything else because DrawRewards and SetClaimButtonVisible read item_ instead
    // of a parameter. A null item hides the whole cell and leaves the cached state as it was.
    item_ = item;
    const bool shown = static_cast<bool>(item);
    GetGameObject()->SetActive(shown);
    if (!shown) return;
    if (indexSetText) indexSetText->SetText(std::to_string(item->Index));
    SetActive(statusFinishedSetActive, item->Status == SFItemData::StatusFinished);
    SetActive(statusUnfinishedSetActive, item->Status == SFItemData::StatusUnfinished);
    SetActive(rewardStatusCantReceiveSetActive, item->RewardStatus == SFItemData::RewardStatusUnavailable);
    SetActive(rewardStatusCanReceiveSetActive, item->RewardStatus == SFItemData::RewardStatusAvailable);
    SetActive(rewardStatusHasReceivedSetActive, item->RewardStatus == SFItemData::RewardStatusClaimed);
    DrawRewards();
    // Applied only on a change, so a refresh with the same style does not throw the skeleton back
    // to its start pose.
    if (spineStyle_ != item->SpineStyle) SetSpineStyle(item->SpineStyle);
    if (currencyId_ != item->CurrencyId) {
        currencyId_ = item->CurrencyId;
        OnDidSetCurrencyIdSetCurrencyType(item->CurrencyId);
    }
    // Re-evaluated on every call. When CanShowAvailableStatus is false the button stays hidden
    // even for a claimable item, until PlayClaimButtonVisibleAnim reveals it.
    SetClaimButtonVisible(item->CanShowAvailableStatus);
}

void ArtDivozAdudozTaskUIPrefab::OnDidSetCurrencyIdSetCurrencyType(std::int32_t currencyId) {
    // The flower's own art is this box.
    if (currencyId == 915) return;
    auto sprite = _spineChangeView ? _spineChangeView->GetCurrencyIdSprite(currencyId) : nullptr;
    // Every part must be present, including at least one slot entry, because front() on an empty
    // list is undefined. Only the first entry is replaced, and UpdateSlotSpriteInfo runs after the
    // new sprite is in place.
    if (!sprite || !_slotModify || _slotModify->SlotSpriteChangeInfos.empty()) return;
    _slotModify->SlotSpriteChangeInfos.front().sprite = std::move(sprite);
    _slotModify->UpdateSlotSpriteInfo();
}

void ArtDivozAdudozTaskUIPrefab::PlayClaimButtonVisibleAnim() {
    SetClaimButtonVisible(true);
}

void ArtDivozAdudozTaskUIPrefab::SetSpineStyle(bool show) {
    spineStyle_ = show;
    if (show)
        SetToSpineStartPose();
    else
        SpineActive(false);
}

void ArtDivozAdudozTaskUIPrefab::SetToSpineStartPose() {
    // Swaps the objects before looking up the animation, so the spine root is shown even when the
    // skeleton lacks spineName.
    SpineActive(true);
    auto* state = skeletonAnimation ? skeletonAnimation->AnimationState() : nullptr;
    if (!state || !state->Data()->FindAnimation(spineName)) return;
    // A time scale of 0 freezes the animation on its first frame; PlaySpineFlowerOpenAnim later
    // starts the same one at normal speed.
    state->SetAnimation(0, spineName, false)->SetTimeScale(0);
}

// The spine root and the hideRoot objects are opposites: showing one side hides the other.
void ArtDivozAdudozTaskUIPrefab::SpineActive(bool active) {
    SetActive(spineAnimaRoot, active);
    for (const auto& object : hideRoot) SetActive(object, !active);
}

engine::Routine ArtDivozAdudozTaskUIPrefab::PlaySpineFlowerOpenAnim() {
    if (flowerOpenAnimDelay > 0) co_yield engine::WaitSeconds(flowerOpenAnimDelay);
    // Looked up after the delay, so the routine works with the skeleton as it is then. It does not
    // activate the spine root; SetToSpineStartPose does that.
    auto* state = skeletonAnimation ? skeletonAnimation->AnimationState() : nullptr;
    if (!state || !state->Data()->FindAnimation(spineName)) co_return;
    state->SetAnimation(0, spineName, false)->SetTimeScale(1);
}

void ArtDivozAdudozTaskUIPrefab::ShowFlowerOpenSpineAnim() {
    // Clearing the cached style first means a following SetItem with SpineStyle false sees no
    // change and leaves the opening flower on screen. With SpineStyle true it would differ again
    // and return to the frozen start pose.
    spineStyle_ = false;
    StartRoutine(PlaySpineFlowerOpenAnim());
}

void ArtDivozAdudozTaskUIPrefab::SetClaimButtonVisible(bool visible) {
    if (!claimButtonGo) return;
    // Visibility is a request, not an order: without a claimable item the button is hidden
    // whatever the caller asks for.
    claimButtonGo->SetActive(visible && item_ && item_->Claimable());
}

void ArtDivozAdudozTaskUIPrefab::SetClickMask(engine::GameObject* mask) {
    if (rewardTips) rewardTips->pointClickMask = mask;
}

bool ArtDivozAdudozTaskUIPrefab::ClaimShown() const {
    // Tests the whole hierarchy, so a button inside a hidden cell does not count as shown.
    return claimButtonGo && claimButtonGo->ActiveInHierarchy();
}

void ArtDivozAdudozTaskUIPrefab::DrawRewards() {
    // The same reward keeps its icons: a claim only changes the state around them.
    if (drawn_ && drawnReward_ == item_->Reward) return;
    drawn_ = true;
    drawnReward_ = item_->Reward;
    rewards_ = RewardItemsOf(*item_);
    if (!rewardRoot) return;
    engine::GameObject* root = rewardRoot.Get();
    // Goes from the last child to the first, so the indices still to visit stay valid even if a
    // destroyed child leaves the list at once.
    for (std::size_t i = root->ChildCount(); i > 0; --i) engine::Object::Destroy(root->Child(i - 1));
    const float width = static_cast<float>(rewards_.size()) * rewardCellSize;
    for (std::size_t i = 0; i < rewards_.size(); ++i) {
        auto* cell = engine::ui::RectTransform::Create("Reward" + std::to_string(i), root);
        cell->SetSizeDelta({rewardCellSize, rewardCellSize});
        // Centres the row on the root. With three rewards and a cell size of 100 the width is 300,
        // so the cells sit at -100, 0 and 100; a single reward sits at 0.
        cell->SetAnchoredPosition(
            {-width / 2 + rewardCellSize / 2 + static_cast<float>(i) * rewardCellSize, 0});
        // The icon template is drawn at its own size; the cell scales it to the row.
        cell->localScale = {rewardIconScale, rewardIconScale, 1};
        auto* currency = cell->GetGameObject()->AddComponent<ArtCurrency::View::ArtCurrencyView>();
        currency->SetCurrencyViewType("NormalInfo");
        currency->SetCurrencyType(rewards_[i].AssetId);
        // A box shows no count.
        if (rewards_[i].Count > 0)
            currency->SetInfo(std::make_shared<ArtCurrency::Def::CurrencyInfo>(
                ArtCurrency::Def::CurrencyInfo{rewards_[i].Count, 0, 0}));
    }
}

// ---- progress cell

void ArtDivozAdudozProgressUIPrefab::SetItem(const SFItem& item) {
    item_ = item;
    // Unlike the task cell, a null item does not hide this one; it keeps its last look.
    if (!item) return;
    const std::string index = std::to_string(item->Index);
    if (indexSetText) indexSetText->SetText(index);
    OnDidIndexSetText(index);
    SetActive(statusFinishedSetActive, item->Status == SFItemData::StatusFinished);
    SetActive(statusUnfinishedSetActive, item->Status == SFItemData::StatusUnfinished);
}

// Index 0 shows the star in place of the number. The comparison is on text, so it depends on
// SetItem passing the plain std::to_string form.
void ArtDivozAdudozProgressUIPrefab::OnDidIndexSetText(const std::string& text) {
    SetActive(starGo, text == "0");
    SetActive(textGo, text != "0");
}

// ---- cell templates

engine::GameObject* ArtDivozAdudozTrackCells::Make(const SFItem& item, engine::GameObject* parent) const {
    if (!item) return nullptr;
    // Type 1 gets the task template and every other type the progress template. An empty template
    // or a failed instantiation returns null, so callers must check the result.
    const ArtCore::ObjectTemplate& make = item->Type == 1 ? taskCell : progressCell;
    engine::GameObject* cell = make ? make.Instantiate(parent) : nullptr;
    if (!cell) return nullptr;
    if (auto* task = cell->GetComponent<ArtDivozAdudozTaskUIPrefab>())
        task->SetItem(item);
    else if (auto* progress = cell->GetComponent<ArtDivozAdudozProgressUIPrefab>())
        progress->SetItem(item);
    return cell;
}

void RegisterDivozAdudozCells() {
    RegisterSpineSlotArt();
    // One reader serves both the task cell and the top step. It casts to
    // ArtDivozAdudozTaskUIPrefab, so the top step type has to derive from that class.
    const auto task = [](engine::Component& c, const ComponentFields& f) {
        auto& view = static_cast<ArtDivozAdudozTaskUIPrefab&>(c);
        view.indexSetText = RefOf<engine::ui::Text>(f, "indexSetText");
        view.statusFinishedSetActive = ObjectRef(f, "statusFinishedSetActive");
        view.statusUnfinishedSetActive = ObjectRef(f, "statusUnfinishedSetActive");
        view.rewardStatusCantReceiveSetActive = ObjectRef(f, "rewardStatusCantReceiveSetActive");
        view.rewardStatusCanReceiveSetActive = ObjectRef(f, "rewardStatusCanReceiveSetActive");
        view.rewardStatusHasReceivedSetActive = ObjectRef(f, "rewardStatusHasReceivedSetActive");
        view.rewardRoot = ObjectRef(f, "rewardRoot");
        // The current value is passed as the fallback, so a size left out of the asset keeps the
        // class default.
        view.rewardCellSize = static_cast<float>(f.Number("rewardCellSize", view.rewardCellSize));
        view.rewardIconScale = static_cast<float>(f.Number("rewardIconScale", view.rewardIconScale));
        view.claimButtonGo = ObjectRef(f, "claimButtonGo");
        // Read from the same field as claimButtonGo: one reference gives both the object to show
        // or hide and the Button to listen to.
        view.claimButton = RefOf<engine::ui::Button>(f, "claimButtonGo");
        view.rewardTips = RefOf<ArtDivozAdudozAssetRewardTips>(f, "rewardTips");
        if (f.Has("spineName")) view.spineName = f.String("spineName");
        view.skeletonAnimation = RefOf<engine::fx::SkeletonAnimation>(f, "skeletonAnimation");
        view.spineAnimaRoot = ObjectRef(f, "spineAnimaRoot");
        for (engine::Component* object : f.Refs("hideRoot"))
            if (object) view.hideRoot.emplace_back(object->GetGameObject());
        view.flowerOpenAnimDelay =
            static_cast<float>(f.Number("flowerOpenAnimDelay", view.flowerOpenAnimDelay));
        view._spineChangeView = RefOf<ArtSweetSpineChangeView>(f, "spineChangeView");
        view._slotModify = RefOf<ArtSpineSpineSlotModify>(f, "slotModify");
    };
    ComponentRegistry::Register<ArtDivozAdudozTaskUIPrefab>("ArtDivozAdudozTaskUIPrefab", task);
    ComponentRegistry::Register<ArtDivozAdudozTopTaskUIPrefab>("ArtDivozAdudozTopTaskUIPrefab", task);
    ComponentRegistry::Register<ArtDivozAdudozAssetRewardTips>(
        "ArtDivozAdudozAssetRewardTips", [](engine::Component& c, const ComponentFields& f) {
            auto& tips = static_cast<ArtDivozAdudozAssetRewardTips&>(c);
            tips.cell = RefOf<ArtDivozAdudozTaskUIPrefab>(f, "cell");
            tips._disPlayer = RefOf<ArtCore::ArtAssetRewardTipsDisPlayer>(f, "disPlayer");
            tips.button = RefOf<engine::ui::Button>(f, "button");
        });
    ComponentRegistry::Register<ArtDivozAdudozRewardBubble>(
        "ArtDivozAdudozRewardBubble", [](engine::Component& c, const ComponentFields& f) {
            auto& bubble = static_cast<ArtDivozAdudozRewardBubble&>(c);
            bubble.cell = RefOf<ArtDivozAdudozTaskUIPrefab>(f, "cell");
            bubble._disPlayer = RefOf<ArtCore::ArtAssetBubbleDisPlayer>(f, "disPlayer");
            bubble.button = RefOf<engine::ui::Button>(f, "button");
        });
    ComponentRegistry::Register<ArtDivozAdudozProgressUIPrefab>(
        "ArtDivozAdudozProgressUIPrefab", [](engine::Component& c, const ComponentFields& f) {
            auto& view = static_cast<ArtDivozAdudozProgressUIPrefab&>(c);
            view.indexSetText = RefOf<engine::ui::Text>(f, "indexSetText");
            view.statusFinishedSetActive = ObjectRef(f, "statusFinishedSetActive");
            view.statusUnfinishedSetActive = ObjectRef(f, "statusUnfinishedSetActive");
            view.starGo = ObjectRef(f, "starGo");
            view.textGo = ObjectRef(f, "textGo");
        });
    ComponentRegistry::Register<ArtDivozAdudozTrackCells>(
        "ArtDivozAdudozTrackCells", [](engine::Component& c, const ComponentFields& f) {
            auto& cells = static_cast<ArtDivozAdudozTrackCells&>(c);
            // Both templates are parsed once here and reused by Make for each item.
            cells.taskCell = TemplateOf(f, "taskCell");
            cells.progressCell = TemplateOf(f, "progressCell");
        });
}

}  // namespace ArtDivozAdudoz::Art
