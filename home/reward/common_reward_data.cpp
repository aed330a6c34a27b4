/*
 * Flattens server rewards into a list of items and answers questions about it: filtered copies,
 * the coin total, the card packs. A reward's optional Head gives the box id and its Content gives
 * the items; each item's type is worked out from its asset id, and the type checks and filters
 * build on that. The manager in the second half adds the bubble settings for box rewards from a
 * config table. It reads that table once, when first asked for, so the table has to be loaded
 * before then.
 */
#include "home/reward/common_reward_data.h"

#include <algorithm>
#include <climits>
#include <string>
#include <utility>

#include "core/log/log_manager.h"
#include "state/config/client_config.h"
#include "state/config/client_tables.h"

namespace Corvane::Data {

namespace {

bool TypeIn(ClientAssetType type, std::initializer_list<std::int32_t> values) {
    const auto value = static_cast<std::int32_t>(type);
    return std::find(values.begin(), values.end(), value) != values.end();
}

// Added in 64 bits because signed 32-bit overflow is undefined; INT_MAX plus 1 stays INT_MAX
// instead of turning negative.
std::int32_t SaturatedAdd(std::int32_t a, std::int32_t b) {
    const long long sum = static_cast<long long>(a) + b;
    return static_cast<std::int32_t>(std::clamp<long long>(sum, INT_MIN, INT_MAX));
}

}  // namespace

CommonRewardItemData::CommonRewardItemData(const ServerData::Model::Asset2& asset) {
    Reset(ServerData::Actions::ToInt(asset.AssetId), asset.Value);
}

// The type is the id without its last two digits: 508 gives 5, 1801 gives 18. Assigning AssetId
// directly would leave AssetEnum and Type stale.
void CommonRewardItemData::Reset(std::int32_t id, std::int32_t num) {
    AssetId = id;
    Num = num;
    AssetEnum = static_cast<ServerData::Actions::AssetEnum>(id);
    Type = static_cast<ClientAssetType>(id / 100);
}

// Types 7 and 8 are also props, so an item such as 708 passes both checks.
bool CommonRewardItemData::IsTimeAsset() const {
    return TypeIn(Type, {3, 7, 8, 18});
}

bool CommonRewardItemData::IsProp() const {
    return TypeIn(Type, {5, 6, 7, 8, 10, 15, 16});
}

// Narrower than IsProp: types 7, 8 and 10 are left out.
bool CommonRewardItemData::IsNormalProp() const {
    return TypeIn(Type, {5, 6, 15, 16});
}

// Matches exact ids, not types: 601 passes, 602 does not.
bool CommonRewardItemData::IsExtraSpaceProp() const {
    return AssetId == 508 || AssetId == 601 || AssetId == 708 || AssetId == 801;
}

CommonRewardData::CommonRewardData(const ServerData::Model::Reward2& reward) {
    if (reward.Head) BoxId = ServerData::Actions::ToInt(reward.Head->AssetId);
    Append(reward);
}

// Repeated asset ids stay separate entries until MergeItemData is called.
void CommonRewardData::Append(const ServerData::Model::Reward2& reward) {
    for (const auto& asset : reward.Content) ItemDataList.emplace_back(asset);
}

void CommonRewardData::AddRewards(const std::vector<ServerData::Model::Reward2>& rewards) {
    for (const auto& reward : rewards) {
        // The first head found gives the box id, with 0 meaning none so far. Later heads are
        // ignored, but their contents are still appended.
        if (BoxId == 0 && reward.Head) BoxId = ServerData::Actions::ToInt(reward.Head->AssetId);
        Append(reward);
    }
}

std::optional<CommonRewardItemData> CommonRewardData::GetFirstRewardData() const {
    if (ItemDataList.empty()) return std::nullopt;
    return ItemDataList.front();
}

// Returns copies in list order, so changing the result leaves ItemDataList alone. The predicate
// must hold a callable, as an empty std::function throws when called.
std::vector<CommonRewardItemData> CommonRewardData::GetItemDataListWithFunc(
    const std::function<bool(const CommonRewardItemData&)>& predicate) const {
    std::vector<CommonRewardItemData> items;
    for (const auto& item : ItemDataList)
        if (predicate(item)) items.push_back(item);
    return items;
}

std::vector<CommonRewardItemData> CommonRewardData::GetItemDataWithoutCoin() const {
    return GetItemDataListWithFunc(
        [](const CommonRewardItemData& item) { return item.AssetId != CommonRewardItemData::CoinId; });
}

std::vector<CommonRewardItemData> CommonRewardData::GetPropNormalItemDataList() const {
    return GetItemDataListWithFunc([](const CommonRewardItemData& item) { return item.IsNormalProp(); });
}

std::vector<CommonRewardItemData> CommonRewardData::GetAssetTimeItemDataList() const {
    return GetItemDataListWithFunc([](const CommonRewardItemData& item) { return item.IsTimeAsset(); });
}

// Sums the coin entries into one item; no value means there was no coin entry, which differs from
// a total of 0.
std::optional<CommonRewardItemData> CommonRewardData::GetCoinItemData() const {
    std::optional<CommonRewardItemData> coins;
    for (const auto& item : ItemDataList) {
        if (item.AssetId != CommonRewardItemData::CoinId) continue;
        if (!coins)
            coins = item;
        else
            coins->Num = SaturatedAdd(coins->Num, item.Num);
    }
    return coins;
}

// Keeps the order of first appearance: 508 x1, 601 x2, 508 x3 becomes 508 x4, 601 x2.
void CommonRewardData::MergeItemData() {
    std::vector<CommonRewardItemData> merged;
    for (const auto& item : ItemDataList) {
        auto same = std::find_if(merged.begin(), merged.end(), [&item](const CommonRewardItemData& m) {
            return m.AssetId == item.AssetId;
        });
        if (same == merged.end())
            merged.emplace_back(item.AssetId, item.Num);
        else
            same->Num = SaturatedAdd(same->Num, item.Num);
    }
    ItemDataList = std::move(merged);
}

bool CommonRewardData::HasCardPack() const {
    return std::any_of(ItemDataList.begin(), ItemDataList.end(),
                       [](const CommonRewardItemData& item) { return item.IsCardPack(); });
}

std::int32_t CommonRewardData::GetFirstCardPack() const {
    for (const auto& item : ItemDataList)
        if (item.IsCardPack()) return item.AssetId;
    return 0;
}

// Lists an id once per pack, so an entry with Num 3 adds it three times and one with Num 0 adds
// nothing.
std::vector<std::int32_t> CommonRewardData::GetAllCardPackId() const {
    std::vector<std::int32_t> ids;
    for (const auto& item : ItemDataList)
        if (item.IsCardPack())
            for (std::int32_t i = 0; i < item.Num; ++i) ids.push_back(item.AssetId);
    return ids;
}

}  // namespace Corvane::Data

namespace Corvane::Config {

namespace {

CommonRewardManager*& InstanceSlot() {
    static CommonRewardManager* instance = nullptr;
    return instance;
}

}  // namespace

CommonRewardManager::CommonRewardManager() {
    auto rows = ClientConfig::GetRawMetas<ConfigClientAssetShowRawMeta>();
    // Without the table the dictionary stays empty, and box rewards take the logged path in
    // TransRewardData.
    if (!rows) return;
    for (const auto& row : *rows)
        if (row) _clientShowDic[row->AssetId] = ShowRow{row->ShowType, row->ShowSummary};
}

CommonRewardManager& CommonRewardManager::Instance() {
    // Left alive at exit, like the other table caches.
    if (!InstanceSlot()) InstanceSlot() = new CommonRewardManager();
    return *InstanceSlot();
}

// References obtained from Instance() dangle after this; the next call builds a new manager and
// reads the table again.
void CommonRewardManager::ResetForTests() {
    delete InstanceSlot();
    InstanceSlot() = nullptr;
}

Data::CommonRewardData CommonRewardManager::TransRewardData(const ServerData::Model::Reward2& reward) const {
    Data::CommonRewardData data(reward);
    if (data.IsBoxReward()) {
        auto row = _clientShowDic.find(data.BoxId);
        if (row != _clientShowDic.end()) {
            data.BubbleShowType = static_cast<Data::BoxBubbleShowType>(row->second.ShowType);
            data.BubbleDescLanguageId = row->second.ShowSummaryId;
        } else {
            // Shown as a box without a bubble; the table lacks what the box needs.
            Basic::Log::LogManager::LogFatal(
                "CommonReward box " + std::to_string(data.BoxId) +
                    " has no config_client_asset_show row: shown without a bubble",
                nullptr, "CommonReward", "P2");
        }
    }
    return data;
}

Data::CommonRewardData CommonRewardManager::TransRewardData(
    const ServerData::Model::Reward2& reward,
    const std::vector<ServerData::Model::Reward2>& extraRewards) const {
    // The bubble lookup runs before the extras are added, so it uses the main reward's own box id.
    Data::CommonRewardData data = TransRewardData(reward);
    data.AddRewards(extraRewards);
    return data;
}

}  // namespace Corvane::Config
