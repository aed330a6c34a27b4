#pragma once
// One collected item on the star chests' settlement: its picture and "x{count}". A coin shows the
// coin picture at full size, any other item its item picture at 0.6.
#include <string>

#include "activities/contests/star_chest/ui/collect_star_view_app.h"
#include "engine/behaviour.h"
#include "engine/ref.h"

namespace engine::ui {
class Text;
}
namespace ArtCore {
class ArtImageView;
}

namespace ArtActivityCollectStar::Art {

class CollectStarItemView : public engine::Behaviour {
public:
    static constexpr const char* CoinImage = "Goldcoin";
    static constexpr const char* CoinPath =
        "Packages/art.triple/Assets/AddressableResources/Image/CorvanePlayer/Tiles/Goldcoin/Goldcoin.png";
    static constexpr const char* ItemFolder =
        "Packages/art.triple.item.source/Assets/ArtTripleStandardSource/UseSource/Sprite/";

    engine::Ref<engine::ui::Text> countText;
    engine::Ref<ArtCore::ArtImageView> image;

    void SetCollectItemData(const Def::CollectItemData& data);
    const Def::CollectItemData& ItemData() const { return data_; }
    // The picture's address and scale for an image name; empty for none.
    static std::string PathOf(const std::string& imageName, float* scale);

private:
    Def::CollectItemData data_;
};

}  // namespace ArtActivityCollectStar::Art
