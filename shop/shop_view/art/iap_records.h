/*
 * Plain data carried from the shop's cell code to its views. A cell fills a whole record and
 * writes it under one key of the view's data. The record's nested Scheme names the same fields as
 * a tree of keys, so a single field can be addressed inside the record. LOGIC_FIELDS after each
 * struct ties those names to the C++ members, so struct, Scheme and field table have to change
 * together.
 */
#pragma once
// The records of the shop's cell views: what a product cell, its corner tag, its extra-reward
// badge and its reward items show. Each field is read and written under its serialised name; all
// are camelCase except "CardHolderType".
#include <cstdint>
#include <string>
#include <vector>

#include "core/logic/fields.h"
#include "ui_binding/views/art_key.h"

namespace ArtIAPCell::Def {

// IAPCellHelper::GetRewardData fills this by position, asset id then amount; swapping the two
// members would still compile and exchange the values.
struct IAPRewardData {
    std::int32_t RewardId = 0;  // asset id
    std::int32_t Num = 0;

    // Compares all members, and goes on covering fields added later.
    friend bool operator==(const IAPRewardData&, const IAPRewardData&) = default;

    // Each child key gets its own name and this object as its parent, so a chain such as
    // extraReward, rewardItem, num leads from the cell record down to one number.
    class Scheme : public ArtCore::ArtKey<IAPRewardData> {
    public:
        explicit Scheme(std::string key = {}, const ArtCore::IArtKey<>* keyParent = nullptr)
            : ArtCore::ArtKey<IAPRewardData>(std::move(key), keyParent) {}
        // Copying is off because the child keys are built with this object's address; children
        // copied member by member would still name the original as their parent.
        Scheme(const Scheme&) = delete;
        Scheme& operator=(const Scheme&) = delete;
        const ArtCore::ArtKey<std::int32_t> rewardId{"rewardId", this};
        const ArtCore::ArtKey<std::int32_t> num{"num", this};
    };
};
// These names have to match the key strings in Scheme exactly; with a name changed on one side
// only, key and stored field no longer meet.
LOGIC_FIELDS(IAPRewardData, {"rewardId", &IAPRewardData::RewardId}, {"num", &IAPRewardData::Num});

// Both strings stay empty when the product has no tag type that IAPCellHelper maps.
struct IAPTagData {
    static constexpr const char* ShowTypeRed = "Red";
    static constexpr const char* ShowTypePurple = "Purple";

    std::string ShowType;  // the tag's colour
    std::string TagText;

    friend bool operator==(const IAPTagData&, const IAPTagData&) = default;

    class Scheme : public ArtCore::ArtKey<IAPTagData> {
    public:
        explicit Scheme(std::string key = {}, const ArtCore::IArtKey<>* keyParent = nullptr)
            : ArtCore::ArtKey<IAPTagData>(std::move(key), keyParent) {}
        Scheme(const Scheme&) = delete;
        Scheme& operator=(const Scheme&) = delete;
        const ArtCore::ArtKey<std::string> showType{"showType", this};
        const ArtCore::ArtKey<std::string> tagText{"tagText", this};
    };
};
LOGIC_FIELDS(IAPTagData, {"showType", &IAPTagData::ShowType}, {"tagText", &IAPTagData::TagText});

// ShowType says which payload counts: HeartText for Heart, SpringText for Spring, RewardItem for
// Reward. GetBannerExtraRewardData fills that one alone, plus FreeText in all three cases.
struct IAPExtraRewardData {
    static constexpr const char* ShowTypeHeart = "Heart";
    static constexpr const char* ShowTypeSpring = "Spring";
    static constexpr const char* ShowTypeReward = "Reward";

    std::string ShowType;
    std::string FreeText;
    std::string HeartText;
    std::string SpringText;
    IAPRewardData RewardItem;

    class Scheme : public ArtCore::ArtKey<IAPExtraRewardData> {
    public:
        explicit Scheme(std::string key = {}, const ArtCore::IArtKey<>* keyParent = nullptr)
            : ArtCore::ArtKey<IAPExtraRewardData>(std::move(key), keyParent) {}
        Scheme(const Scheme&) = delete;
        Scheme& operator=(const Scheme&) = delete;
        const ArtCore::ArtKey<std::string> showType{"showType", this};
        const ArtCore::ArtKey<std::string> freeText{"freeText", this};
        const ArtCore::ArtKey<std::string> heartText{"heartText", this};
        const ArtCore::ArtKey<std::string> springText{"springText", this};
        // A nested Scheme, not a plain key, so the item's rewardId and num can be addressed on
        // their own.
        const IAPRewardData::Scheme rewardItem{"rewardItem", this};
    };
};
LOGIC_FIELDS(IAPExtraRewardData, {"showType", &IAPExtraRewardData::ShowType},
             {"freeText", &IAPExtraRewardData::FreeText}, {"heartText", &IAPExtraRewardData::HeartText},
             {"springText", &IAPExtraRewardData::SpringText},
             {"rewardItem", &IAPExtraRewardData::RewardItem});

// Shared by cells 101, 102, 104 and 9001; each fills the fields it needs and leaves the others at
// these defaults.
struct IAPBasicCellData {
    std::string ProductId;
    std::string ProductName;
    std::string ProductPrice;  // already localised
    std::string CoinNum;       // display text
    IAPTagData TagData;
    IAPExtraRewardData ExtraReward;         // an empty show type hides the badge
    std::vector<IAPRewardData> RewardList;  // empty hides the list
    bool ShowTime = false;
    std::int32_t OpenTime = 0;  // seconds left on the countdown
    // The story token's count as text, filled by cell 9001.
    std::string OtherNum;

    class Scheme : public ArtCore::ArtKey<IAPBasicCellData> {
    public:
        explicit Scheme(std::string key = {}, const ArtCore::IArtKey<>* keyParent = nullptr)
            : ArtCore::ArtKey<IAPBasicCellData>(std::move(key), keyParent) {}
        Scheme(const Scheme&) = delete;
        Scheme& operator=(const Scheme&) = delete;
        const ArtCore::ArtKey<std::string> productId{"productId", this};
        const ArtCore::ArtKey<std::string> productName{"productName", this};
        const ArtCore::ArtKey<std::string> productPrice{"productPrice", this};
        const ArtCore::ArtKey<std::string> coinNum{"coinNum", this};
        const IAPTagData::Scheme tagData{"tagData", this};
        const IAPExtraRewardData::Scheme extraReward{"extraReward", this};
        const ArtCore::ArtKey<std::vector<IAPRewardData>> rewardList{"rewardList", this};
        const ArtCore::ArtKey<bool> showTime{"showTime", this};
        const ArtCore::ArtKey<std::int32_t> openTime{"openTime", this};
        const ArtCore::ArtKey<std::string> otherNum{"otherNum", this};
    };
};
LOGIC_FIELDS(IAPBasicCellData, {"productId", &IAPBasicCellData::ProductId},
             {"productName", &IAPBasicCellData::ProductName},
             {"productPrice", &IAPBasicCellData::ProductPrice}, {"coinNum", &IAPBasicCellData::CoinNum},
             {"tagData", &IAPBasicCellData::TagData}, {"extraReward", &IAPBasicCellData::ExtraReward},
             {"rewardList", &IAPBasicCellData::RewardList}, {"showTime", &IAPBasicCellData::ShowTime},
             {"openTime", &IAPBasicCellData::OpenTime}, {"otherNum", &IAPBasicCellData::OtherNum});

struct IAPCardHolderData {
    std::string ProductId;
    std::string ProductPrice;
    // The target count of the pack's asset; 0 when the product has no pack.
    std::int32_t CardCount = 0;
    std::int32_t CardPackId = 0;  // asset id of the pack's icon
    std::int32_t CardPackNum = 0;
    // 1 to 3, worked out from CardPackId by IAPCell24::CardHolderType.
    std::int32_t CardHolderType = 0;  // a card book level

    class Scheme : public ArtCore::ArtKey<IAPCardHolderData> {
    public:
        explicit Scheme(std::string key = {}, const ArtCore::IArtKey<>* keyParent = nullptr)
            : ArtCore::ArtKey<IAPCardHolderData>(std::move(key), keyParent) {}
        Scheme(const Scheme&) = delete;
        Scheme& operator=(const Scheme&) = delete;
        const ArtCore::ArtKey<std::string> productId{"productId", this};
        const ArtCore::ArtKey<std::string> productPrice{"productPrice", this};
        const ArtCore::ArtKey<std::int32_t> cardCount{"cardCount", this};
        const ArtCore::ArtKey<std::int32_t> cardPackId{"cardPackId", this};
        const ArtCore::ArtKey<std::int32_t> cardPackNum{"cardPackNum", this};
        // The capital C is part of the stored name and has to be the same here and in the field
        // table below.
        const ArtCore::ArtKey<std::int32_t> CardHolderType{"CardHolderType", this};
    };
};
LOGIC_FIELDS(IAPCardHolderData, {"productId", &IAPCardHolderData::ProductId},
             {"productPrice", &IAPCardHolderData::ProductPrice}, {"cardCount", &IAPCardHolderData::CardCount},
             {"cardPackId", &IAPCardHolderData::CardPackId}, {"cardPackNum", &IAPCardHolderData::CardPackNum},
             {"CardHolderType", &IAPCardHolderData::CardHolderType});

}  // namespace ArtIAPCell::Def
