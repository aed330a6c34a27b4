#pragma once
// The variant parameter of one level part: how many tile kinds the two placeholder groups get,
// the seed of the variant and of the level random, and the luck of the tower re-deal. Its text
// form is "A|seed|towerLuck|B".
#include <cstdint>
#include <string>

namespace Corvane::Data::LevelGenerator {

class LevelDupParameter {
public:
    // Constructor defaults, kept when no text (or a broken one) is given.
    LevelDupParameter() = default;
    LevelDupParameter(std::int32_t index, std::string levelId, const std::string& parameterText);

    std::string LevelId;
    std::int32_t Index = 0;
    std::int32_t TileTypeCountA = 6;
    std::int32_t RandomSeed = 0;
    std::int32_t TowerLucky = 100;
    std::int32_t TileTypeCountB = 6;

    // An empty text changes nothing; one of fewer than four fields is logged and changes nothing;
    // a field that does not parse reads as 0.
    void Update(const std::string& text);
    std::string CovertToString() const;
    bool IsDefaultValue() const;
    static std::string GetDefaultString() { return "1|0|0|1"; }
};

}  // namespace Corvane::Data::LevelGenerator
