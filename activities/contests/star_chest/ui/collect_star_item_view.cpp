/*
 * Fills one item cell of the settlement: the name picks a picture address and scale, and the count
 * becomes the "x" text.
 */
#include "activities/contests/star_chest/ui/collect_star_item_view.h"

#include "engine/game_object.h"
#include "engine/ui/text.h"
#include "ui_kit/views/art_image_view.h"

namespace ArtActivityCollectStar::Art {

// Both "coin" and "Goldcoin" lead to CoinPath at 1.0; "hat" gives ItemFolder + "hat.png" at 0.6.
// An empty name leaves scale unwritten.
std::string CollectStarItemView::PathOf(const std::string& imageName, float* scale) {
    if (imageName.empty()) return {};
    const bool coin = imageName == "coin" || imageName == CoinImage;
    if (scale) *scale = coin ? 1.0f : 0.6f;
    return coin ? std::string(CoinPath) : ItemFolder + imageName + ".png";
}

void CollectStarItemView::SetCollectItemData(const Def::CollectItemData& data) {
    data_ = data;
    if (countText) countText->SetText("x" + std::to_string(data.Count));
    float scale = 1;
    const std::string path = PathOf(data.Image, &scale);
    if (data.Image == "coin") data_.Image = CoinImage;
    // The same address implies the same scale, so skipping both is sound.
    if (path.empty() || !image || image->Src() == path) return;
    image->SetSrc(path);
    image->GetGameObject()->GetTransform()->localScale = {scale, scale, 1};
}

}  // namespace ArtActivityCollectStar::Art
