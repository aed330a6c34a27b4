#pragma once
// The reward text of a bubble ("100_50", "100_50;201_2", "5|100_50;201_2") read into the items it
// shows. A text that cannot be read gives no items and an error, never a stand-in reward: a
// bubble shows its error state rather than contents the reward does not hold.
//
//   auto data = RewardHelper::ParseReward("100_50;201_2");  // Multi, two items
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "home/currency/currency_info.h"

namespace ArtTile::ArtBubble::Bubble {

enum class RewardType { Single = 0, Multi = 1, Box = 2, Unknown = 99 };

enum class BoxBubbleShowType { None = 0, BubbleNoText = 1, BubbleWithText = 2 };

struct AssetData {
    std::int32_t Type = 0;
    ArtCurrency::Def::CurrencyInfoPtr Info;
};

struct BubbleData {
    RewardType Type = RewardType::Unknown;
    std::vector<AssetData> Assets;
    // Why the text could not be read; empty when it was.
    std::string Error;

    bool Ok() const { return Error.empty() && !Assets.empty(); }
};

class RewardHelper {
public:
    static constexpr const char* RewardSeparatorLine = "_";
    static constexpr const char* RewardSeparatorSemicolon = ";";
    static constexpr const char* RewardBoxConnector = "|";

    static BubbleData ParseReward(std::string_view text);

    static RewardType GuessRewardTypeByStr(std::string_view text);
    // Throw std::invalid_argument on a number that is not one.
    static BubbleData ParseSingleAndMultiRewardByStr(std::string_view text);
    static BubbleData ParseBoxRewardByStr(std::string_view text);
    static std::vector<AssetData> ParseAssetsByStr(std::string_view text);
};

}  // namespace ArtTile::ArtBubble::Bubble
