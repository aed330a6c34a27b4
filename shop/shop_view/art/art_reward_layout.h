#pragma once
// Which of a reward list's layouts shows n items: the last layout made for exactly n, else the
// smallest when n is below it, else the largest when n is above it; none when n falls between
// layouts.
#include <optional>
#include <vector>

namespace ArtIAPCell::View {

// `counts[i]` is the item count of layout i; a layout without an object is left out by the
// caller. The index of the chosen layout, none when nothing fits.
std::optional<std::size_t> ChooseRewardLayout(const std::vector<int>& counts, int n);

}  // namespace ArtIAPCell::View
