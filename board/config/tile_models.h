#pragma once
// Dori models: what every tile id is (size, pictures, stack limit) and, for blockers and skill
// tiles, their rules. The packaged models are JSON files under content/TileConfigSo (see
// model_reader.h); TileConfigManager holds them by id.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "board/config/config_enums.h"
#include "board/config/vector2_int.h"

namespace Corvane::Config {

struct ConditionTile {
    std::int32_t TileId = 0;
    std::int32_t TileCount = 0;
};

struct MatchCondition {
    Config::MatchType MatchType = Config::MatchType::Normal;
    std::vector<ConditionTile> ConditionTiles;

    // The first condition tile, or none when the list is empty.
    std::optional<ConditionTile> GetConditionTile() const;
};

struct AcquireTile {
    std::int32_t TileId = 0;
    std::int32_t TileCount = 0;
    AreaEnum ToArea = AreaEnum::CoreArea;
};

struct AcquireAsset {
    std::int32_t AssetId = 0;  // an AssetEnum id
    std::int32_t AssetCount = 0;
};

struct MatchOutput {
    std::vector<AcquireTile> PrizeTiles;
    std::vector<AcquireAsset> PrizeAssets;
};

struct BlockerStatus {
    std::int32_t StatusId = 0;
    std::string Des;
    std::string Icon;  // the blocker's sprite in this status
};

class TileModelSoBlocker;
class TileModelSoSkill;

// The model of a normal tile, and the base of the blocker and skill models.
class TileModelSoNormal {
public:
    static constexpr std::int32_t NormalTileType = 400;
    static constexpr std::int32_t BlockerTileType = 500;
    static constexpr std::int32_t SkillTileType = 0;
    static constexpr std::int32_t RandomTileType = -10;

    TileModelSoNormal() = default;
    virtual ~TileModelSoNormal() = default;

    std::int32_t TileId = 0;
    std::string Des;
    std::string Board = "tile_bg";
    std::string Icon;
    std::int32_t IconType = 0;  // 0: a base tile that variants may use; -1: no tile-table row
    std::int32_t TileType = NormalTileType;
    Vector2Int Size{1, 1};
    Config::StackLimit StackLimit = Config::StackLimit::None;

    void SetBoard(std::string name) { Board = std::move(name); }
    void SetIcon(std::string name) { Icon = std::move(name); }
    void SetIconType(std::int32_t value) { IconType = value; }

    // The placeholder models of the template ids -10 and -11.
    static std::shared_ptr<TileModelSoNormal> GenerateRandomTile();
    static std::shared_ptr<TileModelSoNormal> GenerateRandomTile2();

    // The blocker or skill view of this model, or null.
    virtual const TileModelSoBlocker* AsBlocker() const { return nullptr; }
    virtual const TileModelSoSkill* AsSkill() const { return nullptr; }
};

class TileModelSoBlocker : public TileModelSoNormal {
public:
    TileModelSoBlocker() { TileType = BlockerTileType; }

    Config::MoveType MoveType = Config::MoveType::None;
    Config::MatchCondition MatchCondition;
    Config::MatchOutput MatchOutput;
    std::vector<BlockerStatus> StatusList;

    const TileModelSoBlocker* AsBlocker() const override { return this; }
};

class TileModelSoSkill : public TileModelSoNormal {
public:
    TileModelSoSkill() { TileType = SkillTileType; }

    std::int32_t NeedBaseCount = 0;
    std::int32_t TargetTileCount = 0;
    Config::SkillType SkillType = Config::SkillType::Base;

    const TileModelSoSkill* AsSkill() const override { return this; }
};

}  // namespace Corvane::Config
