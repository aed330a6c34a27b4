#pragma once
// The pack opening's geometry and timing rules, kept apart from the view so that they read as
// the rules they are: the grid places of up to nine cards, the side a card rises from, the wait
// of the change step and the scale of short screens.
#include <vector>

#include "cards/logic/adapters/card_ui_data.h"

namespace ArtCardCollection::View {

struct CardPackGrid {
    float dirX = 220;
    float dirY = 4.66f;
    // The upward shift of the three-row grid (7 to 9 cards).
    float offsetY = 0.06f;
};

struct GridPlace {
    float x = 0;
    float y = 0;
};

// Place `k` (from 1) of `n` cards, relative to the grid's centre; the centre itself for n below
// 2 or above 9 or k outside 1..n.
GridPlace GetCardWaitPosition(int k, int n, const CardPackGrid& grid);

enum class RiseSide { Left, Mid, Right };
// Strictly beyond a quarter column on either side rises from that side; else from the middle.
RiseSide RiseSideOf(float dx, float dirX);

// A duplicate (owned and not new) plays the change animation.
bool NeedPlayChangeAni(const std::vector<Def::CardItemUiData>& cards);
// The change step's wait: 0.6 s with a duplicate, else 0.2 s.
float ChangeWaitSeconds(const std::vector<Def::CardItemUiData>& cards);

// The layout height h of the standard width 11.7 on short screens gives the ratio h / 11.7; the
// grid's spacing scales with it and its shift becomes the ratio itself. Taller screens keep all.
CardPackGrid ScaledForScreen(CardPackGrid grid, float layoutHeight);
// The uniform scale of the pack popup, the book page and the intro page: the ratio on short
// screens, else 1.
float ShortScreenScale(float layoutHeight);
// The book list's background stretches only in height, and only on taller screens; 1 elsewhere.
float BookListBackgroundScaleY(float layoutHeight);

}  // namespace ArtCardCollection::View
