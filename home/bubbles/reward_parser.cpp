/*
 * Turns reward text into a list of items, or into an error with no items. ParseReward guesses the
 * kind from the separators, hands the text to the box parser or to the shared single and multi
 * parser, and compares the result with the guess. Both parsers end in ParseAssetsByStr, which
 * reads the individual items. Malformed numbers travel up as exceptions, and ParseReward turns
 * them into the error text.
 */
#include "home/bubbles/reward_parser.h"

#include <charconv>
#include <exception>
#include <stdexcept>

#include "core/log/log_manager.h"
#include "core/text.h"
#include "engine/log.h"

namespace ArtTile::ArtBubble::Bubble {

namespace {

using Basic::Log::LogManager;

// The whole trimmed text must be a number that fits 32 bits, so "12a" and "3000000000" both throw.
// The leading plus is removed by hand because std::from_chars does not accept one.
std::int32_t ParseInt(std::string_view text) {
    std::string_view digits = core::Trim(text);
    if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
    std::int32_t value = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (digits.empty() || ec != std::errc{} || end != digits.data() + digits.size())
        throw std::invalid_argument("'" + std::string(text) + "' is not a whole number");
    return value;
}

}  // namespace

// The order of the tests matters, since the richer forms contain the simpler separators:
// "5|100_50;201_2" holds all three and must be a Box.
RewardType RewardHelper::GuessRewardTypeByStr(std::string_view text) {
    if (text.find(RewardBoxConnector) != std::string_view::npos) return RewardType::Box;
    if (text.find(RewardSeparatorSemicolon) != std::string_view::npos) return RewardType::Multi;
    if (text.find(RewardSeparatorLine) != std::string_view::npos) return RewardType::Single;
    return RewardType::Unknown;
}

BubbleData RewardHelper::ParseReward(std::string_view text) {
    if (text.empty()) engine::Debug::Log("ParseReward Fail! empty text");
    BubbleData ret;
    try {
        const RewardType guess = GuessRewardTypeByStr(text);
        // An Unknown text also takes the second path; having no underscore it yields no items and
        // ends in the error below.
        ret = guess == RewardType::Box ? ParseBoxRewardByStr(text) : ParseSingleAndMultiRewardByStr(text);
        // A mismatch is logged but the parsed result stands. "100_50;" is guessed as Multi, yet
        // its empty last segment is skipped, so it comes back as Single with one item.
        if (ret.Type != guess)
            engine::Debug::Log("ParseReward Fail! guessType != ret.Type " + std::string(text));
        if (!ret.Assets.empty()) return ret;
        ret.Error = "no item in the reward [" + std::string(text) + "]";
        LogManager::LogFatal("ParseReward Fail! content.count = 0 [" + std::string(text) + "]", nullptr,
                             "Durnel", "P0");
    } catch (const std::exception& e) {
        ret = {};
        ret.Error = "the reward [" + std::string(text) + "] cannot be read: " + e.what();
        LogManager::LogFatal("ParseReward Fail! [" + std::string(text) + "]", std::current_exception(),
                             "Durnel", "P0");
    }
    // Reached only on failure; whichever way it failed, the caller gets an Unknown type and no
    // items along with the error.
    ret.Type = RewardType::Unknown;
    ret.Assets.clear();
    return ret;
}

// The type follows the number of items read, so even an empty list is called Single here.
BubbleData RewardHelper::ParseSingleAndMultiRewardByStr(std::string_view text) {
    BubbleData ret;
    ret.Assets = ParseAssetsByStr(text);
    ret.Type = ret.Assets.size() > 1 ? RewardType::Multi : RewardType::Single;
    return ret;
}

// Without a connector the whole text is taken as the box id, so "100_50" throws here instead of
// being read as an item.
BubbleData RewardHelper::ParseBoxRewardByStr(std::string_view text) {
    const std::string_view trimmed = core::Trim(text);
    const auto bar = trimmed.find(RewardBoxConnector);
    ParseInt(trimmed.substr(0, bar));  // the box id: checked, not shown
    BubbleData ret;
    ret.Assets = ParseAssetsByStr(trimmed.substr(bar + 1));
    ret.Type = RewardType::Box;
    return ret;
}

// A segment without an underscore is logged and skipped, while a bad number throws and loses the
// whole list. For "100_50;201_2" the first cut is at 6, which gives "100_50" and leaves "201_2" as
// the last segment.
std::vector<AssetData> RewardHelper::ParseAssetsByStr(std::string_view text) {
    std::vector<AssetData> ret;
    std::string_view rest = core::Trim(text);
    while (true) {
        const auto cut = rest.find(RewardSeparatorSemicolon);
        const std::string_view segment = rest.substr(0, cut);
        const auto line = segment.find(RewardSeparatorLine);
        if (line == std::string_view::npos) {
            LogManager::LogFatal("assetList [" + std::string(text) + "] is error!", nullptr, "Durnel", "P1");
        } else {
            AssetData item;
            item.Type = ParseInt(segment.substr(0, line));
            item.Info = std::make_shared<ArtCurrency::Def::CurrencyInfo>();
            // The split is at the first underscore, so in "100_50_3" the count would be "50_3",
            // which throws.
            item.Info->Count = ParseInt(segment.substr(line + 1));
            ret.push_back(std::move(item));
        }
        if (cut == std::string_view::npos) break;
        rest.remove_prefix(cut + 1);
    }
    if (ret.empty())
        LogManager::LogFatal("assetList [" + std::string(text) + "] is error! ret.Count <= 0", nullptr,
                             "Durnel", "P1");
    return ret;
}

}  // namespace ArtTile::ArtBubble::Bubble
