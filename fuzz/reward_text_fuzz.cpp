// Feeds arbitrary text to the readers of reward texts, against a small server asset table.
// ParseReward never fails and never answers an empty reward; every item it answers is an asset
// of the table with the table's kind; its text form reads back to the same reward; the sum of an
// asset's items is exact or held at the edge of 32 bits. The other readers fail only with
// RewardParseError. Anything else, or a crash, is a fault.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "state/config/csv_table_source.h"
#include "state/rules/reward_helper.h"

namespace {

using Corvane::ServerData::Actions::AssetEnum;
using Corvane::ServerData::Actions::AssetType;
using Corvane::ServerData::Helper::RewardHelper;
using Corvane::ServerData::Helper::RewardParseError;
using Corvane::ServerData::Model::RewardType;

constexpr const char* kAssetTable =
    "AssetId,Type,Name,UnlockLevel,TargetCount,GuideOpportunity,InitialValue,DDAAssetValue\n"
    "-,-,-,-,-,-,-,-\n"
    "-,-,-,-,-,-,-,-\n"
    "100,ByCount,coin,0,0,0,0,1\n"
    "502,ByCount,undo,3,0,0,0,5\n"
    "801,ByTime,unlimited_extra_space_booster,0,0,0,0,2\n"
    "901,ByCount,story_box,0,0,0,0,0\n";

void Check(bool holds) {
    if (!holds) std::abort();
}

bool InTable(AssetEnum id) {
    return id == AssetEnum::coin || id == AssetEnum::undo || id == AssetEnum::unlimited_extra_space_booster ||
           id == AssetEnum::story_box;
}

template <class Read>
void RefusedOnlyWithItsOwnError(Read read) {
    try {
        read();
    } catch (const RewardParseError&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    static std::shared_ptr<Corvane::Config::CsvTableSource> tables =
        Corvane::Config::CsvTableSource::Install();
    tables->SetTableText("config_server_asset", kAssetTable);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    const auto reward = RewardHelper::ParseReward(text);
    Check(!reward.Content.empty());
    for (const auto& item : reward.Content) {
        Check(InTable(item.AssetId));
        Check(item.Type == (item.AssetId == AssetEnum::unlimited_extra_space_booster ? AssetType::ByTime
                                                                                     : AssetType::ByCount));
    }
    if (reward.Head) Check(reward.Type == RewardType::Box && InTable(reward.Head->AssetId));
    if (reward.Type != RewardType::Box || reward.Head) {
        const std::string written = RewardHelper::ConvertRewardToStr(reward);
        Check(RewardHelper::ParseReward(written) == reward);
    }
    for (AssetEnum id : {AssetEnum::coin, AssetEnum::undo}) {
        std::int64_t sum = 0;
        for (const auto& item : reward.Content)
            if (item.AssetId == id) sum += item.Value;
        // Held at the edge of 32 bits.
        Check(RewardHelper::GetAssetNum(reward, id) == std::clamp<std::int64_t>(sum, INT32_MIN, INT32_MAX));
    }

    RefusedOnlyWithItsOwnError([&] { RewardHelper::ParseSingleAndMultiRewardByStr(text); });
    RefusedOnlyWithItsOwnError([&] { RewardHelper::ParseBoxRewardByStr(text); });
    RefusedOnlyWithItsOwnError([&] { RewardHelper::ParseAssetsByStr(text); });
    return 0;
}
