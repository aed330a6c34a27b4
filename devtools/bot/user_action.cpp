/*
 * Turns played steps into replay text and back, and maps boosters to action types in both
 * directions. A step is written as interval, type and tile numbers in uppercase hexadecimal, split
 * by '#', with '-' between tiles and '|' between steps: "1F#2#A-3" is interval 31, type 2, tiles
 * 10 and 3. Reading also takes an older form without the second '#'. A step that can't be read is
 * logged and left out, and the others are kept.
 */
#include "devtools/bot/user_action.h"

#include <array>
#include <charconv>
#include <utility>

#include "core/log/log_manager.h"

namespace Corvane::LevelBot {
namespace {

using ServerData::Actions::AssetEnum;

// Both lookups below search this one table and take the first match, so a booster or type listed
// twice would no longer map back to itself.
constexpr std::array<std::pair<AssetEnum, UserActionType>, 19> kBoosters{{
    {AssetEnum::undo, UserActionType::PropUndo},
    {AssetEnum::propeller, UserActionType::PropPropeller},
    {AssetEnum::spring, UserActionType::PropSpring},
    {AssetEnum::magneto, UserActionType::PropMagnet},
    {AssetEnum::extra_space_booster, UserActionType::ExtraSpaceBooster},
    {AssetEnum::extra_space, UserActionType::PropExtraSpace},
    {AssetEnum::bag_spring, UserActionType::PropBagSpring},
    {AssetEnum::bag_spring_ad, UserActionType::PropBagSpringAd},
    {AssetEnum::bag_spring_iap, UserActionType::PropBagSpringIap},
    {AssetEnum::unlimited_extra_space, UserActionType::PropUnlimitedExtraSpace},
    {AssetEnum::bag_spring_1, UserActionType::PropBagSpring1},
    {AssetEnum::bag_spring_2, UserActionType::PropBagSpring2},
    {AssetEnum::bag_spring_3, UserActionType::PropBagSpring3},
    {AssetEnum::bag_spring_4, UserActionType::PropBagSpring4},
    {AssetEnum::shuffle, UserActionType::PropShuffle},
    {AssetEnum::new_undo, UserActionType::PropPowerBagSpringLess},
    {AssetEnum::new_crane, UserActionType::PropPowerBagSpringMore},
    {AssetEnum::new_magnet, UserActionType::PropBagCorvane},
    {AssetEnum::new_shuffle, UserActionType::PropShuffleNew},
}};

// The highest type `ParseStep` accepts; a type added after this one has to move it, or its steps
// are refused on reading.
constexpr std::int32_t kLastType = static_cast<std::int32_t>(UserActionType::PropShuffleNew);

// `std::to_chars` writes lowercase digits, hence the change to uppercase. Sixteen characters hold
// the longest result, a sign and eight digits.
void AppendHex(std::string& text, std::int32_t value) {
    std::array<char, 16> buffer{};
    auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, 16);
    for (const char* c = buffer.data(); c != end; ++c)
        text += (*c >= 'a' && *c <= 'f') ? static_cast<char>(*c - 'a' + 'A') : *c;
}

// A whole, non-empty hexadecimal number.
std::optional<std::int32_t> Hex(std::string_view text) {
    if (text.empty()) return std::nullopt;
    std::int32_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
    // `std::from_chars` stops at the first character it can't use and takes a leading minus, so
    // "1G", "-5" and numbers too large for 32 bits are all refused here.
    if (ec != std::errc{} || end != text.data() + text.size() || value < 0) return std::nullopt;
    return value;
}

std::optional<std::vector<std::int32_t>> TileNums(std::string_view text) {
    std::vector<std::int32_t> nums;
    // No text means a step without tiles, not an error. An empty piece between or after dashes, as
    // in "A--3" or "A-", does fail the whole list.
    if (text.empty()) return nums;
    std::size_t start = 0;
    while (true) {
        const std::size_t dash = text.find('-', start);
        auto num =
            Hex(text.substr(start, dash == std::string_view::npos ? std::string_view::npos : dash - start));
        if (!num) return std::nullopt;
        nums.push_back(*num);
        if (dash == std::string_view::npos) return nums;
        start = dash + 1;
    }
}

bool IsHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

}  // namespace

UserActionType GetUserActionTypeFromPropType(AssetEnum propType) {
    for (const auto& [asset, type] : kBoosters)
        if (asset == propType) return type;
    return UserActionType::Unknown;
}

AssetEnum GetPropTypeFromUserActionType(UserActionType type) {
    for (const auto& [asset, mapped] : kBoosters)
        if (mapped == type) return asset;
    return AssetEnum::none;
}

Data::TileDataList GetTileDatasFromResActions(const GamePlayer::Data::ActionModels::TileActionList& actions) {
    using namespace GamePlayer::Data::ActionModels;
    Data::TileDataList tiles;
    for (const auto& action : actions) {
        // Null actions and those that aren't moves are passed over; the tiles keep the order of
        // their moves, and a tile moved twice is listed twice.
        if (!action || action->GetActionType() != TileActionType::Move) continue;
        if (const auto* move = dynamic_cast<const MoveActionModel*>(action.get()); move && move->TileData)
            tiles.push_back(move->TileData);
    }
    return tiles;
}

void UserActionReplayText::AppendStep(std::string& text, std::int32_t interval, std::int32_t type,
                                      const Data::TileDataList& tiles) {
    // An interval always gives at least one digit, so only the first step finds the text empty and
    // goes without a '|'.
    if (!text.empty()) text += '|';
    AppendHex(text, interval);
    text += '#';
    AppendHex(text, type);
    text += '#';
    bool first = true;
    for (const auto& tile : tiles) {
        if (!tile) continue;
        if (!first) text += '-';
        // Cleared only once a tile is written, so null tiles at the front leave no stray dash.
        first = false;
        AppendHex(text, tile->TileNum());
    }
}

std::optional<ReplayStep> UserActionReplayText::ParseStep(std::string_view step) {
    const std::size_t hash = step.find('#');
    if (hash == std::string_view::npos) return std::nullopt;
    ReplayStep parsed;
    auto interval = Hex(step.substr(0, hash));
    if (!interval) return std::nullopt;
    parsed.Interval = *interval;
    const std::string_view rest = step.substr(hash + 1);
    std::string_view typeText;
    std::string_view tilesText;
    if (const std::size_t second = rest.find('#'); second != std::string_view::npos) {
        typeText = rest.substr(0, second);
        tilesText = rest.substr(second + 1);
    } else {
        // The older form: one digit of type, then the first tile. A "1" followed by 0 to 5 may
        // as well be a type of 16 to 21, so such a step is not guessed at.
        if (rest.empty()) return std::nullopt;
        // After the interval, "17" reads as type 1 and tile 7, while "15" is refused; a lone "1"
        // is type 1 without tiles.
        if (rest.size() > 1 && rest[0] == '1' && rest[1] >= '0' && rest[1] <= '5') return std::nullopt;
        if (!IsHexDigit(rest[0])) return std::nullopt;
        typeText = rest.substr(0, 1);
        tilesText = rest.substr(1);
    }
    auto type = Hex(typeText);
    if (!type || *type > kLastType) return std::nullopt;
    parsed.Type = *type;
    auto nums = TileNums(tilesText);
    if (!nums) return std::nullopt;
    parsed.TileNums = std::move(*nums);
    return parsed;
}

std::vector<ReplayStep> UserActionReplayText::Parse(std::string_view text) {
    std::vector<ReplayStep> steps;
    if (text.empty()) return steps;
    std::size_t start = 0;
    // `start` may equal the size after a closing '|': the empty piece left there is then logged as
    // unreadable too.
    while (start <= text.size()) {
        const std::size_t bar = text.find('|', start);
        const std::string_view piece =
            text.substr(start, bar == std::string_view::npos ? std::string_view::npos : bar - start);
        if (auto step = ParseStep(piece)) {
            steps.push_back(std::move(*step));
        } else {
            std::string message = "Replay step unreadable: ";
            message += piece;
            Basic::Log::LogManager::LogFatal(message, nullptr, "AutoTest", "P1");
        }
        if (bar == std::string_view::npos) break;
        start = bar + 1;
    }
    return steps;
}

}  // namespace Corvane::LevelBot
