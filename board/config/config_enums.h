#pragma once
// The enumerations shared by the tile and debuff models and the board rules.
#include <cstdint>

namespace Corvane::Config {

enum class MatchType : std::int32_t { Normal = 0, Auto = 1, Conditional = 2 };

enum class MoveType : std::int32_t { None = 0, Click = 1, Match = 2 };

enum class AreaEnum : std::int32_t {
    None = 0,
    RabbitArea = 1,
    CoreArea = 2,  // the board
    StageArea = 3,
    BagArea = 4,  // the tray
    TopArea = 5,
};

enum class StackLimit : std::int32_t { None = 0, Up = 1, Down = 2, Both = 3 };

enum class SkillType : std::int32_t {
    Base = 0,
    Bomb = 1,
    Propeller = 2,
    Spring = 3,
    BagBomb = 4,
    MagicTile = 10,
    SuperMagnetoTile = 11,
};

enum class DispelType : std::int32_t { Auto = 0, ToBag = 1, Explode = 2, StateChange = 3 };

}  // namespace Corvane::Config
