#pragma once
// The records of one board: a tile, a tower and a grid cell. Positions are half-tile cells; a
// tile of size (sx, sy) at anchor (X, Y) occupies the cells X+1-sx .. X+sx by Y+1-sy .. Y+sy.
//
// Ownership: a board owns its tiles, debuffs, towers and cells through shared pointers (the tray,
// staging and action models share tiles with it). A tile shares its debuff and tower; a debuff
// refers back to its tiles weakly, so neither keeps the other alive in a cycle.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "board/config/board_models.h"
#include "board/config/tile_models.h"
#include "board/config/vector2_int.h"

namespace Corvane::Data {

class DebuffData;
class TileData;
class TileTowerData;

using TileDataPtr = std::shared_ptr<TileData>;
using TileDataList = std::vector<TileDataPtr>;

class TileTowerData {
public:
    static constexpr std::int32_t DirectionUp = 0;
    static constexpr std::int32_t DirectionLeft = 1;
    static constexpr std::int32_t DirectionDown = 2;
    static constexpr std::int32_t DirectionRight = 3;

    TileTowerData() = default;
    TileTowerData(std::int32_t x, std::int32_t y, std::int32_t direction)
        : x_(x), y_(y), direction_(direction) {}

    std::int32_t X() const { return x_; }
    std::int32_t Y() const { return y_; }
    void SetX(std::int32_t x) { x_ = x; }
    void SetY(std::int32_t y) { y_ = y; }
    std::int32_t Direction() const { return direction_; }
    void SetDirection(std::int32_t direction) { direction_ = direction; }
    // Board tiles that now have this tower (not stored in files).
    std::int32_t CurTilesCount() const { return curTilesCount_; }
    void SetCurTilesCount(std::int32_t count) { curTilesCount_ = count; }

private:
    std::int32_t x_ = 0;
    std::int32_t y_ = 0;
    std::int32_t direction_ = DirectionUp;
    std::int32_t curTilesCount_ = 0;
};

using TileTowerDataPtr = std::shared_ptr<TileTowerData>;

class TileData {
public:
    static constexpr std::int32_t NoDebuffDataIndex = -1;

    TileData() = default;
    // Sets the position, then the id (which resolves the model in the game's models:
    // UnknownTileModel for an id without one).
    TileData(std::int32_t x, std::int32_t y, std::int32_t z, std::int32_t tileId,
             Config::BoardModelsPtr models);

    std::int32_t X() const { return x_; }
    std::int32_t Y() const { return y_; }
    std::int32_t Z() const { return z_; }
    void SetX(std::int32_t x) { x_ = x; }
    void SetY(std::int32_t y) { y_ = y; }
    void SetZ(std::int32_t z) { z_ = z; }

    std::int32_t TileId() const { return tileId_; }
    // The id setter: an id equal to the held one changes nothing; otherwise the model is looked up
    // in the tile's models (UnknownTileModel when there is none), the kind flags follow the id, and a blocker
    // with a status list starts in its first status.
    void SetTileId(std::int32_t tileId);
    void UpdateTileId(std::int32_t tileId) { SetTileId(tileId); }

    std::int32_t DebuffDataIndex() const { return debuffDataIndex_; }
    void UpdateDebuffIndex(std::int32_t index) { debuffDataIndex_ = index; }

    const TileTowerDataPtr& TowerData() const { return towerData_; }
    void SetTowerData(TileTowerDataPtr tower) { towerData_ = std::move(tower); }

    bool HasCover() const { return hasCover_; }
    // True when the value changed.
    bool SetCover(bool cover);

    std::int32_t TileNum() const { return tileNum_; }
    void SetTileNum(std::int32_t number) { tileNum_ = number; }

    // Drawn stack step correction of a tower tile.
    std::int32_t TowerChangedZ() const { return towerChangedZ_; }
    void SetTowerChangedZ(std::int32_t value) { towerChangedZ_ = value; }

    bool ResponseToPointerUpOrDown() const { return responseToPointerUpOrDown_; }
    void SetResponseToPointerUpOrDown(bool value) { responseToPointerUpOrDown_ = value; }
    bool ResponseToPointerClick() const { return responseToPointerClick_; }
    void SetResponseToPointerClick(bool value) { responseToPointerClick_ = value; }
    bool CanResponseToPointerClick() const { return !hasCover_ && responseToPointerClick_; }
    bool CanResponseToPointerUpOrDown() const { return !hasCover_ && responseToPointerUpOrDown_; }

    // Moves the tile into another tile's place (an exchange): a tile that becomes covered puts its
    // debuff back to the initial state.
    void UpdateInfos(std::int32_t x, std::int32_t y, std::int32_t z, std::int32_t towerChangedZ,
                     TileTowerDataPtr towerData, bool cover);

    // With a debuff the tile refers to it (the index is left alone); with none the tile drops its
    // debuff and its index becomes -1.
    void SetDebuffData(std::shared_ptr<DebuffData> debuff);
    void RemoveDebuff() { SetDebuffData(nullptr); }
    const std::shared_ptr<DebuffData>& GetDebuffData() const { return debuff_; }

    bool IsNormalTile() const { return isNormal_; }
    bool IsBlockerTile() const { return isBlocker_; }
    bool IsSkillTile() const { return isSkill_; }

    // Null until an id with a model is set.
    const std::shared_ptr<const Config::TileModelSoNormal>& GetModel() const { return model_; }
    // The models of the tile's game; null for a tile made without them.
    const Config::BoardModelsPtr& Models() const { return models_; }
    // The model's size; a tile without a model counts as (1, 1).
    Vector2Int GetSize() const { return model_ ? model_->Size : Vector2Int{1, 1}; }
    // The model's board picture; empty without a model.
    std::string GetBoard() const;
    // A blocker's icon of its current status, else the model's icon; empty without a model.
    std::string GetIcon() const;

    std::int32_t GetStatusId() const { return statusId_; }
    void UpdateStatusId(std::int32_t statusId) { statusId_ = statusId; }

    // Orders by Z, then Y, then X.
    int CompareTo(const TileData& other) const;

private:
    std::int32_t x_ = 0;
    std::int32_t y_ = 0;
    std::int32_t z_ = 0;
    std::int32_t tileId_ = 0;
    std::int32_t statusId_ = 0;
    std::int32_t debuffDataIndex_ = NoDebuffDataIndex;
    std::int32_t tileNum_ = -1;
    std::int32_t towerChangedZ_ = 0;
    bool hasCover_ = false;
    bool responseToPointerUpOrDown_ = true;
    bool responseToPointerClick_ = true;
    bool isBlocker_ = false;
    bool isNormal_ = false;
    bool isSkill_ = false;
    TileTowerDataPtr towerData_;
    Config::BoardModelsPtr models_;
    std::shared_ptr<const Config::TileModelSoNormal> model_;
    std::shared_ptr<DebuffData> debuff_;
};

class GridData {
public:
    static constexpr std::int32_t EmptyZ = -1;

    GridData() { AssociatedTiles.reserve(16); }
    GridData(std::int32_t x, std::int32_t y) : x_(x), y_(y) { AssociatedTiles.reserve(16); }

    std::int32_t X() const { return x_; }
    std::int32_t Y() const { return y_; }
    void SetX(std::int32_t x) { x_ = x; }
    void SetY(std::int32_t y) { y_ = y; }
    // The largest Z of the cell's tiles; EmptyZ when it has none.
    std::int32_t MaxZ() const { return maxZ_; }
    void SetMaxZ(std::int32_t z) { maxZ_ = z; }

    // The tiles that occupy the cell, in the order they were added. Whoever changes the list
    // calls TilesChanged.
    TileDataList AssociatedTiles;

    // Differs after every change of the list and between any two cells (a copy gets its own):
    // a reader that keeps what it found in a cell knows by it when the cell must be read again.
    std::uint64_t TilesRevision() const { return revision_.value; }
    void TilesChanged() { revision_.value = NextTilesRevision(); }

private:
    static std::uint64_t NextTilesRevision();
    struct Revision {
        std::uint64_t value = NextTilesRevision();
        Revision() = default;
        Revision(const Revision&) : value(NextTilesRevision()) {}
        Revision(Revision&& other) noexcept : value(NextTilesRevision()) {
            other.value = NextTilesRevision();
        }
        Revision& operator=(const Revision&) {
            value = NextTilesRevision();
            return *this;
        }
        Revision& operator=(Revision&& other) noexcept {
            value = NextTilesRevision();
            other.value = NextTilesRevision();
            return *this;
        }
    };

    std::int32_t x_ = 0;
    std::int32_t y_ = 0;
    std::int32_t maxZ_ = EmptyZ;
    Revision revision_;
};

}  // namespace Corvane::Data
