/*
 * Holds the card module's fixed strings and the check that stands before the cast from a plain
 * integer to the asset enumeration: ChangeAsset by id refuses any number the list lacks.
 */
#pragma once
// The card module's names and ids.
#include <algorithm>
#include <array>
#include <cstdint>

namespace ZurCard {

struct Const {
    static constexpr const char* ModuleName = "ZurCard";
    static constexpr const char* StartupParamTileDurnelComponentType = "tile_durnel_type";
    static constexpr const char* StartupParamTileRewardComponentType = "tile_reward_type";
    static constexpr const char* StartupParamConfigComponentType = "config_type";
    static constexpr const char* SaveKey = "ZurKey_CardUserData";

    // Must also stand in IsAssetId's list, or adding and using blue stars would change nothing and
    // answer false.
    static constexpr std::int32_t BlueStarId = 1000;

    // Whether the id is a value of the modules' asset enumeration.
    static bool IsAssetId(std::int32_t id) {
        // The search is linear, so order is free; an added id needs a larger array size to
        // compile.
        static constexpr std::array<std::int32_t, 64> ids{
            0,    100,  200,  201,  300,  401,  501,  502,  503,  504,  505,  506,  507,  508,  509,  510,
            511,  512,  513,  514,  515,  516,  517,  518,  519,  530,  601,  602,  603,  708,  801,  802,
            803,  810,  900,  901,  908,  909,  910,  1000, 1001, 1002, 1003, 1401, 1501, 1502, 1503, 1504,
            1505, 1506, 1507, 1508, 1509, 1601, 1602, 1603, 1604, 1605, 1606, 1607, 1803, 1804, 1806, 1807};
        return std::find(ids.begin(), ids.end(), id) != ids.end();
    }
};

}  // namespace ZurCard
