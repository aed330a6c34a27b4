#pragma once
// One step of a tap's or booster's result, for the play screen to replay. A model only points at
// the live tile and debuff records: by the time it is replayed they already hold their final
// state, so a model says which tiles to animate and between which areas.
#include <cstdint>
#include <memory>
#include <vector>

#include "board/config/config_enums.h"
#include "board/core/recycled_blocks.h"
#include "board/data/debuff_data.h"
#include "board/data/tile_data.h"
#include "state/store/asset_enum.h"

namespace Corvane::GamePlayer::Data::ActionModels {

using Corvane::Config::AreaEnum;
using Corvane::Data::DebuffDataList;
using Corvane::Data::TileDataList;
using Corvane::Data::TileDataPtr;

enum class TileActionType : std::int32_t {
    Move = 0,
    BagMatch = 1,
    AddTile = 2,
    UpdateTile = 3,
    Transform = 4,
    Skill = 5,
    Prop = 6,
    AcquireAsset = 7,
    BlockerMatch = 8,
    BlockerShowTips = 9,
    DebuffRemove = 10,
    DebuffStateChange = 11,
};

enum class AddTileSource : std::int32_t { BlockerPrize = 0, PropPrize = 1, WinningStreak = 2 };

enum class AddTileAnimationType : std::int32_t { AutoFly = 0, WinningStreak = 1 };

class ITileActionModel {
public:
    virtual ~ITileActionModel() = default;
    virtual TileActionType GetActionType() const = 0;
};

// Shared: the replay, the recorder and the bot each keep the list they are given. The lists take
// recycled memory: a tap frees the last tap's list and asks the heap for none.
using TileActionModelPtr = std::shared_ptr<ITileActionModel>;
using TileActionList = std::vector<TileActionModelPtr, RecycledAllocator<TileActionModelPtr>>;

// One tile moved between areas.
class MoveActionModel : public ITileActionModel {
public:
    MoveActionModel() = default;
    MoveActionModel(AreaEnum from, AreaEnum to, TileDataPtr tile, TileDataList updates)
        : From(from), To(to), TileData(std::move(tile)), UpdatedTiles(std::move(updates)) {}
    TileActionType GetActionType() const override { return TileActionType::Move; }

    AreaEnum From = AreaEnum::None;
    AreaEnum To = AreaEnum::None;
    TileDataPtr TileData;
    // Cover changes, and for a tile leaving a tower the shifted tower tiles.
    TileDataList UpdatedTiles;
};

class BagMatchActionModel : public ITileActionModel {
public:
    TileActionType GetActionType() const override { return TileActionType::BagMatch; }
    TileDataList Match3Tiles;  // in tray order
};

class AddTileActionModel : public ITileActionModel {
public:
    TileActionType GetActionType() const override { return TileActionType::AddTile; }
    AddTileSource Source = AddTileSource::BlockerPrize;
    AreaEnum AddToArea = AreaEnum::None;
    AddTileAnimationType AnimationType = AddTileAnimationType::AutoFly;
    TileDataList AddedTiles;
    TileDataList UpdatedTiles;
};

class UpdateTileActionModel : public ITileActionModel {
public:
    TileActionType GetActionType() const override { return TileActionType::UpdateTile; }
    TileDataList UpdatedTiles;
};

class TransformActionModel : public ITileActionModel {
public:
    TileActionType GetActionType() const override { return TileActionType::Transform; }
    TileDataList DisappearedTiles;  // taken off the board without going through the tray
    TileDataList UpdatedTiles;
    TileDataList TransformTiles;  // id or status changed in place
};

class AcquireAssetActionModel : public ITileActionModel {
public:
    TileActionType GetActionType() const override { return TileActionType::AcquireAsset; }
    AreaEnum AddToArea = AreaEnum::None;
    AddTileSource Source = AddTileSource::BlockerPrize;
    TileDataPtr TileData;
    std::int32_t AssetId = 0;
    std::int32_t AssetCount = 0;
};

namespace Prop {

class PropActionModel : public ITileActionModel {
public:
    PropActionModel() = default;
    explicit PropActionModel(ServerData::Actions::AssetEnum propType) : PropType(propType) {}
    TileActionType GetActionType() const override { return TileActionType::Prop; }
    ServerData::Actions::AssetEnum PropType = ServerData::Actions::AssetEnum::none;
};

}  // namespace Prop

namespace Skill {

class SkillActionModel : public ITileActionModel {
public:
    explicit SkillActionModel(Config::SkillType skillType) : SkillType(skillType) {}
    TileActionType GetActionType() const override { return TileActionType::Skill; }
    TileDataList SkillTiles;
    TileDataList TargetTiles;
    TileDataList UpdatedTiles;
    Config::SkillType SkillType = Config::SkillType::Base;
};

}  // namespace Skill

namespace Blocker {

class BlockerMatchActionModel : public ITileActionModel {
public:
    TileActionType GetActionType() const override { return TileActionType::BlockerMatch; }
    AreaEnum MatchTileSource = AreaEnum::None;
    TileDataPtr AttackTarget;
    TileDataPtr MatchTile;
    TileDataList UpdatedTiles;
};

class ShowTipsActionModel : public ITileActionModel {
public:
    TileActionType GetActionType() const override { return TileActionType::BlockerShowTips; }
    TileDataPtr TileData;
};

}  // namespace Blocker

namespace Debuff {

class DebuffRemoveActionModel : public ITileActionModel {
public:
    TileActionType GetActionType() const override { return TileActionType::DebuffRemove; }
    DebuffDataList RemoveDebuffDatas;
};

class DebuffStateChangeActionModel : public ITileActionModel {
public:
    TileActionType GetActionType() const override { return TileActionType::DebuffStateChange; }
    DebuffDataList StateChangedDebuffDatas;
};

}  // namespace Debuff

// The model as its concrete type when it is one; null otherwise.
template <class T>
T* ActionAs(const TileActionModelPtr& action) {
    return dynamic_cast<T*>(action.get());
}

}  // namespace Corvane::GamePlayer::Data::ActionModels
