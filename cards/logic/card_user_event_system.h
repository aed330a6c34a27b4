#pragma once
// The card module's entry for the rest of the game and the card tab: open a pack at the player's
// level, pay a reward text and open the packs it granted, exchange blue stars, pay a complete
// book's reward. Main thread only.
#include <cstdint>
#include <string>
#include <vector>

#include "cards/card_records.h"
#include "cards/logic/data_abstract_system.h"

namespace ZurCard::DataSystem {

class CardUserEventSystem final : public DataAbstractSystem {
public:
    static constexpr const char* CardBookRewardReason = "OpenCardBookReward";

    Meta::OtherMeta::CardPackReward OnOpenCardPack(std::int32_t cardPackId, const std::string& reason);
    // Grants the reward through the host, then opens every card pack it granted (1001, 1002,
    // 1003, in that order), all at the level read before the grant.
    std::vector<Meta::OtherMeta::CardPackReward> SendRewardAndAutoOpenCardPack(const std::string& rewardStr,
                                                                               const std::string& reason);
    // One exchange; empty when too few blue stars are held.
    Meta::OtherMeta::BlueStarReward DoUseBlueStar();
    // Only a complete book with its reward unclaimed pays; any other call answers empty. The
    // reward is granted through the host without opening its packs: the card-book reward popup
    // opens and shows them at its claim, as every reward popup does.
    Meta::OtherMeta::CardBookReward DoClaimCardBookReward(std::int32_t cardBookId);
    void OnSetBlueStarProgress(std::int32_t progress);
};

}  // namespace ZurCard::DataSystem
