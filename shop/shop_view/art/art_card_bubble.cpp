#include "shop/shop_view/art/art_card_bubble.h"

namespace ArtIAPCell::Art {

ArtCardBubble::Placement ArtCardBubble::Place(float parentX, float parentY, float toDownPos,
                                              float rootPositionY) {
    Placement p;
    p.rootXIndex = parentX < -1 ? 2 : parentX > 1 ? 0 : 1;
    p.arrowUp = parentY < toDownPos;
    p.bodyY = p.arrowUp ? rootPositionY : -rootPositionY;
    return p;
}

int ArtCardBubble::SpriteIndex(int level) {
    if (level == static_cast<int>(CardBookLevel::Big)) return 1;
    if (level == static_cast<int>(CardBookLevel::Super)) return 2;
    return 0;
}

}  // namespace ArtIAPCell::Art
