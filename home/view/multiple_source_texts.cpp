/*
 * Feeds the coin balance and the story's star count into texts that choose between several
 * sources. Coins arrive through an observer on the asset and are passed on as the Default source,
 * while stars are read afresh on each call of UpdateFormAnim. The base class decides which value
 * is shown and hands it to ForceUpdateIgnoreSource for writing.
 */
#include "home/view/multiple_source_texts.h"

#include "state/store/user_asset.h"
#include "story/star_data_control.h"

namespace Corvane::Home::View {

using ServerData::UserAsset;
using ServerData::Actions::AssetEnum;

void MultipleSourcesCoinTextView::Start() {
    MultipleSourcesMono::Start();
    // The observer reports later changes, so the current balance is fed in once by hand.
    UpdateFromSource(UserAsset::GetAssetCount(AssetEnum::coin), ChangeSource::Default);
    UserAsset::AddObserver(AssetEnum::coin, {this, &MultipleSourcesCoinTextView::OnCoins});
    following_ = true;
}

void MultipleSourcesCoinTextView::OnDestroy() {
    if (following_) UserAsset::RemoveObserver(AssetEnum::coin, {this, &MultipleSourcesCoinTextView::OnCoins});
    following_ = false;
    MultipleSourcesMono::OnDestroy();
}

void MultipleSourcesCoinTextView::OnCoins(std::int32_t coins) {
    UpdateFromSource(coins, ChangeSource::Default);
}

void MultipleSourcesCoinTextView::ForceUpdateIgnoreSource(const std::int32_t& coins) {
    if (auto* t = text.Get()) t->SetText(prefix + std::to_string(coins));
}

void HomeCoinTextView::OnDisable() {
    // A fly-in or reward view cut short by the disabling might never remove its source, and its
    // last value would then keep covering the balance.
    DeleteChangeSource(ChangeSource::FlyAnim);
    DeleteChangeSource(ChangeSource::CommonReward);
}

void StarViewText::Start() {
    MultipleSourcesMono::Start();
    // The source is switched on before its first value is fed in.
    AddChangeSource(ChangeSource::View);
    UpdateFormAnim();
}

void StarViewText::UpdateFormAnim() {
    UpdateFromSource(std::to_string(TileStory::StarDataControl::GetStarCount()), ChangeSource::View);
}

void StarViewText::ForceUpdateIgnoreSource(const std::string& stars) {
    if (auto* t = numText.Get()) t->SetText(stars);
}

}  // namespace Corvane::Home::View
