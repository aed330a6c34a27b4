/*
 * Builds the nested icon once, on the first Init, and from then on forwards the entrance's calls
 * to it. Until that succeeds the forwards give neutral answers: not enabled, no update sources,
 * nothing to collect. Animation calls pass through InnerAnim, which first copies this place's
 * location and index inward.
 */
#include "activities/entrance/activity_icon_asset_view.h"

#include <exception>

#include "activities/entrance/activity_view_flow_helper.h"
#include "engine/exception_text.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "home/popup_stack/outlet/icon_slot_fit.h"
#include "ui_kit/widgets/object_template.h"

namespace Corvane::Activity::Entrance::Ui {

void ActivityIconAssetView::Load() {
    if (loaded_) return;
    // Set before the attempt, so a failed asset is not tried again; later Init calls only
    // initialise the inner icon again.
    loaded_ = true;
    engine::GameObject* view = nullptr;
    try {
        view = ArtCore::ObjectTemplate::InstantiateFromCatalog(path, GetGameObject());
    } catch (...) {
        engine::Debug::LogWarning("ActivityIconAssetView " + path + ": " +
                                  engine::ExceptionMessage(std::current_exception()));
    }
    if (!view) return;
    ArtTile::Outlet::PlaceIconInSlot(*view, *GetGameObject());
    inner_ = view->GetComponentInChildren<BaseActivityIconView>(true);
    if (!inner_) {
        engine::Debug::LogWarning("ActivityIconAssetView " + path + ": no entrance icon in the view");
        return;
    }
    // The entrance finds icons by the place's type; the icon inside answers for the same event.
    inner_->activityType = activityType;
}

void ActivityIconAssetView::Init() {
    Load();
    if (inner_) inner_->Init();
}

void ActivityIconAssetView::UpdateUi() {
    if (inner_) inner_->UpdateUi();
}

bool ActivityIconAssetView::IconEnabled() {
    return inner_ && inner_->IconEnabled();
}

std::vector<ActivityUpdateSource> ActivityIconAssetView::GetNeedUpdateSources() {
    return inner_ ? inner_->GetNeedUpdateSources() : std::vector<ActivityUpdateSource>{};
}

// The cast gives null both for a missing inner icon and for one without the animation, so one
// check covers both.
Icons::Interface::IPlayCollectAnim* ActivityIconAssetView::InnerAnim() {
    auto* anim = dynamic_cast<Icons::Interface::IPlayCollectAnim*>(inner_.Get());
    if (!anim) return nullptr;
    // The entrance places this view; the items fly to where it stands.
    inner_->activityEntranceLocation = activityEntranceLocation;
    // Copied on each call rather than once at load, because the entrance may have placed this view
    // elsewhere since.
    inner_->activityEntranceIndex = activityEntranceIndex;
    return anim;
}

std::int32_t ActivityIconAssetView::GetCollectNum() {
    auto* anim = InnerAnim();
    return anim ? anim->GetCollectNum() : 0;
}

AnimationScript::Base::AnimationScriptGroup* ActivityIconAssetView::GetPlayAsg(std::int32_t collectNum) {
    auto* anim = InnerAnim();
    return anim ? anim->GetPlayAsg(collectNum) : nullptr;
}

// Without an inner animation the order still follows from this place's own location and index.
std::int32_t ActivityIconAssetView::GetPlayOrder() {
    auto* anim = InnerAnim();
    return anim ? anim->GetPlayOrder()
                : ActivityViewFlowHelper::GetIconCollectAnimPlayOrder(activityEntranceLocation,
                                                                      activityEntranceIndex);
}

void ActivityIconAssetView::OnEndCollectAnim() {
    if (auto* anim = InnerAnim()) anim->OnEndCollectAnim();
}

bool ActivityIconAssetView::IsNewCollectAnim() {
    auto* anim = InnerAnim();
    return anim && anim->IsNewCollectAnim();
}

// InnerAnim is called only to pass the placement on. An inner icon that has the collect animation
// but not the foreground interface plays nothing here.
void ActivityIconAssetView::PlayAnimationFromBackToForeground() {
    InnerAnim();
    if (auto* foreground = dynamic_cast<Icons::Interface::IPlayCollectAnimForeground*>(inner_.Get()))
        foreground->PlayAnimationFromBackToForeground();
}

}  // namespace Corvane::Activity::Entrance::Ui
