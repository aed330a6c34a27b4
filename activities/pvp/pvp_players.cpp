/*
 * Orders the players of a race, supplies the user's fallback name and decides whether a strategy
 * text counts as open.
 */
#include "activities/pvp/pvp_players.h"

#include <algorithm>

namespace ActivityCore::PVP {

std::string PvpPlayerSelf::GetName() {
    if (!_user || _user->UserName().empty()) return "You";
    return _user->UserName();
}

std::vector<std::shared_ptr<IPvpPlayer>> RankPlayers(
    const std::vector<std::shared_ptr<IPvpPlayer>>& players) {
    // Sorts a copy, but SetRank writes through to the shared players. User 5, bot A 7 and bot B 5
    // cups give A 1, user 2, B 3.
    std::vector<std::shared_ptr<IPvpPlayer>> sorted = players;
    std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) {
        const std::int32_t cupsA = a->GetCupCount();
        const std::int32_t cupsB = b->GetCupCount();
        if (cupsA != cupsB) return cupsA > cupsB;
        return a->IsCurrentUser() && !b->IsCurrentUser();
    });
    std::int32_t rank = 1;
    for (const auto& player : sorted) player->SetRank(rank++);
    return sorted;
}

bool PvpStrategyHelper::IsNewStrategyOpen(const std::optional<std::string>& strategy) {
    return strategy && !strategy->empty() && *strategy != "0";
}

}  // namespace ActivityCore::PVP
