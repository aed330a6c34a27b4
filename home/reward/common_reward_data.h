#pragma once
// A reward as the reward popups, bubbles and tips draw it: a flat list of items (asset id, count
// and display class) with the box id of a box reward and the bubble style configured for it.
//
//   auto data = CommonRewardManager::Instance().TransRewardData(reward, extras);
//   CommonRewardManager::MergeRewardData(data);
//   if (!data.HasAsset()) ...
//
// Main thread only.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "state/rules/reward2.h"
#include "state/store/asset2.h"
#include "state/store/asset_enum.h"

namespace Corvane::Data {

// The display class of an asset: its id divided by 100.
enum class ClientAssetType : std::int32_t {
    None = 0,
    Coin = 1,
    Live = 2,
    LiveTime = 3,
    Star = 4,
    Prop = 5,
    PreProp = 6,
    PropTime = 7,
    PrePropTime = 8,
    RewardBox = 9,
    CardPack = 10,
    TripleProp = 15,
    TriplePreGameProp = 16,
    TriplePreGamePropLimit = 18,
};

enum class BoxBubbleShowType : std::int32_t { None = 0, BubbleNoText = 1, BubbleWithText = 2 };

class CommonRewardItemData {
public:
    std::int32_t AssetId = 0;
    // Minutes for timed assets.
    std::int32_t Num = 0;
    ServerData::Actions::AssetEnum AssetEnum = ServerData::Actions::AssetEnum::none;
    ClientAssetType Type = ClientAssetType::None;

    CommonRewardItemData() = default;
    CommonRewardItemData(std::int32_t id, std::int32_t num) { Reset(id, num); }
    explicit CommonRewardItemData(const ServerData::Model::Asset2& asset);

    void Reset(std::int32_t id, std::int32_t num);

    bool NeedShowTime() const { return IsTimeAsset(); }
    bool IsTimeAsset() const;
    bool IsProp() const;
    bool IsNormalProp() const;
    bool IsExtraSpaceProp() const;
    bool IsCardStar() const { return AssetId == CardBlueStar; }
    bool IsCardPack() const { return Type == ClientAssetType::CardPack && AssetId != CardBlueStar; }

    static constexpr std::int32_t CoinId = 100;
    static constexpr std::int32_t CardBlueStar = 1000;
};

class CommonRewardData {
public:
    std::int32_t BoxId = 0;
    std::vector<CommonRewardItemData> ItemDataList;
    BoxBubbleShowType BubbleShowType = BoxBubbleShowType::None;
    std::int32_t BubbleDescLanguageId = 0;

    CommonRewardData() = default;
    explicit CommonRewardData(const ServerData::Model::Reward2& reward);

    // The first box head among them becomes BoxId when there is none yet.
    void AddRewards(const std::vector<ServerData::Model::Reward2>& rewards);

    bool IsBoxReward() const { return BoxId != 0; }
    bool HasAsset() const { return !ItemDataList.empty(); }
    std::int32_t GetRewardItemCount() const { return static_cast<std::int32_t>(ItemDataList.size()); }
    std::optional<CommonRewardItemData> GetFirstRewardData() const;
    std::vector<CommonRewardItemData> GetItemDataListWithFunc(
        const std::function<bool(const CommonRewardItemData&)>& predicate) const;
    std::vector<CommonRewardItemData> GetItemDataWithoutCoin() const;
    std::vector<CommonRewardItemData> GetPropNormalItemDataList() const;
    std::vector<CommonRewardItemData> GetAssetTimeItemDataList() const;
    // The first coin item with the coins of all coin items; the list stays as it is.
    std::optional<CommonRewardItemData> GetCoinItemData() const;
    // One item per asset id, counts summed, in the order the ids first appear.
    void MergeItemData();
    bool HasCardPack() const;
    std::int32_t GetFirstCardPack() const;
    // Each pack item's id once per unit of its count.
    std::vector<std::int32_t> GetAllCardPackId() const;

private:
    void Append(const ServerData::Model::Reward2& reward);
};

}  // namespace Corvane::Data

namespace Corvane::Config {

// Builds display data; the bubble style of a box comes from "config_client_asset_show".
class CommonRewardManager {
public:
    // Reads the table at the first call.
    static CommonRewardManager& Instance();
    // Reads the table again at the next Instance().
    static void ResetForTests();

    // A box without a table row shows no bubble, and is logged ("CommonReward", "P2").
    Data::CommonRewardData TransRewardData(const ServerData::Model::Reward2& reward) const;
    // The bubble style is the main reward's only.
    Data::CommonRewardData TransRewardData(const ServerData::Model::Reward2& reward,
                                           const std::vector<ServerData::Model::Reward2>& extraRewards) const;
    static void MergeRewardData(Data::CommonRewardData& data) { data.MergeItemData(); }

private:
    struct ShowRow {
        std::int32_t ShowType = 0;
        std::int32_t ShowSummaryId = 0;
    };
    CommonRewardManager();
    std::map<std::int32_t, ShowRow> _clientShowDic;
};

}  // namespace Corvane::Config
