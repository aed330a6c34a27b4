#pragma once
// The level rows the difficulty selection reads, from the game's level manager.
#include "level/progress/level_raw_meta.h"

namespace ZurLevelDda {

class DdaLevelManager final : public Corvane::Home::Level::ILevelDataProvider {
public:
    std::shared_ptr<const Corvane::Home::Level::IConfigLevelListRawMeta> GetLevelListRawMeta(
        std::int32_t indexFromZero) const override;
    std::shared_ptr<const Corvane::Home::Level::IConfigLevelRawMeta> GetLevelRawMeta(
        std::int32_t indexFromZero) const override;
};

}  // namespace ZurLevelDda
