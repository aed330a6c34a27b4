/*
 * Runs the offer chain popup, where the player claims or buys the top step and the list moves up
 * by one. The popup copies the chain from the system, hands a window of it to the list, and the
 * list instantiates a view for each entry. A claim in a step reports back in two stages: success
 * triggers logging and recolouring, and the end of the claim animation makes the popup push the
 * next entry and drop the top one. Indices wrap, so the chain is cyclic. A step's list index
 * decides its anchor, backgrounds, lock and whether it can be claimed.
 */
#include "activities/contests/treasure_fever/screens/treasure_fever_popup.h"

#include <exception>
#include <utility>

#include "activities/entrance/activity_helpers.h"
#include "core/log/log_manager.h"
#include "core/platform/coroutine_util.h"
#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/view/component_registry.h"
#include "engine/ui/view/field_readers.h"
#include "home/bubbles/assets_bubble_popup.h"
#include "home/bubbles/assets_show_manager.h"
#include "home/currency/art_currency_view.h"
#include "home/currency/currency_info.h"
#include "home/popup_stack/home_services.h"
#include "launch/language/language_manager.h"
#include "shop/iap_helper.h"
#include "shop/iap_manager.h"
#include "shop/purchase/store_iap_manager.h"
#include "state/rules/game_actions.h"
#include "state/rules/request.h"
#include "state/rules/reward_helper.h"
#include "ui_binding/views/act_type.h"
#include "ui_binding/views/art_act_service.h"
#include "ui_kit/animation/animation_script_base.h"
#include "ui_kit/audio/audio_manager.h"
#include "ui_kit/layout/auto_layout.h"
#include "ui_kit/layout/layout_control.h"
#include "ui_kit/widgets/world_space.h"

namespace Corvane::Activity::Systems::TreasureFever {

namespace {

using Basic::Log::LogManager;
using engine::view::ComponentFields;
using engine::view::ComponentRegistry;
using ServerData::Actions::ActionCollection;
using ServerData::Model::RewardType;
namespace RulesRoot = ServerData::Requests::ActivityRelated;

void SetText(const engine::Ref<engine::ui::Text>& text, const std::string& value) {
    if (text) text->SetText(value);
}

void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

using engine::view::ObjectRef;
// A transform that is not a RectTransform yields 0, so callers can do arithmetic on the result
// without a check.
float AnchoredX(engine::Component* view) {
    auto* rect = dynamic_cast<engine::ui::RectTransform*>(view->GetTransform());
    return rect ? rect->AnchoredPosition().x : 0;
}

void Act(engine::Component* view, ArtConst::ActType act) {
    ArtCore::ArtMonoBehaviour::Act(view, act, Logic::Object{});
}

}  // namespace

std::shared_ptr<Rules::ITreasureFeverSystem> TreasureFeverScreens::System() {
    return ServerData::Requests::Request::GetSystem<Rules::ITreasureFeverSystem>(
        RulesRoot::ActivityType::TreasureFever);
}

std::string TreasureFeverScreens::Text(std::int32_t id, const char* fallback) {
    return Basic::Language::LanguageManager::Instance().GetTextWithId(id, fallback);
}

// Maps any index into 0 to length - 1. With length 5, 7 becomes 2, and -1 keeps its sign under %
// and is then raised to 4. A length of zero or less gives 0, which is no valid position in an
// empty list, so callers must rule out an empty list before indexing.
std::int32_t TreasureFeverScreens::Wrap(std::int32_t index, std::int32_t length) {
    if (length <= 0) return 0;
    index %= length;
    return index < 0 ? index + length : index;
}

// A price needs a product id, a store-backed IAP manager and a product found in the group; if one
// of them is missing the button reads "unknown".
std::string TreasureFeverScreens::PriceText(const std::optional<std::string>& productId) {
    if (productId)
        if (auto* store = dynamic_cast<Shop::StoreIAPManager*>(&Shop::IAPManager::Instance()))
            if (auto product = store->GetPurchaseProduct(ProductGroup, *productId))
                return product->GetLocalizedPrice();
    return "unknown";
}

// ---- reward icon

void TreasureFeverTaskRewardView::UpdateRewardItem(const ServerData::Model::Asset2& item) {
    // Clearing the box string turns off the tap bubble, since OnClickBoxBtn returns at once when
    // it is empty.
    _boxRewardStr.clear();
    const auto id = static_cast<std::int32_t>(item.AssetId);
    shown_ = std::to_string(id) + "x" + std::to_string(item.Value);
    if (artCurrencyView) {
        artCurrencyView->SetCurrencyViewType("SpecialIcon");
        artCurrencyView->SetCurrencyType(id);
        artCurrencyView->SetInfo(
            std::make_shared<ArtCurrency::Def::CurrencyInfo>(ArtCurrency::Def::CurrencyInfo{item.Value}));
    }
    SetText(countText, "x" + std::to_string(item.Value));
}

// Shows a box by the icon of its head asset, without an amount. The raw reward text is kept so
// that a tap can parse it again for the bubble. A reward that is not a box, or has no head, leaves
// the view untouched.
void TreasureFeverTaskRewardView::UpdateRewardBox(const ServerData::Model::Reward2& reward,
                                                  const std::string& text) {
    if (reward.Type != RewardType::Box || !reward.Head) return;
    _boxRewardStr = text;
    const auto id = static_cast<std::int32_t>(reward.Head->AssetId);
    shown_ = "box " + std::to_string(id);
    if (artCurrencyView) {
        artCurrencyView->SetCurrencyViewType("Normal");
        artCurrencyView->SetCurrencyType(id);
    }
    SetText(countText, "");
}

// Opens a bubble with the box's contents just below the icon. Each missing piece, from the box
// string to the bubble itself, ends the method quietly, and the counter rises only for a bubble
// that was really shown.
void TreasureFeverTaskRewardView::OnClickBoxBtn() {
    if (_boxRewardStr.empty()) return;
    auto reward = ServerData::Helper::RewardHelper::TryParseReward(_boxRewardStr);
    auto* shows = Corvane::Component::AssetsShowManager::Instance();
    if (!reward || !shows) return;
    auto* bubble = shows->ShowBubble(GetTransform(), *reward);
    if (!bubble) return;
    using Infrastructure::Layout::LayoutControl;
    // Length of one layout unit on screen. Subtracting the mapped origin removes any offset in the
    // mapping: if 1 maps to 340 and 0 to 240, the unit is 100.
    const float unit =
        LayoutControl::LayoutToScreen({1, 0, 0}).x - LayoutControl::LayoutToScreen({0, 0, 0}).x;
    auto at = ArtCore::WorldSpace::Position(GetTransform());
    at.y -= BubbleDrop * unit;
    bubble->SetTargetPos(at);
    ++bubbles_;
}

// ---- one step

void TreasureFeverTaskItemView::InitItemView(std::int32_t index,
                                             std::shared_ptr<const TreasureFeverPopupParam> param,
                                             const TreasureFeverClientData& data,
                                             std::function<void(bool)> onBuySuccess,
                                             std::function<void()> onBuyAniSuccess) {
    _nowListIndex = index;
    _popupParam = std::move(param);
    _data = data;
    _onBuySuccess = std::move(onBuySuccess);
    _onBuyAniSuccess = std::move(onBuyAniSuccess);
    _isClicked = false;
    PlaceAtSlot(index);
    // The backgrounds are layered by depth: index 0 shows neither, index 1 the first, index 2 and
    // beyond both. ChangeColor later removes one layer as the step is about to move up.
    Show(bgSprite1, index > 0);
    Show(bgSprite2, index > 1);
    SetText(btnText, _data.IsIap ? TreasureFeverScreens::PriceText(_data.ProductId)
                                 : TreasureFeverScreens::Text(151125, "FREE"));
    SetRewardItems();
    Show(lockObject, index != 0);
}

bool TreasureFeverTaskItemView::Locked() const {
    return lockObject && lockObject->ActiveSelf();
}

// Slots 0, 1 and 2 have their own anchors and every other value falls to itemPos3, the place where
// an entering step waits. Without an anchor the step stays where it is.
void TreasureFeverTaskItemView::PlaceAtSlot(std::int32_t slot) {
    const auto& anchor = slot == 0 ? itemPos0 : slot == 1 ? itemPos1 : slot == 2 ? itemPos2 : itemPos3;
    if (!anchor) return;
    ArtCore::WorldSpace::SetPosition(GetTransform(), ArtCore::WorldSpace::Position(anchor->GetTransform()));
}

// Parses the reward text and spreads it over three icon slots. A box or a single asset takes the
// middle one, a pair takes the first two and is shifted to the centre, and three or more fill them
// all. All slots are hidden first, so unused ones stay off.
void TreasureFeverTaskItemView::SetRewardItems() {
    for (const auto* item : {&rewardItem0, &rewardItem1, &rewardItem2})
        if (*item) (*item)->GetGameObject()->SetActive(false);
    auto reward = ServerData::Helper::RewardHelper::TryParseReward(_data.RewardStr);
    auto showItem = [](const engine::Ref<TreasureFeverTaskRewardView>& view,
                       const ServerData::Model::Asset2& asset, float shiftX) {
        if (!view) return;
        view->GetGameObject()->SetActive(true);
        view->UpdateRewardItem(asset);
        // The shift is added to the current position, so it counts on icons still at their
        // template places, as they are in a new copy made by MakeStep.
        if (auto* rect = dynamic_cast<engine::ui::RectTransform*>(view->GetTransform()); rect && shiftX != 0)
            rect->SetAnchoredPosition({rect->AnchoredPosition().x + shiftX, rect->AnchoredPosition().y});
    };
    if (reward && reward->Type == RewardType::Box) {
        if (rewardItem1) {
            rewardItem1->GetGameObject()->SetActive(true);
            rewardItem1->UpdateRewardBox(*reward, _data.RewardStr);
        }
        return;
    }
    // Unparsable text and an empty reward are treated alike: an error is logged and the step stays
    // without icons.
    const auto count = reward ? reward->Content.size() : 0;
    if (count == 0) {
        LogManager::LogFatal("TreasureFeverAssetList is null: " + _data.RewardStr, nullptr, "CommonReward",
                             "P2");
        return;
    }
    const auto& items = reward->Content;
    if (count == 1) {
        showItem(rewardItem1, items[0], 0);
        return;
    }
    if (count == 2) {
        // The pair is centred: both move right by half the icons' gap.
        const float shift = rewardItem0 && rewardItem1
                                ? (AnchoredX(rewardItem1.Get()) - AnchoredX(rewardItem0.Get())) / 2
                                : 0;
        showItem(rewardItem0, items[0], shift);
        showItem(rewardItem1, items[1], shift);
        return;
    }
    // The count is at least 3 here, so these three reads are in range. Assets past the third are
    // not drawn, and the log below records that.
    showItem(rewardItem0, items[0], 0);
    showItem(rewardItem1, items[1], 0);
    showItem(rewardItem2, items[2], 0);
    if (count > 3)
        LogManager::LogFatal("TreasureFeverAssetList is more: " + _data.RewardStr, nullptr, "CommonReward",
                             "P3");
}

// Starts an animation and hands it the end callback. If the animation is missing or the step is
// inactive, onEnd runs at once, before Play returns, so the sequence that depends on it still goes
// on. Callers must therefore have their state ready before the call. Setting OnEnd replaces the
// callback left by an earlier run of the same animation.
void TreasureFeverTaskItemView::Play(const StepAnimation& animation, std::function<void()> onEnd) {
    if (!animation || !GetGameObject()->ActiveInHierarchy()) {
        if (onEnd) onEnd();
        return;
    }
    animation->OnEnd = std::move(onEnd);
    QxFramework::CoroutineUtil::StartCoroutine(animation->Play());
}

// Logs that a paid offer was shown; free steps are skipped. The source is set on the shared helper
// before the log call. First steps report when the list is built, later ones when their birth
// animation ends.
void TreasureFeverTaskItemView::ReportIapShow() {
    if (!_data.IsIap) return;
    Shop::IIAPHelper::Instance().SetPurchaseSource(_popupParam ? _popupParam->IapSource : std::string(),
                                                   TreasureFeverScreens::IapMedia);
    Shop::IIAPHelper::Instance().LogIapShow(_data.ProductId.value_or(""), "", "");
}

// Handles the step's button in three ways: a step below the top gives a hint and a locked
// animation, a free top step is claimed directly, and a paid one goes through the store first.
void TreasureFeverTaskItemView::OnClickBtn() {
    if (_nowListIndex > 0) {
        Home::IHomeServices::Instance().ShowTips(
            TreasureFeverScreens::Text(151124, "Claim previous offer to unlock"),
            TreasureFeverScreens::TipSeconds);
        Play(lockedAni, nullptr);
        Act(this, ArtConst::ActType::TreasureFeverUnlockRewardClick);
        return;
    }
    // The flag blocks a second tap while a purchase or claim is under way. It is cleared when the
    // purchase callback reports no success or the claim is refused, and stays set after success,
    // because the step is then on its way out.
    if (_isClicked) return;
    _isClicked = true;
    if (!_data.IsIap) {
        Claim(true);
        return;
    }
    // The source is written again just before buying, since the helper is shared and other code
    // may have set it since the offer was shown.
    Shop::IIAPHelper::Instance().SetPurchaseSource(_popupParam ? _popupParam->IapSource : std::string(),
                                                   TreasureFeverScreens::IapMedia);
    // The store answers later, perhaps after the step has been destroyed, so both callbacks test
    // the Ref first.
    engine::Ref<TreasureFeverTaskItemView> self(this);
    Shop::IAPHelper::BuyProduct(
        _data.ProductId.value_or(""),
        [self](Shop::IAPPurchase) {
            if (self) self->Claim(false);
        },
        [self] {
            if (self) self->_isClicked = false;
        });
}

// Finishes a step after a free tap or a completed purchase. A free claim runs the game actions
// here, whereas a bought one only checks that the chain has moved on. When the check fails, the
// button is released and neither the animation, the tip nor the callbacks run.
void TreasureFeverTaskItemView::Claim(bool isFree) {
    auto system = TreasureFeverScreens::System();
    const std::int32_t length = system ? static_cast<std::int32_t>(system->GetShowDataList().size()) : 0;
    Infrastructure::Audio::AudioManager::Instance().PlayWithKey(TreasureFeverScreens::ClaimSound, false);
    if (isFree) {
        // Only the current step of an open chain is taken, and paid for in the same turn.
        if (!system || !system->IsOpen() || system->GetNowBuyIndex() != _data.ShowIndex) {
            _isClicked = false;
            return;
        }
        ActionCollection::TryDoAction("claim_reward", {Logic::Object(TreasureFeverScreens::ActivityId),
                                                       Logic::Object(_data.ShowIndex), Logic::Object(0)});
        // The index is read again after the action, and its change is the proof that the claim
        // went through: for ShowIndex 2, a current index of 3 means moved and 2 means refused. A
        // chain of one step wraps back onto itself, so its index cannot show a change and is not
        // required to.
        const bool moved = system->GetNowBuyIndex() != _data.ShowIndex || length == 1;
        if (!moved) {
            _isClicked = false;
            return;
        }
        // The reward is granted after the move check, so a refused claim pays nothing.
        ActionCollection::TryDoAction(
            "gain_reward_and_report",
            {Logic::Object(_data.RewardStr), Logic::Object(std::string(TreasureFeverScreens::RewardSource))});
    } else if (system && system->GetNowBuyIndex() == _data.ShowIndex && length > 1) {
        // The purchase road claims and pays a bought step; a chain that did not move stays.
        _isClicked = false;
        return;
    }
    // The end of this animation is what advances the list: the callback leads to the popup's
    // UpdateViews and from there to PushAndPop, which hides this step.
    engine::Ref<TreasureFeverTaskItemView> self(this);
    Play(claimAsg, [self] {
        if (self && self->_onBuyAniSuccess) self->_onBuyAniSuccess();
    });
    ShowRewardTip();
    // Reaches the popup through the list's wrapper, which logs a paid purchase and then recolours
    // all the visible steps.
    if (_onBuySuccess) _onBuySuccess(isFree);
}

// Floats the gained reward above the list. The offset is given in layout units and scaled to
// screen length, as in OnClickBoxBtn.
void TreasureFeverTaskItemView::ShowRewardTip() {
    auto* shows = Corvane::Component::AssetsShowManager::Instance();
    auto reward = ServerData::Helper::RewardHelper::TryParseReward(_data.RewardStr);
    if (!shows || !reward) return;
    // Next to the step template, in the list, so that it outlives the step it rose from.
    engine::Transform* list = GetTransform()->Parent();
    const float unit = Infrastructure::Layout::LayoutControl::LayoutToScreen({1, 0, 0}).x -
                       Infrastructure::Layout::LayoutControl::LayoutToScreen({0, 0, 0}).x;
    shows->ShowTip(list, *reward, {0, RewardTipY * unit, 0}, nullptr);
}

// Fades out the background layer that the step will not have one place higher: the second layer at
// index 2, the first at index 1. It must run before UpdateItemView lowers the index, or the wrong
// layer would go. Other indices have nothing to fade.
void TreasureFeverTaskItemView::ChangeColor() {
    engine::Ref<TreasureFeverTaskItemView> self(this);
    if (_nowListIndex == 2)
        Play(bg2Ani, [self] {
            if (self) Show(self->bgSprite2, false);
        });
    else if (_nowListIndex == 1)
        Play(bg1Ani, [self] {
            if (self) Show(self->bgSprite1, false);
        });
}

// Brings in a new step from the waiting place. It is not touched by UpdateItemView in the same
// round, so it lowers its own index when the animation ends: built at 3, it settles at 2.
void TreasureFeverTaskItemView::ShowItemView() {
    engine::Ref<TreasureFeverTaskItemView> self(this);
    Play(birthAni, [self] {
        if (!self || !self->GetGameObject()->ActiveInHierarchy()) return;
        self->ReportIapShow();
        self->_nowListIndex -= 1;
        self->PlaceAtSlot(self->_nowListIndex);
    });
}

// Plays the step's exit and destroys its object at the end. The list has already dropped the step
// by then, so no later update reaches it.
void TreasureFeverTaskItemView::HideItemView() {
    Act(this, ArtConst::ActType::TreasureFeverBaseboardDisappear);
    engine::Ref<TreasureFeverTaskItemView> self(this);
    Play(deathAni, [self] {
        if (self) engine::GameObject::Destroy(self->GetGameObject());
    });
}

void TreasureFeverTaskItemView::MoveItemViewUp() {
    // The target is captured as a value because UpdateItemView lowers the index right after this
    // call, usually before the animation ends. Reading the member in the callback would put the
    // step one slot too high.
    const std::int32_t to = _nowListIndex - 1;
    engine::Ref<TreasureFeverTaskItemView> self(this);
    auto place = [self, to] {
        if (self) self->PlaceAtSlot(to);
    };
    if (_nowListIndex == 2)
        Play(move2Ani, place);
    else if (_nowListIndex == 1)
        Play(move1Ani, place);
}

// Opens the step that becomes the new top, which is the one still at index 1. The lock stays
// visible until the animation ends, so Locked() can be true for a while after the index has
// reached 0.
void TreasureFeverTaskItemView::UnlockItemView() {
    if (_nowListIndex != 1) return;
    Act(this, ArtConst::ActType::TreasureFeverUnlocked);
    engine::Ref<TreasureFeverTaskItemView> self(this);
    Play(unlockAni, [self] {
        if (self) Show(self->lockObject, false);
    });
}

// Moves the step up by one place. Both calls choose their animation by the old index, so the
// decrement has to come last.
void TreasureFeverTaskItemView::UpdateItemView() {
    MoveItemViewUp();
    UnlockItemView();
    _nowListIndex -= 1;
}

// Drops the callbacks and the shared parameter, so the step no longer holds what they captured.
void TreasureFeverTaskItemView::OnDestroy() {
    _onBuySuccess = nullptr;
    _onBuyAniSuccess = nullptr;
    _popupParam.reset();
}

// ---- the list

TreasureFeverTaskItemView* TreasureFeverTaskListView::MakeStep(std::int32_t slot,
                                                               const TreasureFeverClientData& data) {
    auto* object = taskItemView.Instantiate(GetGameObject());
    auto* view = object ? object->GetComponent<TreasureFeverTaskItemView>() : nullptr;
    if (!view) {
        LogManager::LogFatal("TreasureFever step view missing", nullptr, "Activity", "P1");
        return nullptr;
    }
    object->SetActive(true);
    view->itemPos0 = itemPos0;
    view->itemPos1 = itemPos1;
    view->itemPos2 = itemPos2;
    view->itemPos3 = itemPos3;
    engine::Ref<TreasureFeverTaskListView> self(this);
    // The popup hears of the purchase first and the colours change after it. The list is held by a
    // tested Ref, since a step may report after the list is gone.
    auto buy = [self](bool isFree) {
        if (!self) return;
        if (self->onBuySuccess_) self->onBuySuccess_(isFree);
        self->Recolour();
    };
    view->InitItemView(slot, param_, data, buy, onBuyAniSuccess_);
    return view;
}

// Rebuilds the list from scratch; earlier steps are destroyed first, so calling it twice does not
// stack them. A step that fails to build is skipped, while the others keep the slot of their
// entry.
void TreasureFeverTaskListView::InitListView(const std::vector<TreasureFeverClientData>& entries,
                                             std::shared_ptr<const TreasureFeverPopupParam> param,
                                             std::function<void(bool)> onBuySuccess,
                                             std::function<void()> onBuyAniSuccess) {
    Release();
    param_ = std::move(param);
    onBuySuccess_ = std::move(onBuySuccess);
    onBuyAniSuccess_ = std::move(onBuyAniSuccess);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        auto* view = MakeStep(static_cast<std::int32_t>(i), entries[i]);
        if (!view) continue;
        view->ReportIapShow();
        _viewList.emplace_back(view);
    }
    AutoLayout();
}

// Works out how far the list must be scaled for a short screen, in layout units. A half height of
// 11 or more needs no change. For height 20 and adjust 0 the scale is 16.6 / 16.9, about 0.982,
// and the shift is 0.018 * 6.6, about 0.117. That shift keeps the point 6.6 above the list's
// origin in place: 6.6 * scale + (1 - scale) * 6.6 is again 6.6.
std::optional<TreasureFeverTaskListView::ListFit> TreasureFeverTaskListView::FitFor(float screenHeight,
                                                                                    float adjust) {
    if (screenHeight / 2 >= 11) return std::nullopt;
    const float scale = (screenHeight / 2 + 6.6f + adjust) / 16.9f;
    return ListFit{scale, (1 - scale) * 6.6f};
}

void TreasureFeverTaskListView::AutoLayout() {
    using Infrastructure::Layout::LayoutControl;
    float adjust = 0;
    if (auto* layout = GetGameObject()->GetComponent<Infrastructure::Layout::AutoLayout>())
        adjust = layout->GetAdJustYPosition({0, 0, 0}).y;
    const auto fit = FitFor(LayoutControl::GetScreenSize().y, adjust);
    // No fit means that the transform keeps its template scale and position.
    if (!fit) return;
    const float unit =
        LayoutControl::LayoutToScreen({1, 0, 0}).x - LayoutControl::LayoutToScreen({0, 0, 0}).x;
    auto* transform = GetTransform();
    transform->localScale = {fit->scale, fit->scale, fit->scale};
    // The fit is in layout units, so it is converted to screen length here. Position and scale are
    // assigned, not accumulated, so repeated calls do not drift.
    transform->localPosition = {0, fit->y * unit, 0};
}

void TreasureFeverTaskListView::Recolour() {
    for (auto& view : _viewList)
        if (view) view->ChangeColor();
}

// Advances the visible list by one: a new step enters at the bottom, the top one leaves and the
// rest move up.
void TreasureFeverTaskListView::PushAndPop(const TreasureFeverClientData& entry) {
    // Built before the old top is removed, so the slot equals the full length: with three steps
    // shown it is 3, the waiting place.
    auto* entering = MakeStep(static_cast<std::int32_t>(_viewList.size()), entry);
    engine::Ref<TreasureFeverTaskItemView> top;
    if (!_viewList.empty()) {
        top = _viewList.front();
        _viewList.pop_front();
    }
    if (entering) entering->ShowItemView();
    if (top) top->HideItemView();
    for (auto& view : _viewList)
        if (view) view->UpdateItemView();
    // Added after the update loop, otherwise the new step would be moved up twice. If building it
    // failed, the list simply becomes one shorter.
    if (entering) _viewList.emplace_back(entering);
}

// Destroys the steps still held and empties the list. A step already popped by PushAndPop is not
// among them; its own HideItemView takes care of it.
void TreasureFeverTaskListView::Release() {
    for (auto& view : _viewList)
        if (view) engine::GameObject::Destroy(view->GetGameObject());
    _viewList.clear();
}

// Chain indices of the visible steps from top to bottom, which differ from their list slots once
// the chain has advanced.
std::vector<std::int32_t> TreasureFeverTaskListView::ShownSteps() const {
    std::vector<std::int32_t> steps;
    for (const auto& view : _viewList)
        if (view) steps.push_back(view->Data().ShowIndex);
    return steps;
}

// Gives null for a slot beyond the list, so a caller can probe without knowing the length.
TreasureFeverTaskItemView* TreasureFeverTaskListView::StepAt(std::size_t slot) const {
    return slot < _viewList.size() ? _viewList[slot].Get() : nullptr;
}

// ---- the popup

void TreasureFeverPopup::OnInit() {
    PopupBaseV2::OnInit();
    // The log state is reset before BindData, because BindData may close the popup at once and
    // Close already tries to log.
    _hasReportedLog = false;
    abClickLogged_.reset();
    ActionCollection::TryDoAction(
        "open_activity",
        {Logic::Object::Make<RulesRoot::ActivityType>(RulesRoot::ActivityType::TreasureFever)});
    BindData();
    ReportPage(true);
}

// Takes a copy of the chain and the current index, then fills the list, texts and timer. Without a
// system, an open event or steps, it closes the popup and leaves the views unfilled.
void TreasureFeverPopup::BindData() {
    _system = TreasureFeverScreens::System();
    _dataList = _system ? _system->GetShowDataList() : std::vector<TreasureFeverClientData>{};
    _startIndex = _system ? _system->GetNowBuyIndex() : 0;
    if (!_system || !_system->IsOpen() || _dataList.empty()) {
        Close();
        return;
    }
    const auto length = static_cast<std::int32_t>(_dataList.size());
    std::vector<TreasureFeverClientData> entries;
    // The window starts at the current step and wraps past the end: in a chain of 4 starting at 3
    // it takes entries 3, 0, 1 and so on. A chain shorter than the window repeats its steps.
    for (std::int32_t i = 0; i < ListShowCount; ++i)
        entries.push_back(
            _dataList[static_cast<std::size_t>(TreasureFeverScreens::Wrap(_startIndex + i, length))]);
    engine::Ref<TreasureFeverPopup> self(this);
    if (listView) {
        std::shared_ptr<const TreasureFeverPopupParam> param =
            Param() ? std::make_shared<TreasureFeverPopupParam>(*Param())
                    : std::make_shared<TreasureFeverPopupParam>();
        listView->InitListView(
            entries, param,
            [self](bool isFree) {
                if (self) self->OnBuySuccess(isFree);
            },
            [self] {
                if (self) self->UpdateViews();
            });
    }
    SetText(titleText, TreasureFeverScreens::Text(151122, "Zaverovo Dodoz"));
    SetText(descText, TreasureFeverScreens::Text(151123, "Claim each offer to unlock free rewards！"));
    // The timer's callback closes the popup, so it does not stay open past the countdown.
    if (timerView)
        timerView->Init(TreasureFeverScreens::ActivityId, [self] {
            if (self) self->Close();
        });
}

// Runs when a claim animation ends. The window start moves by one within the copied chain, without
// asking the system again, and the entry two places further on comes in. With 5 steps and a start
// of 3, the start becomes 4 and entry 1 enters, since 6 wraps to 1.
void TreasureFeverPopup::UpdateViews() {
    const auto length = static_cast<std::int32_t>(_dataList.size());
    if (length == 0 || !listView) return;
    _startIndex = TreasureFeverScreens::Wrap(_startIndex + 1, length);
    listView->PushAndPop(
        _dataList[static_cast<std::size_t>(TreasureFeverScreens::Wrap(_startIndex + 2, length))]);
}

void TreasureFeverPopup::OnBuySuccess(bool isFree) {
    if (!isFree) TryLogAbIapPopupClick(1);
}

// Logs at most one outcome per opening, and only for a popup that opened by itself. A purchase
// gives 1 and closing gives 0; since the first call wins, closing after a purchase adds nothing.
void TreasureFeverPopup::TryLogAbIapPopupClick(std::int32_t state) {
    if (!AutoPopup() || _hasReportedLog) return;
    _hasReportedLog = true;
    abClickLogged_ = state;
    ActivityLog::LogAbIapPopupClick(state);
}

// Reports the page as shown or closed by click. The reason is 1 for an automatic opening and 0
// otherwise, and the loop id falls back to 0 when there is no loop. Without activity info nothing
// is reported.
void TreasureFeverPopup::ReportPage(bool show) {
    auto info = ServerData::Requests::Request::GetInfo<RulesRoot::System::Interface::IInfo>(
        RulesRoot::ActivityType::TreasureFever);
    if (!info) return;
    auto loop = info->GetLoopInfo();
    const std::int32_t loopId = loop ? loop->Id : 0;
    const std::int32_t reason = AutoPopup() ? 1 : 0;
    if (show)
        PageShowReporter::ReportPageShow(TreasureFeverScreens::ActivityId, 1, reason, loopId, "");
    else
        PageShowReporter::ReportPageClickClose(TreasureFeverScreens::ActivityId, 1, reason, loopId, "");
}

// The close report belongs to the button alone; closing by the timer or from BindData goes
// straight to Close.
void TreasureFeverPopup::CloseButtonPressed() {
    ReportPage(false);
    Close();
}

// The 0 outcome is offered for logging before the popup goes away; it is dropped if a purchase was
// logged earlier.
void TreasureFeverPopup::Close() {
    TryLogAbIapPopupClick(0);
    Popup();
}

// The timer and the steps are released before the base class finishes, while the popup's own views
// are still usable.
void TreasureFeverPopup::OnFinish() {
    if (timerView) timerView->Release();
    if (listView) listView->Release();
    PopupBaseV2::OnFinish();
}

// ---- components

void RegisterTreasureFeverPopupViews() {
    ComponentRegistry::Register<TreasureFeverTaskRewardView>(
        "TreasureFeverTaskRewardView", [](engine::Component& c, const ComponentFields& f) {
            auto& view = static_cast<TreasureFeverTaskRewardView&>(c);
            view.artCurrencyView = f.RefAs<ArtCurrency::View::ArtCurrencyView>("artCurrencyView");
            view.countText = f.RefAs<engine::ui::Text>("countText");
            if (auto* button = f.RefAs<engine::ui::Button>("button")) {
                engine::Ref<TreasureFeverTaskRewardView> self(&view);
                button->onClick.Add([self] {
                    if (self) self->OnClickBoxBtn();
                });
            }
        });
    ComponentRegistry::Register<TreasureFeverTaskItemView>(
        "TreasureFeverTaskItemView", [](engine::Component& c, const ComponentFields& f) {
            auto& view = static_cast<TreasureFeverTaskItemView&>(c);
            view.rewardItem0 = f.RefAs<TreasureFeverTaskRewardView>("rewardItem0");
            view.rewardItem1 = f.RefAs<TreasureFeverTaskRewardView>("rewardItem1");
            view.rewardItem2 = f.RefAs<TreasureFeverTaskRewardView>("rewardItem2");
            view.bgSprite1 = ObjectRef(f, "bgSprite1");
            view.bgSprite2 = ObjectRef(f, "bgSprite2");
            view.lockObject = ObjectRef(f, "lockObject");
            view.btnText = f.RefAs<engine::ui::Text>("btnText");
            view.btnTransform = ObjectRef(f, "btnTransform");
            using AnimationScript::Base::AnimationScriptBase;
            // Pairs each field name with the address of its member, so that one lookup serves all
            // nine animations. A new animation needs a member and a pair here.
            for (auto [name, slot] :
                 {std::pair{"move1Ani", &view.move1Ani}, std::pair{"move2Ani", &view.move2Ani},
                  std::pair{"bg1Ani", &view.bg1Ani}, std::pair{"bg2Ani", &view.bg2Ani},
                  std::pair{"unlockAni", &view.unlockAni}, std::pair{"lockedAni", &view.lockedAni},
                  std::pair{"deathAni", &view.deathAni}, std::pair{"birthAni", &view.birthAni},
                  std::pair{"claimAsg", &view.claimAsg}})
                *slot = f.RefAs<AnimationScriptBase>(name);
            if (auto* button = f.RefAs<engine::ui::Button>("button")) {
                engine::Ref<TreasureFeverTaskItemView> self(&view);
                button->onClick.Add([self] {
                    if (self) self->OnClickBtn();
                });
            }
        });
    ComponentRegistry::Register<TreasureFeverTaskListView>(
        "TreasureFeverTaskListView", [](engine::Component& c, const ComponentFields& f) {
            auto& list = static_cast<TreasureFeverTaskListView&>(c);
            // The step is bound as a template to copy from, not as a live view; MakeStep
            // instantiates it for every entry.
            list.taskItemView = ArtCore::ObjectTemplate::FromField(f, "taskItemView");
            list.itemPos0 = ObjectRef(f, "itemPos0");
            list.itemPos1 = ObjectRef(f, "itemPos1");
            list.itemPos2 = ObjectRef(f, "itemPos2");
            list.itemPos3 = ObjectRef(f, "itemPos3");
        });
    ComponentRegistry::Register<TreasureFeverPopup>(
        "TreasureFeverPopup", [](engine::Component& c, const ComponentFields& f) {
            auto& popup = static_cast<TreasureFeverPopup&>(c);
            // The base popup's own fields are applied first, then those that this popup adds.
            popup.ApplyTemplateFields(f);
            popup.listView = f.RefAs<TreasureFeverTaskListView>("listView");
            popup.timerView = f.RefAs<Entrance::Ui::ActivityTimerView>("timerView");
            popup.titleText = f.RefAs<engine::ui::Text>("titleText");
            popup.descText = f.RefAs<engine::ui::Text>("descText");
            if (auto* button = f.RefAs<engine::ui::Button>("closeButton")) {
                engine::Ref<TreasureFeverPopup> self(&popup);
                button->onClick.Add([self] {
                    if (self) self->CloseButtonPressed();
                });
            }
        });
}

}  // namespace Corvane::Activity::Systems::TreasureFever
