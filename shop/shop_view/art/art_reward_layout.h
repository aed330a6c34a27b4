#pragma once
// Which of a reward list's layouts shows n items: the last layout made for exactly n, else the
// smallest when n is below it, else the largest when n is above it; none when n falls between
// layouts.
#include <optional>
#include <vector>

#include "engine/behaviour.h"
#include "engine/component.h"

namespace ArtIAPCell::View {

// `counts[i]` is the item count of layout i; a layout without an object is left out by the
// caller. The index of the chosen layout, none when nothing fits.
std::optional<std::size_t> ChooseRewardLayout(const std::vector<int>& counts, int n);

// The positions of items on a grid of `xMaxCount` by `yMaxCount`, `dirX` and `dirY` apart, a full
// grid centred on the view.
class ArtRewardLayoutView : public engine::Behaviour {
public:
    int xMaxCount = 1;
    int yMaxCount = 1;
    float dirX = 1;
    float dirY = 1;
    engine::Vector3 zeroPoint{};  // only its z is used

    // The local position of the item at `index`: rows first with `isWeight`, else columns first.
    engine::Vector3 GetPoint(int index, bool isWeight) const;
    // The same for a view of world scale `scale`.
    engine::Vector3 Point(int index, bool isWeight, engine::Vector3 scale) const;
};

}  // namespace ArtIAPCell::View
