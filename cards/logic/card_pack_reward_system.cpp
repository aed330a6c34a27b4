/*
 * Turns one held card pack into a list of card rewards. OpenCardPack spends the pack, builds the
 * weight list for the level, draws from it until the target count or the weight runs out, then
 * reports and returns the reward. The list lives for one opening, and the draw changes it: a drawn
 * card's weight drops to zero there, which keeps it from coming twice. Lasting changes to the
 * player's cards, packs and blue stars go through CardDataManageSystem.
 */
#include "cards/logic/card_pack_reward_system.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <map>

#include "cards/logic/card_data_manage_system.h"
#include "cards/logic/card_report_system.h"
#include "engine/log.h"
#include "engine/random.h"

namespace ZurCard::DataSystem {

using Meta::OtherMeta::CardPackReward;
using Meta::OtherMeta::CardPackRewardItem;

CardPackReward CardPackRewardSystem::OpenCardPack(std::int32_t cardPackId, std::int32_t level,
                                                  const std::string& reason) {
    const auto& packs = Config->AllCardPackIds();
    const bool isPack = std::find(packs.begin(), packs.end(), cardPackId) != packs.end();
    // A pack id doubles as an asset id. The list check comes first, so the cast and the count are
    // made only for ids the configuration names as packs.
    if (!isPack || TileDurnel->GetAssetCount(static_cast<ZurTile::AssetEnum>(cardPackId)) < 1) {
        engine::Debug::LogWarning("ZurCard: no card pack " + std::to_string(cardPackId) + " to open for " +
                                  reason + (isPack ? " (none held)" : " (not a card pack)"));
        return CardPackReward(cardPackId, level, 0);
    }
    // The pack is spent before the draw, so it is used up even when no card can be drawn. The open
    // count for the reward is read after this call.
    Sibling<CardDataManageSystem>().UseCardPack(cardPackId, reason);
    const std::int32_t targetCount = Config->CardPackTargetCount(cardPackId);
    CardWeightList list;
    SetCardWeightList(list, level, cardPackId);
    CardPackReward reward(cardPackId, level, UserMeta().GetOpenCardPackCount(cardPackId));
    SendCardPackReward(reward, list, targetCount, reason);
    if (auto* report = GetComponent<CardReportSystem>()) report->ReportCardPackOpen(reward);
    return reward;
}

std::int32_t CardPackRewardSystem::UnownedWeight(std::int32_t dropWeight, std::int32_t collectDifficulty) {
    // 32-bit wrap-around, as the tables' integers multiply, without signed overflow.
    const auto product = static_cast<std::int32_t>(static_cast<std::uint32_t>(dropWeight) *
                                                   static_cast<std::uint32_t>(collectDifficulty));
    // Example: weight 33 at difficulty 50 gives 1650, then 16.5, then 16. A product from 0 to 99
    // ends at 0, so such a card cannot be drawn while it is unowned.
    return static_cast<std::int32_t>(static_cast<float>(product) / 100.0f);
}

void CardPackRewardSystem::SetCardWeightList(CardWeightList& list, std::int32_t level,
                                             std::int32_t cardPackId) {
    list.clear();
    std::map<std::int32_t, std::shared_ptr<const Corvane::Config::ConfigCardBookRawMeta>> books;
    // Keyed by id, so of several rows with the same id the last one wins; the weights below work
    // the same way.
    for (const auto& row : Config->CardBookRawMetas())
        if (row) books[row->CardBookId] = row;
    std::map<std::int32_t, std::int32_t> weights;
    for (const auto& row : Config->CardDropWeightRawMetas())
        if (row && row->CardPackId == cardPackId) weights[row->CardId] = row->DropWeight;
    for (const auto& card : Config->CardRawMetas()) {
        if (!card) continue;
        const auto weight = weights.find(card->CardId);
        const auto book = books.find(card->CardBookId);
        // A card takes part only with a weight row for this very pack and a known book. On the
        // next line, a level equal to the unlock level is enough.
        if (weight == weights.end() || book == books.end()) continue;
        if (level < book->second->UnlockLevel) continue;
        const bool owned = UserMeta().CardBook(card->CardBookId).Card(card->CardId).Count() > 0;
        // Difficulty applies to unowned cards alone: at weight 40 and difficulty 25, a new card
        // enters with 10 and an owned one with 40. Above 100 it favours new cards.
        const std::int32_t effective =
            owned ? weight->second : UnownedWeight(weight->second, book->second->CollectDifficulty);
        // A negative weight in the tables counts as none.
        list.push_back({card->CardId, std::max(effective, 0)});
    }
}

void CardPackRewardSystem::SendCardPackReward(CardPackReward& reward, CardWeightList& list,
                                              std::int32_t targetCount, const std::string& reason) {
    // Summed in 64 bits, since many 32-bit weights together can pass the 32-bit range.
    std::int64_t sum = 0;
    for (const auto& info : list) sum += info.DropWeight;
    // When fewer cards have weight than the target asks for, the sum reaches 0 first and the pack
    // gives fewer cards.
    while (sum >= 1 && targetCount >= 1) {
        // engine::Random draws below its upper bound: [1, sum] is [1, sum + 1).
        if (sum >= std::numeric_limits<std::int32_t>::max()) {
            engine::Debug::LogWarning("ZurCard: card weights too large to draw from");
            return;
        }
        // The limit above shuts out the 32-bit maximum itself, because sum + 1 must still fit.
        const std::int32_t rand = engine::Random::Range(1, static_cast<std::int32_t>(sum) + 1);
        const int index = GetRandCardIndex(list, rand);
        if (index < 0) return;
        auto& picked = list[static_cast<std::size_t>(index)];
        SendSingleCardReward(reward, picked.CardId, reason);
        // Taken off before the weight is cleared, so the sum stays equal to the list's total.
        // Otherwise a later draw could run past the last candidate.
        sum -= picked.DropWeight;
        picked.DropWeight = 0;
        --targetCount;
    }
}

int CardPackRewardSystem::GetRandCardIndex(const CardWeightList& list, std::int64_t rand) {
    for (std::size_t i = 0; i < list.size(); ++i) {
        rand -= list[i].DropWeight;
        // With weights 5, 3, 2 and a draw of 6, the rest goes to 1, then -2, so index 1 is picked.
        // A zero weight leaves the rest at 1 or more, so it is passed over.
        if (rand < 1) return static_cast<int>(i);
    }
    return -1;
}

void CardPackRewardSystem::SendSingleCardReward(CardPackReward& reward, std::int32_t cardId,
                                                const std::string& reason) {
    auto& manage = Sibling<CardDataManageSystem>();
    // The card is added first because the result tells whether it was new, and that decides about
    // the blue stars.
    const auto ret = manage.AddCard(cardId, reason);
    const auto row = Config->CardRawMeta(cardId);
    std::int32_t blueStars = 0;
    if (!ret.IsFirstAcquiredCard && row && row->ExchangeBlueStar > 0) {
        blueStars = row->ExchangeBlueStar;
        manage.AddBlueStar(blueStars, reason);
    }
    CardPackRewardItem item;
    item.CardId = cardId;
    // A card without a configuration row is still listed in the reward, with book 0 and no blue
    // stars.
    item.CardBookId = row ? row->CardBookId : 0;
    item.IsFirstAcquiredCard = ret.IsFirstAcquiredCard;
    item.IsFirstCompleteCardBook = ret.IsFirstCompleteCardBook;
    item.BlueStarCount = blueStars;
    reward.Items.push_back(item);
}

}  // namespace ZurCard::DataSystem
