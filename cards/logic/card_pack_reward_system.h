#pragma once
// Opens card packs: a weighted draw without repetition over the cards of the books the level has
// unlocked, up to the pack's target count; a duplicate pays its blue stars. The draw takes its
// numbers from engine::Random, which tests seed. Main thread only.
#include <cstdint>
#include <string>
#include <vector>

#include "cards/card_records.h"
#include "cards/logic/data_abstract_system.h"

namespace ZurCard::DataSystem {

class CardPackRewardSystem final : public DataAbstractSystem {
public:
    struct CardWeightInfo {
        std::int32_t CardId = 0;
        // The effective weight.
        std::int32_t DropWeight = 0;
    };
    using CardWeightList = std::vector<CardWeightInfo>;

    // A pack the player does not hold, or an id that is no card pack, opens nothing: logged,
    // not counted, an empty reward.
    Meta::OtherMeta::CardPackReward OpenCardPack(std::int32_t cardPackId, std::int32_t level,
                                                 const std::string& reason);

    // The steps of OpenCardPack.
    void SetCardWeightList(CardWeightList& list, std::int32_t level, std::int32_t cardPackId);
    void SendCardPackReward(Meta::OtherMeta::CardPackReward& reward, CardWeightList& list,
                            std::int32_t targetCount, const std::string& reason);
    // The first candidate after whose weight `rand` drops below 1; -1 when none.
    static int GetRandCardIndex(const CardWeightList& list, std::int64_t rand);
    void SendSingleCardReward(Meta::OtherMeta::CardPackReward& reward, std::int32_t cardId,
                              const std::string& reason);

    // The weight of an unowned card: the product taken in 32 bits, as a float, over 100,
    // truncated.
    static std::int32_t UnownedWeight(std::int32_t dropWeight, std::int32_t collectDifficulty);
};

}  // namespace ZurCard::DataSystem
