#include "home/view/base_coin_view.h"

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
        UserAsset::AddObserver(AssetEnum::coin, {view, &AssetTextView::OnDataChange});
        bound_.push_back(counter);
    }
}

void BaseCoinView::OnDestroy() {
    for (const auto& counter : bound_)
        if (auto* view = counter.Get())
            UserAsset::RemoveObserver(AssetEnum::coin, {view, &AssetTextView::OnDataChange});
    bound_.clear();
}

void BaseCoinView::UpdateCoinCount() {
    for (const auto& counter : AssetTextViews)
        if (auto* view = counter.Get()) view->UpdateCount(Coins());
}

void BaseCoinView::StepCounters(std::int32_t delta) {
    for (const auto& counter : AssetTextViews)
        if (auto* view = counter.Get()) view->ChangeBy(delta);
}

}  // namespace Corvane::Home::View
