#pragma once
// The difficulty selection as the level info asks it: the level-id text of a list row, the base
// variant of the level and the variant of each part.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "level/progress/level_raw_meta.h"

namespace ZurLevelDda {

class LevelSelectHelper {
public:
    LevelSelectHelper() = delete;

    using ListRow = std::shared_ptr<const Corvane::Home::Level::IConfigLevelListRawMeta>;
    using LevelRow = std::shared_ptr<const Corvane::Home::Level::IConfigLevelRawMeta>;

    static bool ShouldUseNewDDA(const ListRow& listRow);
    // The row's level-id text ("|"-joined part ids); empty for no row.
    static std::string GetLevelIdInfo(const ListRow& listRow);
    // (start index, status text) of the level's base variant.
    static std::pair<std::int32_t, std::string> GetK1DupParaIndex(const ListRow& listRow);
    // The variant index of one part: up to 9 (a start index of -1 may give -1).
    static std::int32_t GetKnDupParaIndex(const LevelRow& levelRow, bool useNew,
                                          std::int32_t levelIndexFromZero, std::int32_t startIndex);
    static void OnIapBuySuccess();
};

}  // namespace ZurLevelDda
