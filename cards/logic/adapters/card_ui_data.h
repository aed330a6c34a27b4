#pragma once
// The view-data records the card views bind: plain records with public fields, made by the card
// logic's adapters. Each field's data key (and JSON name) is its name with a lower-case first
// letter.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "modules/host/i_tile_reward.h"
#include "ui_kit/widgets/progress/progress_data.h"

namespace ArtCardCollection::Def {

struct CardItemUiData {
    std::int32_t CardId = 0;
    std::string CardName;
    std::string CardSpritePath;
    std::int32_t CardStarLevel = 0;
    bool CardIsNew = false;
    bool CardHaveGot = false;
    // "x" and the blue stars of a pack's card; empty elsewhere.
    std::string CardStarNum;
    std::string CardDuplicateText;
};

struct CardBookUiData {
    static constexpr const char* CardBookStateLock = "Lock";
    static constexpr const char* CardBookStateInProgress = "InProgress";
    // Complete, its reward not yet claimed.
    static constexpr const char* CardBookStateOpen = "Open";
    // Complete and claimed.
    static constexpr const char* CardBookStateCompleted = "Completed";

    std::int32_t CardBookId = 0;
    std::string CardBookName;
    std::string CardBookSpritePath;
    std::string CardBookState;
    // The reward's asset type; 999 for several items.
    std::int32_t RewardType = 0;
    std::optional<ArtReward::Def::CurrencyInfo> CurrencyInfo;
    std::string CompletedText;
    std::string OpenText;
    std::string LockText;
    bool NeedShowRedPoint = false;
    std::string RedPointNum;
    ArtView::ProgressParam ProgressParam;
    std::string RewardText;
};

struct CardBookRowItemUiData {
    std::shared_ptr<CardBookUiData> LeftItem;
    // None when the row holds one book.
    std::shared_ptr<CardBookUiData> RightItem;
    std::int32_t Type = 0;
    std::int32_t Index = 0;
};

struct CardPackUiData {
    std::int32_t CardPackId = 0;
    std::string CardPackTopSpritePath;
    std::string CardPackMidSpritePath;
    std::string CardPackBottomSpritePath;
    std::vector<CardItemUiData> CardItems;
};

}  // namespace ArtCardCollection::Def
