/*
 * Moves one transform and hands the flow and fly-in calls on to the coin and star views it refers
 * to, which may be absent. InitView comes first, since it records the resting position that
 * showing, hiding, resetting and ending all work from. Slides share a single tween, stopped before
 * another starts or the bar is placed directly. The sorting events reach the bar between OnEnable
 * and OnDisable, and may move it out of its parent.
 */
#include "home/view/top_view.h"

#include <utility>

#include "core/event_bus/event_bus.h"
#include "engine/game_object.h"
#include "engine/ui/tween/tweener.h"
#include "home/popup_stack/home_services.h"
#include "state/config/client_config.h"
#include "ui_kit/layout/layout_control.h"
#include "ui_kit/views/art_anchor_view.h"
#include "ui_kit/widgets/world_space.h"

namespace Corvane::Home::View::Top {

namespace {

using Basic::EventBus::EventBus;
using Infrastructure::Layout::LayoutControl;

// The slide of HideAnimation and the jump of EndAnimation both use this, so they leave the bar at
// the same hidden height.
constexpr float kHiddenRise = 5;

}  // namespace

void TopView::InitView() {
    AutoLayout();
    InitStarView();
    InitCoinView();
    // Lives won elsewhere (a purchase's feedback) fly to the heart.
    if (lifeView && !lifeView->GetGameObject()->GetComponent<ArtCore::ArtAnchorView>())
        lifeView->GetGameObject()->AddComponent<ArtCore::ArtAnchorView>()->SetAnchorKey(
            static_cast<int>(ArtConst::ArtAnchorType::HomeTopLifeButtonIcon));
    // Recorded after AutoLayout so that the bar comes back to its adjusted height. A second
    // InitView would adjust that height again, as AutoLayout starts from the current y.
    _transLocalPos = GetTransform()->localPosition;
}

void TopView::AutoLayout() {
    auto* t = GetTransform();
    t->localPosition.y = LayoutControl::GetLayoutY(t->localPosition.y);
    // Added after GetLayoutY, so the extra unit is not itself adjusted: a height that comes out as
    // 4 becomes 5 when all three conditions hold, and stays 4 otherwise.
    if (LayoutControl::GetSafeArea().Top == 0 && openSafeOffset && LayoutControl::IsShortScreen())
        t->localPosition.y += 1;
}

void TopView::InitStarView() {
    auto* star = starView.Get();
    // With the switch off, the return also leaves the art star view without its Init.
    if (!Config::ClientConfig::GameBoolValue("story_star_home_switch", false)) {
        if (star) star->GetGameObject()->SetActive(false);
        return;
    }
    if (star) {
        star->GetGameObject()->SetActive(true);
        star->Init();
    }
    if (auto* art = artStarView.Get()) art->Init();
}

void TopView::InitCoinView() {
    if (auto* coin = coinView.Get()) coin->Init();
    if (auto* art = artCoinView.Get()) art->Init();
}

void TopView::StopTweens() {
    if (tween_) tween_->Kill();
    tween_ = nullptr;
}

// The old tween goes first, or two would write the same y. Getter, setter and link hold a Ref
// instead of a bare this, so a tween that outlives the bar finds the Ref empty and touches
// nothing. A delay of zero or less is not set at all.
void TopView::MoveY(float y, float time, engine::tween::Ease ease, float delay) {
    StopTweens();
    engine::Ref<TopView> self = this;
    tween_ = engine::tween::To([self] { return self ? self->GetTransform()->localPosition.y : 0.0f; },
                               [self](const float& value) {
                                   if (self) self->GetTransform()->localPosition.y = value;
                               },
                               y, time);
    tween_->SetEase(ease);
    if (delay > 0) tween_->SetDelay(delay);
    tween_->SetLink([self] { return static_cast<bool>(self); });
}

void TopView::ShowAnimation(float time, engine::tween::Ease ease) {
    MoveY(_transLocalPos.y, time, ease, 0);
}

// From a resting y of 3 the bar ends at 8, and a second call still ends at 8, because the target
// is counted from the recorded position and not from the current one.
void TopView::HideAnimation(float time, engine::tween::Ease ease, float delay) {
    MoveY(_transLocalPos.y + kHiddenRise, time, ease, delay);
}

void TopView::ResetAnimation() {
    StopTweens();
    GetTransform()->localPosition = _transLocalPos;
}

void TopView::EndAnimation() {
    StopTweens();
    auto at = _transLocalPos;
    at.y += kHiddenRise;
    GetTransform()->localPosition = at;
}

// The coin lists may hold other kinds of AssetTextView, which the cast passes over. The two star
// views can share one counter, so the art view's is visited only when it is not the star view's
// own.
void TopView::ForEachCounter(const std::function<void(HomeAssetTextView&)>& action) {
    auto visit = [&action](const engine::Ref<AssetTextView>& counter) {
        if (auto* held = dynamic_cast<HomeAssetTextView*>(counter.Get())) action(*held);
    };
    if (auto* coin = coinView.Get())
        for (const auto& counter : coin->AssetTextViews) visit(counter);
    if (auto* art = artCoinView.Get())
        for (const auto& counter : art->AssetTextViews) visit(counter);
    if (auto* star = starView.Get())
        if (auto* counter = star->homeAssetTextView.Get()) action(*counter);
    if (auto* art = artStarView.Get())
        if (auto* counter = art->homeAssetTextView.Get();
            counter && (!starView || counter != starView->homeAssetTextView.Get()))
            action(*counter);
}

void TopView::OnFlowBegin() {
    ForEachCounter([](HomeAssetTextView& counter) { counter.OnFlowBegin(); });
}

void TopView::OnFlowFinish() {
    if (auto* art = artStarView.Get()) art->SkipAnimation();
    if (auto* art = artCoinView.Get()) art->SkipAnimation();
    if (auto* coin = coinView.Get()) coin->SkipAnimation();
    if (auto* star = starView.Get()) star->SkipAnimation();
    ForEachCounter([](HomeAssetTextView& counter) { counter.OnFlowFinish(); });
}

void TopView::OnLifeButtonClick() {
    IHomeServices::Instance().ShowRefillLivesPopup(PopupTitleType::RefillLife, 0, nullptr);
}

// Without the view the callback runs at once, so a caller waiting on it still goes on; the three
// fly-ins below do the same.
void TopView::DoCoinOldClaimedAnimation(std::int32_t coins, std::function<void()> cb) {
    if (auto* coin = coinView.Get()) return coin->DoClaimedAnimation(coins, std::move(cb));
    if (cb) cb();
}

void TopView::DoCoinNewClaimedAnimation(std::int32_t coins, std::function<void()> cb) {
    if (auto* art = artCoinView.Get()) return art->DoClaimedAnimation(coins, std::move(cb));
    if (cb) cb();
}

void TopView::DoStarOldFlyAnimation(std::int32_t stars, std::function<void()> cb) {
    if (auto* star = starView.Get()) return star->FlyStarAnimation(stars, std::move(cb));
    if (cb) cb();
}

void TopView::DoStarNewFlyAnimation(std::int32_t stars, std::function<void()> cb) {
    if (auto* art = artStarView.Get()) return art->FlyStarAnimation(stars, std::move(cb));
    if (cb) cb();
}

bool TopView::IsNewHomepageFlyStarAnimation() {
    return Config::ClientConfig::GameIntValue("homepage_fly_star_animation_type", 1) == 2;
}

void TopView::OnEnable() {
    EventBus::AddListener(ChangeTopSortingGroupEvent, {this, &TopView::OnChangeSorting});
    EventBus::AddListener(ResetTopSortingGroupEvent, {this, &TopView::OnResetSorting});
}

// Each removal names the same object and method as its AddListener in OnEnable, so keep the two
// lists in step.
void TopView::OnDisable() {
    EventBus::RemoveListener(ChangeTopSortingGroupEvent, {this, &TopView::OnChangeSorting});
    EventBus::RemoveListener(ResetTopSortingGroupEvent, {this, &TopView::OnResetSorting});
}

void TopView::OnChangeSorting(Basic::EventBus::EventParam* param) {
    auto* sorting = dynamic_cast<Basic::EventBus::GenericEventParam<std::string, int>*>(param);
    // A null parameter, or one carrying other types, leaves the bar as it is.
    if (!sorting) return;
    SetSortingGroup(sorting->P1, sorting->P2);
}

void TopView::OnResetSorting(Basic::EventBus::EventParam*) {
    ResetSortingGroup();
}

void TopView::SetSortingGroup(const std::string& layer, std::int32_t order) {
    auto* t = GetTransform();
    // Read before the parent is dropped, since the local position is relative to that parent;
    // writing it back afterwards keeps the bar in place.
    const auto at = ArtCore::WorldSpace::Position(t);
    GetGameObject()->SetParent(nullptr);
    ArtCore::WorldSpace::SetPosition(t, at);
    if (auto* canvas = sortingGroup.Get()) {
        canvas->SetSortingLayerName(layer);
        canvas->SetSortingOrder(order);
    }
}

void TopView::ResetSortingGroup() {
    if (auto* parent = defaultParent.Get()) GetGameObject()->SetParent(parent);
    if (auto* canvas = sortingGroup.Get()) {
        canvas->SetSortingLayerName("Default");
        canvas->SetSortingOrder(DefaultSortingOrder);
    }
}

}  // namespace Corvane::Home::View::Top
