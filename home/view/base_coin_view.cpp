/*
 * Connects a bar's coin counters to the coin balance: Init binds and observes, OnDestroy undoes
 * it, and derived fly-ins call StepCounters.
 */
#include "home/view/base_coin_view.h"

#include <algorithm>

#include "state/store/user_asset.h"

namespace Corvane::Home::View {

namespace {

using ServerData::UserAsset;
using ServerData::Actions::AssetEnum;

std::int32_t Coins() {
    return UserAsset::GetAssetCount(AssetEnum::coin);
}

}  // namespace

void BaseCoinView::Init() {
    for (const auto& counter : AssetTextViews) {
        auto* view = counter.Get();
        if (!view) continue;
        view->Init(&Coins);
        // Init may run again: the counter is refreshed above, but a second observer would deliver
        // each change twice.
        if (std::find(bound_.begin(), bound_.end(), view) != bound_.end()) continue;
        UserAsset::AddObserver(AssetEnum::coin, {view, &AssetTextView::OnDataChange});
        bound_.push_back(view);
    }
}

void BaseCoinView::OnDestroy() {
    for (auto* view : bound_)
        UserAsset::RemoveObserver(AssetEnum::coin, {view, &AssetTextView::OnDataChange});
    bound_.clear();
}

// Writes past the counters' holds, unlike a balance change, which each counter may ignore.
void BaseCoinView::UpdateCoinCount() {
    for (const auto& counter : AssetTextViews)
        if (auto* view = counter.Get()) view->UpdateCount(Coins());
}

void BaseCoinView::StepCounters(std::int32_t delta) {
    for (const auto& counter : AssetTextViews)
        if (auto* view = counter.Get()) view->ChangeBy(delta);
}

}  // namespace Corvane::Home::View
