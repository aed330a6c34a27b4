#pragma once
// What opening card packs and paying card rewards hand back: plain records owned by whoever
// asked, shown by the views and never saved.
#include <cstdint>
#include <string>
#include <vector>

namespace ZurCard::Meta::OtherMeta {

struct CardPackRewardItem {
    std::int32_t CardId = 0;
    std::int32_t CardBookId = 0;
    // The player did not own the card before.
    bool IsFirstAcquiredCard = false;
    // This card completed its book.
    bool IsFirstCompleteCardBook = false;
    // 0 for a first copy; a duplicate's blue stars.
    std::int32_t BlueStarCount = 0;
};

struct CardPackReward {
    CardPackReward() = default;
    CardPackReward(std::int32_t cardPackId, std::int32_t level, std::int32_t openIndex)
        : CardPackId(cardPackId), Level(level), OpenIndex(openIndex) {}

    std::int32_t CardPackId = 0;
    // The player's level the cards were drawn at.
    std::int32_t Level = 0;
    // Packs of this id opened so far, this one included; 0 when nothing was opened.
    std::int32_t OpenIndex = 0;
    // In draw order.
    std::vector<CardPackRewardItem> Items;
};

struct BlueStarReward {
    std::int32_t StarCount = 0;
    std::string RewardStr;
    std::vector<CardPackReward> CardPackRewards;
};

struct CardBookReward {
    std::string RewardStr;
    std::vector<CardPackReward> CardPackRewards;
};

}  // namespace ZurCard::Meta::OtherMeta
