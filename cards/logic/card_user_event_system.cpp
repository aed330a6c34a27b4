/*
 * Joins the sibling systems into whole player actions: it checks the conditions, changes the
 * record through CardDataManageSystem, grants rewards through the host and opens packs through
 * CardPackRewardSystem. Costs and claim marks are written before the matching reward is granted,
 * and that order must be kept.
 */
#include "cards/logic/card_user_event_system.h"

#include "cards/logic/card_data_manage_system.h"
#include "cards/logic/card_pack_reward_system.h"
#include "cards/logic/card_report_system.h"
#include "engine/log.h"

namespace ZurCard::DataSystem {

using Meta::OtherMeta::BlueStarReward;
using Meta::OtherMeta::CardBookReward;
using Meta::OtherMeta::CardPackReward;

CardPackReward CardUserEventSystem::OnOpenCardPack(std::int32_t cardPackId, const std::string& reason) {
    return Sibling<CardPackRewardSystem>().OpenCardPack(cardPackId, TileDurnel->GetCurrentLevel(), reason);
}

std::vector<CardPackReward> CardUserEventSystem::SendRewardAndAutoOpenCardPack(const std::string& rewardStr,
                                                                               const std::string& reason) {
    const std::int32_t level = TileDurnel->GetCurrentLevel();
    const auto& packs = Config->AllCardPackIds();
    // The grant's result is found by comparing pack counts before and after it. With one 1001 pack
    // held and two granted, the count goes from 1 to 3 and two are opened; the earlier one stays.
    std::vector<std::int32_t> before;
    before.reserve(packs.size());
    for (const std::int32_t id : packs)
        before.push_back(TileDurnel->GetAssetCount(static_cast<ZurTile::AssetEnum>(id)));
    TileDurnel->GainRewardAndReport(rewardStr, reason);
    std::vector<CardPackReward> opened;
    auto& packSystem = Sibling<CardPackRewardSystem>();
    for (std::size_t i = 0; i < packs.size(); ++i) {
        // Read once before this pack's own openings, so they cannot change how many times the loop
        // runs. A zero or negative difference opens nothing.
        const std::int32_t gained =
            TileDurnel->GetAssetCount(static_cast<ZurTile::AssetEnum>(packs[i])) - before[i];
        for (std::int32_t n = 0; n < gained; ++n)
            opened.push_back(packSystem.OpenCardPack(packs[i], level, reason));
    }
    return opened;
}

BlueStarReward CardUserEventSystem::DoUseBlueStar() {
    BlueStarReward reward;
    const std::int32_t count = Config->BlueStarExchangeCount();
    if (TileDurnel->GetAssetCount(ZurTile::AssetEnum::card_blue_star) < count) return reward;
    // The stars go first, so the count is already lower when the reward is granted and its packs
    // are opened.
    Sibling<CardDataManageSystem>().UseBlueStar(count, "");
    reward.StarCount = count;
    reward.RewardStr = Config->BlueStarExchangeRewardStr();
    reward.CardPackRewards = SendRewardAndAutoOpenCardPack(reward.RewardStr, "");
    return reward;
}

CardBookReward CardUserEventSystem::DoClaimCardBookReward(std::int32_t cardBookId) {
    CardBookReward reward;
    const auto row = Config->CardBookRawMeta(cardBookId);
    const auto* book = UserMeta().FindCardBook(cardBookId);
    if (!row || !book || !book->IsCompleted() || book->IsRewardClaimed()) {
        engine::Debug::LogWarning("ZurCard: book " + std::to_string(cardBookId) + " has no reward to claim");
        return reward;
    }
    // Marked before the grant, so a repeated call for the same book fails the check above and
    // cannot pay twice.
    Sibling<CardDataManageSystem>().MarkCardBookRewardClaimed(cardBookId);
    reward.RewardStr = row->CompleteReward;
    TileDurnel->GainRewardAndReport(reward.RewardStr, CardBookRewardReason);
    // Unlike the Sibling lookups, a missing report system is accepted here: the reward is still
    // paid, only unreported.
    if (auto* report = GetComponent<CardReportSystem>()) report->ReportCardBookRewardClaim(cardBookId);
    return reward;
}

void CardUserEventSystem::OnSetBlueStarProgress(std::int32_t progress) {
    Sibling<CardDataManageSystem>().MarkPreBlueStarProgress(progress);
}

}  // namespace ZurCard::DataSystem
