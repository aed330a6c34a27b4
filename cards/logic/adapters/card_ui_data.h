#pragma once
// The view-data records the card views bind: plain records with public fields, made by the card
// logic's adapters. Each field's data key (and JSON name) is its name with a lower-case first
// letter; the field tables let formats and the loose value reader find them by that name.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/logic/fields.h"
#include "core/logic/object.h"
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
LOGIC_FIELDS(CardItemUiData, {"CardId", &CardItemUiData::CardId, "cardId"},
             {"CardName", &CardItemUiData::CardName, "cardName"},
             {"CardSpritePath", &CardItemUiData::CardSpritePath, "cardSpritePath"},
             {"CardStarLevel", &CardItemUiData::CardStarLevel, "cardStarLevel"},
             {"CardIsNew", &CardItemUiData::CardIsNew, "cardIsNew"},
             {"CardHaveGot", &CardItemUiData::CardHaveGot, "cardHaveGot"},
             {"CardStarNum", &CardItemUiData::CardStarNum, "cardStarNum"},
             {"CardDuplicateText", &CardItemUiData::CardDuplicateText, "cardDuplicateText"});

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

    // The reward's count as the reward icon's binding reads it ("count"); none for a box or
    // several items.
    Logic::Object CurrencyInfoValue() const {
        if (!CurrencyInfo) return {};
        return Logic::Object(Logic::Dictionary{{"count", CurrencyInfo->Count}});
    }
};
LOGIC_FIELDS(CardBookUiData, {"CardBookId", &CardBookUiData::CardBookId, "cardBookId"},
             {"CardBookName", &CardBookUiData::CardBookName, "cardBookName"},
             {"CardBookSpritePath", &CardBookUiData::CardBookSpritePath, "cardBookSpritePath"},
             {"CardBookState", &CardBookUiData::CardBookState, "cardBookState"},
             {"RewardType", &CardBookUiData::RewardType, "rewardType"},
             {"CurrencyInfo", &CardBookUiData::CurrencyInfoValue, "currencyInfo"},
             {"CompletedText", &CardBookUiData::CompletedText, "completedText"},
             {"OpenText", &CardBookUiData::OpenText, "openText"},
             {"LockText", &CardBookUiData::LockText, "lockText"},
             {"NeedShowRedPoint", &CardBookUiData::NeedShowRedPoint, "needShowRedPoint"},
             {"RedPointNum", &CardBookUiData::RedPointNum, "redPointNum"},
             {"ProgressParam", &CardBookUiData::ProgressParam, "progressParam"},
             {"RewardText", &CardBookUiData::RewardText, "rewardText"});

struct CardBookRowItemUiData {
    std::shared_ptr<CardBookUiData> LeftItem;
    // None when the row holds one book.
    std::shared_ptr<CardBookUiData> RightItem;
    std::int32_t Type = 0;
    std::int32_t Index = 0;

    // A side's book as the row view's bindings read it; none for an empty side.
    Logic::Object LeftItemValue() const { return SideValue(LeftItem); }
    Logic::Object RightItemValue() const { return SideValue(RightItem); }

private:
    static Logic::Object SideValue(const std::shared_ptr<CardBookUiData>& book) {
        return book ? Logic::Object::Make<CardBookUiData>(*book) : Logic::Object();
    }
};
LOGIC_FIELDS(CardBookRowItemUiData, {"LeftItem", &CardBookRowItemUiData::LeftItemValue, "leftItem"},
             {"RightItem", &CardBookRowItemUiData::RightItemValue, "rightItem"},
             {"Type", &CardBookRowItemUiData::Type, "type"},
             {"Index", &CardBookRowItemUiData::Index, "index"});

struct CardPackUiData {
    std::int32_t CardPackId = 0;
    std::string CardPackTopSpritePath;
    std::string CardPackMidSpritePath;
    std::string CardPackBottomSpritePath;
    std::vector<CardItemUiData> CardItems;
};
LOGIC_FIELDS(CardPackUiData, {"CardPackId", &CardPackUiData::CardPackId, "cardPackId"},
             {"CardPackTopSpritePath", &CardPackUiData::CardPackTopSpritePath, "cardPackTopSpritePath"},
             {"CardPackMidSpritePath", &CardPackUiData::CardPackMidSpritePath, "cardPackMidSpritePath"},
             {"CardPackBottomSpritePath", &CardPackUiData::CardPackBottomSpritePath,
              "cardPackBottomSpritePath"},
             {"CardItems", &CardPackUiData::CardItems, "cardItems"});

}  // namespace ArtCardCollection::Def
