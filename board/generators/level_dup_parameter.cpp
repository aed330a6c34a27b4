/*
 * Reads the four numbers of a variant parameter from text and writes them back in the same field
 * order, so written text parses to the same values.
 */
#include "board/generators/level_dup_parameter.h"

#include <utility>
#include <vector>

#include "core/log/log_manager.h"
#include "state/config/value_utils.h"

namespace Corvane::Data::LevelGenerator {

LevelDupParameter::LevelDupParameter(std::int32_t index, std::string levelId,
                                     const std::string& parameterText)
    : LevelId(std::move(levelId)), Index(index) {
    Update(parameterText);
}

void LevelDupParameter::Update(const std::string& text) {
    if (text.empty()) return;
    auto pieces = Config::ValueUtils::Split(text, '|');
    // Further fields are ignored: "7|42|50|5|9" gives 7 kinds for A, seed 42, luck 50 and 5 kinds
    // for B.
    if (pieces.size() < 4) {
        Basic::Log::LogManager::LogFatal("DupPara异常：" + text + " levelId:" + LevelId, nullptr,
                                         "CorvaneData", "P1");
        return;
    }
    std::int32_t values[4] = {0, 0, 0, 0};
    for (int i = 0; i < 4; ++i) {
        if (!Config::ValueUtils::IntTryParse(pieces[i], values[i])) values[i] = 0;
    }
    TileTypeCountA = values[0];
    RandomSeed = values[1];
    TowerLucky = values[2];
    TileTypeCountB = values[3];
}

std::string LevelDupParameter::CovertToString() const {
    return std::to_string(TileTypeCountA) + "|" + std::to_string(RandomSeed) + "|" +
           std::to_string(TowerLucky) + "|" + std::to_string(TileTypeCountB);
}

// Compares with the values of GetDefaultString, not with the member defaults: an object built
// without text holds 6, 0, 100 and 6 and returns false.
bool LevelDupParameter::IsDefaultValue() const {
    return TileTypeCountA == 1 && RandomSeed == 0 && TowerLucky == 0 && TileTypeCountB == 1;
}

}  // namespace Corvane::Data::LevelGenerator
