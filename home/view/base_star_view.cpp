/*
 * Feeds the star counter from whichever asset the level manager names for stars. Init binds the
 * counter and observes that asset; changes then pass through OnStarChange to the counter, which
 * may be holding.
 */
#include "home/view/base_star_view.h"

#include "engine/game_object.h"
#include "home/currency/art_currency_view.h"
#include "level/session/level_manager.h"
#include "state/store/user_asset.h"

namespace Corvane::Home::View {

namespace {

using ServerData::UserAsset;
using ServerData::Actions::AssetEnum;

std::int32_t Stars() {
    return UserAsset::GetAssetCount(static_cast<AssetEnum>(BaseStarView::StarAsset()));
}

}  // namespace

std::int32_t BaseStarView::StarAsset() {
    return Home::Level::LevelManager::Instance().LevelStarAsset();
}

void BaseStarView::Init() {
    auto* counter = homeAssetTextView.Get();
    if (!counter) return;
    counter->Init(&Stars);
    if (boundAsset_ != 0) return;
    // The observed asset is remembered so that OnDestroy removes the observer from the same one,
    // even if StarAsset answers differently by then. 0 means not bound.
    boundAsset_ = StarAsset();
    UserAsset::AddObserver(static_cast<AssetEnum>(boundAsset_), {this, &BaseStarView::OnStarChange});
    UpdateStarAssetType();
}

void BaseStarView::UpdateStarAssetType() {
    const std::int32_t asset = StarAsset();
    // The true argument takes in inactive children as well.
    for (auto* view : GetGameObject()->GetComponentsInChildren<ArtCurrency::View::ArtCurrencyView>(true))
        view->SetCurrencyType(asset);
}

void BaseStarView::OnDestroy() {
    if (boundAsset_ == 0) return;
    UserAsset::RemoveObserver(static_cast<AssetEnum>(boundAsset_), {this, &BaseStarView::OnStarChange});
    boundAsset_ = 0;
}

// The observer is this holder, not the counter, so a counter destroyed earlier is simply skipped.
void BaseStarView::OnStarChange(std::int32_t count) {
    if (auto* counter = homeAssetTextView.Get()) counter->OnDataChange(count);
}

void BaseStarView::UpdateStarCount() {
    if (auto* counter = homeAssetTextView.Get()) counter->UpdateCount(Stars());
}

void BaseStarView::StepCounter(std::int32_t delta) {
    if (auto* counter = homeAssetTextView.Get()) counter->ChangeBy(delta);
}

}  // namespace Corvane::Home::View
