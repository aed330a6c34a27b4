/*
 * Builds a one-part level in memory: four numbers are joined into one variant text and stored on a
 * fresh row.
 */
#include "level/progress/mgr/level_info_utils.h"

#include <memory>

namespace Corvane::Home::Level {

LevelPartInfo LevelInfoUtils::CreateLevelManually(const std::string& templateId, std::int32_t tileTypeCount,
                                                  std::int32_t randomSeed, std::int32_t towerLucky,
                                                  std::int32_t tileTypeCountB) {
    std::string dupPara = std::to_string(tileTypeCount);
    // The order is part of the format: 8, 42, 60 and 7 give "8|42|60|7".
    for (const std::int32_t n : {randomSeed, towerLucky, tileTypeCountB}) {
        dupPara += '|';
        dupPara += std::to_string(n);
    }
    auto row = std::make_shared<ConfigLevelRow>();
    row->UpdateEditorData(templateId, templateId, std::move(dupPara), 0);
    return LevelPartInfo(std::move(row), 0);
}

}  // namespace Corvane::Home::Level
