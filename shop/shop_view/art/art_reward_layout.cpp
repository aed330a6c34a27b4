#include "shop/shop_view/art/art_reward_layout.h"

namespace ArtIAPCell::View {

std::optional<std::size_t> ChooseRewardLayout(const std::vector<int>& counts, int n) {
    std::optional<std::size_t> exact, smallest, largest;
    for (std::size_t i = 0; i < counts.size(); ++i) {
        if (counts[i] == n) exact = i;
        if (!smallest || counts[i] < counts[*smallest]) smallest = i;
        if (!largest || counts[i] > counts[*largest]) largest = i;
    }
    if (exact) return exact;
    if (smallest && n < counts[*smallest]) return smallest;
    if (largest && n > counts[*largest]) return largest;
    return std::nullopt;
}

}  // namespace ArtIAPCell::View
