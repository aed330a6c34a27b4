#pragma once
// Lets the level session settle a quit or lost level with the running events: the calculation
// service of the feature modules gets the level's progress, golden tiles and tiles.
namespace Corvane::Launch {

void LinkLevelGameCalculate();

}  // namespace Corvane::Launch
