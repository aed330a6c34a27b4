/*
 * Turns a card count and a card number into a place on the grid, picks the side a card rises from,
 * and derives waits and scales for the view. The places are kept in column and row units and
 * become real offsets only when multiplied by a grid. The functions hold no state, so they can be
 * called in any order.
 */
#include "cards/views/card_pack_layout.h"

#include <array>

namespace ArtCardCollection::View {

namespace {

constexpr float kStandardWidth = 11.7f;

// Columns and rows, in units of dirX and dirY, of each place of each card count from 1 to 9.
const std::array<std::vector<GridPlace>, 10> kPlaces = {{
    {},
    {{0, 0}},
    {{-0.5f, 0}, {0.5f, 0}},
    {{-1, 0}, {0, 0}, {1, 0}},
    {{-1, 0.5f}, {0, 0.5f}, {1, 0.5f}, {0, -0.5f}},
    {{-1, 0.5f}, {0, 0.5f}, {1, 0.5f}, {-0.5f, -0.5f}, {0.5f, -0.5f}},
    {{-1, 0.5f}, {0, 0.5f}, {1, 0.5f}, {-1, -0.5f}, {0, -0.5f}, {1, -0.5f}},
    {{-1, 1}, {0, 1}, {1, 1}, {-1, 0}, {0, 0}, {1, 0}, {0, -1}},
    {{-1, 1}, {0, 1}, {1, 1}, {-1, 0}, {0, 0}, {1, 0}, {-0.5f, -1}, {0.5f, -1}},
    {{-1, 1}, {0, 1}, {1, 1}, {-1, 0}, {0, 0}, {1, 0}, {-1, -1}, {0, -1}, {1, -1}},
}};

}  // namespace

GridPlace GetCardWaitPosition(int k, int n, const CardPackGrid& grid) {
    // This check also keeps both table indexes in range. A single card leaves here too, at the
    // centre.
    if (n < 2 || n > 9 || k < 1 || k > n) return {};
    const GridPlace& unit = kPlaces[static_cast<std::size_t>(n)][static_cast<std::size_t>(k - 1)];
    // With the default grid, card 4 of 7 has unit (-1, 0) and lands at (-220, 0.06).
    return {unit.x * grid.dirX, unit.y * grid.dirY + (n >= 7 ? grid.offsetY : 0.0f)};
}

RiseSide RiseSideOf(float dx, float dirX) {
    // With dirX 220 the limit is 55, so the half-column places at 110 and -110 still count as
    // sides.
    if (dx > 0.25f * dirX) return RiseSide::Right;
    if (dx < -0.25f * dirX) return RiseSide::Left;
    return RiseSide::Mid;
}

bool NeedPlayChangeAni(const std::vector<Def::CardItemUiData>& cards) {
    for (const auto& card : cards)
        if (card.CardHaveGot && !card.CardIsNew) return true;
    return false;
}

float ChangeWaitSeconds(const std::vector<Def::CardItemUiData>& cards) {
    return NeedPlayChangeAni(cards) ? 0.6f : 0.2f;
}

CardPackGrid ScaledForScreen(CardPackGrid grid, float layoutHeight) {
    if (layoutHeight >= kStandardWidth) return grid;
    const float r = layoutHeight / kStandardWidth;
    grid.dirX *= r;
    grid.dirY *= r;
    grid.offsetY = r;
    return grid;
}

float ShortScreenScale(float layoutHeight) {
    return layoutHeight < kStandardWidth ? layoutHeight / kStandardWidth : 1.0f;
}

float BookListBackgroundScaleY(float layoutHeight) {
    return layoutHeight > kStandardWidth ? 2 * layoutHeight / kStandardWidth - 0.83f : 1.0f;
}

}  // namespace ArtCardCollection::View
