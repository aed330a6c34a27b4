#pragma once
// The debuff models of the tile store's current set (see tile_config_manager.h), for the level
// editor and the launch; a game reads the debuff models of its own set.
#include <cstdint>
#include <memory>
#include <optional>

#include "board/config/board_models.h"
#include "core/pattern/singleton.h"

namespace Corvane::Config {

class TileConfigManager;

class DebuffConfigManager : public QxLib::Basic::Pattern::Singleton<DebuffConfigManager> {
public:
    // Reads the one tile store.
    DebuffConfigManager();
    explicit DebuffConfigManager(const TileConfigManager& tiles) : tiles_(tiles) {}

    // UnknownDebuffModel when there is none.
    std::shared_ptr<const DebuffModelSo> GetDebuffModel(std::int32_t debuffId) const;
    bool IsExist(std::int32_t debuffId) const;
    BoardModels::List<DebuffModelSo> EditorGetAllDebuff() const;

    // The prize count of a debuff removed in `state` (0 to 4); none for any other state.
    std::optional<std::int32_t> GetPrizeCount(std::int32_t state) const;
    DebuffPrizeCounts PrizeCountsByState() const;

private:
    const TileConfigManager& tiles_;
};

}  // namespace Corvane::Config
