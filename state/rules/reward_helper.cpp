/*
 * Converts between reward texts and Reward2 values, and builds simple rewards directly. Both
 * parsing entry points run the same guarded steps: guess the form from the separators, parse it,
 * then require at least one known item. They differ only on failure: one logs and falls back to
 * 100 coins, the other returns none with a reason. Items with an unknown asset id are dropped,
 * while a malformed number throws and discards the whole text.
 */
#include "state/rules/reward_helper.h"

#include <execinfo.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <limits>
#include <memory>
#include <optional>
#include <utility>

#include "core/log/fatal_level.h"
#include "core/log/log_manager.h"
#include "core/text.h"
#include "state/store/asset_helper.h"

namespace Corvane::ServerData::Helper {

namespace {

using Actions::AssetEnum;
using Actions::AssetType;
using Basic::Log::LogManager;
using Model::Asset2;
using Model::Reward2;
using Model::RewardType;
namespace FatalLevel = Basic::Log::Interface::FatalLevel;

constexpr const char* kModule = "Durnel";

// A decimal int32 with an optional sign and blanks around it; anything else (overflow included)
// is a RewardParseError naming the piece.
std::int32_t ParseInt32(std::string_view piece) {
    std::string_view text = core::Trim(piece);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // Catches blank pieces as well as a lone sign. Blanks are trimmed only at the ends, so "- 5"
    // fails in the loop below.
    if (text.empty())
        throw RewardParseError("reward number is not an integer: \"" + std::string(piece) + "\"");
    std::int64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            throw RewardParseError("reward number is not an integer: \"" + std::string(piece) + "\"");
        value = value * 10 + (c - '0');
        // Checking after each digit keeps the 64-bit value from overflowing on long input. The
        // limit is one above the int32 maximum so that "-2147483648" gets through; a positive
        // 2147483648 also passes here and is rejected after the sign is applied.
        if (value > std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1)
            throw RewardParseError("reward number out of range: \"" + std::string(piece) + "\"");
    }
    if (negative) value = -value;
    if (value > std::numeric_limits<std::int32_t>::max())
        throw RewardParseError("reward number out of range: \"" + std::string(piece) + "\"");
    return static_cast<std::int32_t>(value);
}

std::string Quoted(std::string_view text) {
    return " [" + std::string(text) + "]";
}

// ParseReward's steps up to its fallback: the reward, or none with what made it unusable.
std::optional<Reward2> ParseUsableReward(std::string_view text, std::string& failure,
                                         std::exception_ptr& error) {
    try {
        // Logging does not end the parse: empty text is guessed Unknown, yields no items and ends
        // in the failure below.
        if (text.empty())
            LogManager::LogFatal("ParseReward Fail! 空字符串", nullptr, kModule, FatalLevel::P0);
        RewardType guess = RewardHelper::GuessRewardTypeByStr(text);
        Reward2 ret = guess == RewardType::Box ? RewardHelper::ParseBoxRewardByStr(text)
                                               : RewardHelper::ParseSingleAndMultiRewardByStr(text);
        // A mismatch is logged but does not reject the reward. For example, two items of which the
        // table knows one are guessed Multi and parsed as Single, and the known item is still
        // returned.
        if (guess != ret.Type) {
            LogManager::LogFatal("ParseReward Fail! guessType != ret.Type " + std::string(text) + " \n " +
                                     RewardHelper::GetStackTrace(),
                                 nullptr, kModule, FatalLevel::P0);
        }
        // Content alone decides: a box with an unknown head but known items is usable, while a box
        // with a known head and no items is not. This failure leaves error null, which is how
        // ParseReward picks its log message.
        if (!ret.Content.empty()) return ret;
        failure = "no item the asset table knows";
    } catch (const std::exception& e) {
        failure = e.what();
        error = std::current_exception();
    } catch (...) {
        failure = "unknown failure";
        error = std::current_exception();
    }
    return std::nullopt;
}

}  // namespace

Reward2 RewardHelper::ParseReward(std::string_view text) {
    std::string failure;
    std::exception_ptr error;
    if (std::optional<Reward2> reward = ParseUsableReward(text, failure, error)) return *reward;
    try {
        if (error)
            LogManager::LogFatal("ParseReward Fail! return 100_100..." + Quoted(text), error, kModule,
                                 FatalLevel::P0);
        else
            LogManager::LogFatal("ParseReward Fail! content.count = 0; return 100_100..." + Quoted(text),
                                 nullptr, kModule, FatalLevel::P0);
    } catch (...) {
        // Callers use the reward without testing it, so a failing log must not escape either.
    }
    return DefaultRewardCoin100();
}

// The reason is written only on failure, and why may be null. The logging inside the shared steps
// still happens here.
std::optional<Reward2> RewardHelper::TryParseReward(std::string_view text, std::string* why) {
    std::string failure;
    std::exception_ptr error;
    std::optional<Reward2> reward = ParseUsableReward(text, failure, error);
    if (!reward && why) *why = std::move(failure);
    return reward;
}

// The order of the tests matters, because a box text also holds underscores and may hold
// separators: "5|7_10" must be seen as Box before the '_' test could call it Single.
RewardType RewardHelper::GuessRewardTypeByStr(std::string_view text) {
    if (text.find(RewardBoxConnector) != std::string_view::npos) return RewardType::Box;
    if (text.find(RewardSeparator) != std::string_view::npos) return RewardType::Multi;
    if (text.find('_') != std::string_view::npos) return RewardType::Single;
    return RewardType::Unknown;
}

Reward2 RewardHelper::ParseSingleAndMultiRewardByStr(std::string_view text) {
    Reward2 reward;
    reward.Content = ParseAssetsByStr(text);
    // The type follows the number of items kept, not the number written, so an empty result is
    // also Single.
    reward.Type = reward.Content.size() > 1 ? RewardType::Multi : RewardType::Single;
    return reward;
}

Reward2 RewardHelper::ParseBoxRewardByStr(std::string_view text) {
    std::string_view trimmed = core::Trim(text);
    std::size_t connector = trimmed.find(RewardBoxConnector);
    if (connector == std::string_view::npos)
        throw RewardParseError("box reward without \"|\": \"" + std::string(text) + "\"");
    Reward2 reward;
    reward.Type = RewardType::Box;
    // Only the first connector splits the text. An id unknown to the table leaves Head empty and
    // the content is still parsed, but a head that is no number throws.
    reward.Head = AssetHelper::GetAssetById(static_cast<AssetEnum>(ParseInt32(trimmed.substr(0, connector))));
    reward.Content = ParseAssetsByStr(trimmed.substr(connector + 1));
    return reward;
}

std::vector<Asset2> RewardHelper::ParseAssetsByStr(std::string_view text) {
    std::string_view whole = core::Trim(text);
    std::vector<Asset2> assets;
    std::size_t start = 0;
    while (true) {
        std::size_t end = whole.find(RewardSeparator, start);
        std::string_view segment =
            whole.substr(start, end == std::string_view::npos ? whole.size() - start : end - start);
        std::size_t underscore = segment.find('_');
        // A segment without '_' is logged and skipped, which includes the empty one after a
        // trailing separator.
        if (underscore == std::string_view::npos) {
            LogManager::LogFatal("assetList [" + std::string(whole) + "] is error!", nullptr, kModule,
                                 FatalLevel::P1);
        } else {
            auto id = static_cast<AssetEnum>(ParseInt32(segment.substr(0, underscore)));
            // The count is parsed only for a known id, so a bad count behind an unknown id goes
            // unnoticed. The split is at the first '_', so with a known id "7_5_2" throws on
            // "5_2".
            if (std::optional<Asset2> asset = AssetHelper::GetAssetById(id)) {
                asset->Value = ParseInt32(segment.substr(underscore + 1));
                assets.push_back(*asset);
            }
        }
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    if (assets.empty())
        LogManager::LogFatal("assetList [" + std::string(whole) + "] is error! ret.Count <= 0", nullptr,
                             kModule, FatalLevel::P1);
    return assets;
}

// Type is not consulted: a box without Head is written as a plain list and parses back as Single
// or Multi.
std::string RewardHelper::ConvertRewardToStr(const Reward2& reward) {
    std::string text;
    if (reward.Head) text += std::to_string(Actions::ToInt(reward.Head->AssetId)) + RewardBoxConnector;
    for (std::size_t i = 0; i < reward.Content.size(); ++i) {
        if (i > 0) text += RewardSeparator;
        text += std::to_string(Actions::ToInt(reward.Content[i].AssetId)) + "_" +
                std::to_string(reward.Content[i].Value);
    }
    return text;
}

std::int32_t RewardHelper::GetAssetNum(const Reward2& reward, AssetEnum assetId) {
    // Counts come from table texts: their sum may leave 32 bits, and is then held at its edge.
    std::int64_t sum = 0;
    // Duplicates add up and the Head of a box is not counted. Two items of 2000000000 sum to
    // 4000000000 and return 2147483647.
    for (const Asset2& asset : reward.Content)
        if (asset.AssetId == assetId) sum += asset.Value;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

// Content stays empty when the lookup yields no asset, and the text made from such a reward is
// then empty too.
Reward2 RewardHelper::CreateReward2(AssetEnum assetId, std::int32_t count) {
    Reward2 reward;
    reward.Type = RewardType::Single;
    if (std::optional<Asset2> asset = AssetHelper::GetAsset(assetId, count)) reward.Content.push_back(*asset);
    return reward;
}

std::string RewardHelper::CreateReward2Str(AssetEnum assetId, std::int32_t count) {
    return ConvertRewardToStr(CreateReward2(assetId, count));
}

Reward2 RewardHelper::DefaultRewardCoin100() {
    Reward2 reward;
    reward.Type = RewardType::Single;
    std::optional<Asset2> coin;
    // ParseReward calls this outside its own try block, so an exception from the lookup must end
    // here.
    try {
        coin = AssetHelper::GetAsset(AssetEnum::coin, 100);
    } catch (...) {
    }
    // Coins always count; the table only confirms it.
    reward.Content.push_back(coin ? *coin : Asset2{AssetType::ByCount, AssetEnum::coin, 100});
    return reward;
}

std::string RewardHelper::GetStackTrace() {
    void* frames[64];
    int count = backtrace(frames, 64);
    // backtrace_symbols returns one malloc'd block, so a single free releases all the strings. It
    // may return null, in which case each frame is written as "?".
    std::unique_ptr<char*, decltype(&std::free)> symbols(backtrace_symbols(frames, count), &std::free);
    std::string text;
    // Frame 0 is this function.
    for (int i = 1; i < count; ++i) {
        if (!text.empty()) text += '\n';
        text += symbols ? symbols.get()[i] : "?";
    }
    return text;
}

}  // namespace Corvane::ServerData::Helper
