/*
 * Sorts a tile id into skill, normal or blocker at compile time, through one range test over
 * ranges that do not overlap.
 */
#pragma once
// Dori ids by kind. The kind tests compare the id as an unsigned number, so a negative id other
// than the two placeholders is of no kind.
#include <cstdint>

namespace Corvane::Data {

struct TileTypeValues {
    static constexpr std::int32_t SkillTileIdBegin = 0;
    static constexpr std::int32_t SkillTileIdEnd = 999;
    static constexpr std::int32_t NormalTileIdBegin = 1000;
    static constexpr std::int32_t NormalTileIdEnd = 9999;
    static constexpr std::int32_t BlockerTileIdBegin = 10000;
    static constexpr std::int32_t BlockerTileIdEnd = 19999;
    static constexpr std::int32_t RandomIdA = -10;
    static constexpr std::int32_t RandomIdB = -11;
    static constexpr std::int32_t RandomTileType = -10;
    static constexpr std::int32_t MagicTileId = 10;
    static constexpr std::int32_t MagnetoTile = 11;
    static constexpr std::int32_t NormalCoinId = 9000;
    static constexpr std::int32_t BlockerCoinId = 10000;
    static constexpr std::int32_t BlockerBoxId = 10010;
    static constexpr std::int32_t BlockerStoneId = 10017;
    static constexpr std::int32_t BlockerGlassBoxId = 10032;
    // The debuff ids lie above BlockerTileIdEnd, so none of the three kind tests accepts them.
    static constexpr std::int32_t DebuffSandId = 20000;
    static constexpr std::int32_t DebuffIceId = 20001;
    static constexpr std::int32_t DebuffGrassId = 20002;
    static constexpr std::int32_t DebuffGoldenShellId = 21000;

    // Both ends belong to the range: 999 is still a skill id and 1000 is already a normal one. An
    // id of -1 becomes 4294967295, which is above each end used here, so it fails.
    static constexpr bool InRange(std::int32_t id, std::int32_t begin, std::int32_t end) {
        auto u = static_cast<std::uint32_t>(id);
        return u >= static_cast<std::uint32_t>(begin) && u <= static_cast<std::uint32_t>(end);
    }
    static constexpr bool IsSkillType(std::int32_t id) {
        return InRange(id, SkillTileIdBegin, SkillTileIdEnd);
    }
    // The placeholders -10 and -11 fail the range test and have to be named here to count as
    // normal. RandomTileType is also -10, so it passes too.
    static constexpr bool IsNormalType(std::int32_t id) {
        return InRange(id, NormalTileIdBegin, NormalTileIdEnd) || id == RandomIdA || id == RandomIdB;
    }
    static constexpr bool IsBlockerType(std::int32_t id) {
        return InRange(id, BlockerTileIdBegin, BlockerTileIdEnd);
    }
};

}  // namespace Corvane::Data
