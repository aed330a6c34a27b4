#pragma once
// The three inputs of the tower re-deal's help chance: the tower holder (level progress and tray
// fill), the difficulty parameter carried from level to level, and the core-area holder that may
// offer fully hidden board tiles besides the tower tiles.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "board/boosters/tower_random_sources.h"
#include "board/data/level_play_data.h"
#include "board/services/bag_service.h"

namespace Corvane::GamePlayer::Data::Handlers::TowerRandom {

class TowerRandomParamTower {
public:
    static constexpr std::int32_t GameProgressParamCount = 3;

    TowerRandomParamTower(Corvane::Data::LevelPlayData& levelPlayData,
                          IServices::Dori::IBagDataService& bagDataService);

    void RefreshConfig();
    bool Switch() const { return _switch; }
    // The chance from the level progress (percent), the tray's fill and the variant's tower luck,
    // within [0, 100].
    std::int32_t GetParamTower(std::int32_t levelProgress) const;

private:
    bool _switch = false;
    std::vector<std::int32_t> _gameProgressParam;
    std::vector<std::int32_t> _bagTileParam;
    Corvane::Data::LevelPlayData& _levelPlayData;
    IServices::Dori::IBagDataService& _bagDataService;
};

class TowerRandomParamDDA {
public:
    static constexpr const char* KeyTowerRandomDDA = "KeyTowerRandomDDAHelpParam";

    // Reads the configuration and computes the parameter of this level part.
    TowerRandomParamDDA(const ITowerRandomPlayerFacts& facts, ITowerRandomPreferences& preferences);

    std::int32_t DDAHelpParam() const { return _ddaHelpParam; }

    // The stored (level, parameter); (0, 0) for a text that is not two integers around "&".
    static std::pair<std::int32_t, std::int32_t> ParseStored(const std::string& text);

private:
    std::int32_t CalculateDDAHelpParam(const ITowerRandomPlayerFacts& facts,
                                       ITowerRandomPreferences& preferences);

    std::int32_t _ddaStartLevel = 0;
    std::vector<std::int32_t> _ddaParam;
    std::vector<std::int32_t> _ddaLastLevelCost;
    std::int32_t _ddaHelpParam = 0;
};

class TowerRandomCoreArea {
public:
    explicit TowerRandomCoreArea(Corvane::Data::LevelPlayData& levelPlayData)
        : _levelPlayData(levelPlayData) {}

    void RefreshConfig();
    // Adds the covered, fully hidden tiles that belong to no tower, from the last tile to the first.
    void AppendCoreAreaHiddenTiles(Corvane::Data::TileDataList& candidates) const;

private:
    bool IsFullyHidden(const Corvane::Data::TileData& tile) const;

    Corvane::Data::LevelPlayData& _levelPlayData;
    bool _switch = false;
};

}  // namespace Corvane::GamePlayer::Data::Handlers::TowerRandom
