#pragma once
// Reward texts, as the configuration tables, the feature modules and the actions exchange them:
//
//   100_50                  Single: 50 coins (asset id "_" count; minutes for timed assets)
//   100_50;502_1            Multi:  items joined by ";"
//   901|100_50;502_1        Box:    a box asset id, "|", then the items
//
// Each number is a decimal int32 and may carry a sign and blanks around it; blanks at both ends
// of the whole text are ignored. Items are built from the server asset table: an id without a
// row is dropped (and logged).
//
// ParseReward never fails and never answers an empty reward: a text it cannot use yields 100
// coins, and every such fallback is logged with the text, so a broken table shows in the log.
// That is for showing a reward; what is granted is read with TryParseReward, which answers none
// for such a text, so a broken text pays nothing. The other parsers throw RewardParseError on a
// number that does not read.
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "state/rules/reward2.h"
#include "state/store/asset2.h"
#include "state/store/asset_enum.h"

namespace Corvane::ServerData::Helper {

class RewardParseError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class RewardHelper {
public:
    RewardHelper() = delete;

    static constexpr const char* RewardSeparator = ";";
    static constexpr const char* RewardBoxConnector = "|";

    static Model::Reward2 ParseReward(std::string_view text);
    // The same reward, but none where ParseReward falls back to its 100 coins (an empty or
    // unreadable text, or one without an item the asset table knows); `why` gets the reason.
    static std::optional<Model::Reward2> TryParseReward(std::string_view text, std::string* why = nullptr);
    // Box when the text holds "|", else Multi with ";", else Single with "_", else Unknown.
    static Model::RewardType GuessRewardTypeByStr(std::string_view text);
    // No head; Multi when more than one item was read, else Single.
    static Model::Reward2 ParseSingleAndMultiRewardByStr(std::string_view text);
    // Head from the id before the first "|" (none without a table row), content after it.
    static Model::Reward2 ParseBoxRewardByStr(std::string_view text);
    // The items of a ";" list; segments without "_" and ids without a row are skipped (logged).
    static std::vector<Model::Asset2> ParseAssetsByStr(std::string_view text);

    // The text form without blanks: "901|100_50;502_1".
    static std::string ConvertRewardToStr(const Model::Reward2& reward);
    // The summed values of the content items with that id, held to the 32-bit range.
    static std::int32_t GetAssetNum(const Model::Reward2& reward, Actions::AssetEnum assetId);
    // A Single reward of that one asset; empty content when the id has no table row.
    static Model::Reward2 CreateReward2(Actions::AssetEnum assetId, std::int32_t count);
    static std::string CreateReward2Str(Actions::AssetEnum assetId, std::int32_t count);
    // 100 coins (100_100). Without a coin row in the table the item is made as a ByCount coin
    // anyway, so callers always get one item.
    static Model::Reward2 DefaultRewardCoin100();
    // The calling thread's stack, one frame a line, for log messages.
    static std::string GetStackTrace();
};

}  // namespace Corvane::ServerData::Helper
