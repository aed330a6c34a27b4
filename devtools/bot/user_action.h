#pragma once
// The action vocabulary of the recorders and the bot: one step (a tap, a booster use, a revive)
// with the tiles it moved, the booster mapping, and the replay text the recorder writes and the
// remote replay reads.
//
// Replay text: steps joined by "|"; a step is the interval in seconds, "#", the action type, "#",
// then the tile numbers joined by "-", all in upper-case hexadecimal (3#1#1A|A#5#5-9-C). The
// older form wrote the type and the first tile with nothing between them (3#11A); it is still
// read where a type of two digits cannot be meant.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "board/core/action_models.h"
#include "board/data/tile_data.h"
#include "state/store/asset_enum.h"

namespace Corvane::LevelBot {

enum class UserActionType : std::int32_t {
    Unknown = 0,
    ClickTile = 1,
    PropUndo = 2,
    PropPropeller = 3,
    PropSpring = 4,
    PropMagnet = 5,
    Revive = 6,
    ExtraSpaceBooster = 7,
    PropExtraSpace = 8,
    PropBagSpring = 9,
    PropBagSpringAd = 10,
    PropBagSpringIap = 11,
    PropUnlimitedExtraSpace = 12,
    PropBagSpring1 = 13,
    PropBagSpring2 = 14,
    PropBagSpring3 = 15,
    PropBagSpring4 = 16,
    PropShuffle = 17,
    PropPowerBagSpringLess = 18,
    PropPowerBagSpringMore = 19,
    PropBagCorvane = 20,
    PropShuffleNew = 21,
};

struct UserActionModel {
    LevelBot::UserActionType UserActionType = LevelBot::UserActionType::Unknown;
    // For a tap the tile to tap comes first; empty for a booster that needs no target.
    Data::TileDataList TargetTiles;
};

// The booster mapping; every asset id outside it is Unknown, every type outside 2..21 (Revive
// too) is no booster.
UserActionType GetUserActionTypeFromPropType(ServerData::Actions::AssetEnum propType);
ServerData::Actions::AssetEnum GetPropTypeFromUserActionType(UserActionType type);

// The tile of every move of a step's actions, in list order.
Data::TileDataList GetTileDatasFromResActions(const GamePlayer::Data::ActionModels::TileActionList& actions);

// One step of a replay text.
struct ReplayStep {
    std::int32_t Interval = 0;
    std::int32_t Type = 0;
    std::vector<std::int32_t> TileNums;
    friend bool operator==(const ReplayStep&, const ReplayStep&) = default;
};

class UserActionReplayText {
public:
    UserActionReplayText() = delete;

    // Appends one step ("|" first unless `text` is empty).
    static void AppendStep(std::string& text, std::int32_t interval, std::int32_t type,
                           const Data::TileDataList& tiles);
    // One step; none for a piece without "#", with a part that is not hexadecimal, or in the
    // older form with a type that cannot be told from its first tile.
    static std::optional<ReplayStep> ParseStep(std::string_view step);
    // Every step that reads, in order; the others are logged ("AutoTest", "P1") and left out.
    static std::vector<ReplayStep> Parse(std::string_view text);
};

}  // namespace Corvane::LevelBot
