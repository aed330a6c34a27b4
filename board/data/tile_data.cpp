/*
 * Keeps what a tile caches in step with its id and its place on the board. Changing the id
 * refreshes the model and kind flags that the board and icon lookups read, while moves and cover
 * changes also touch the tower and debuff. Grid cells draw their revision numbers from one
 * counter.
 */
#include "board/data/tile_data.h"

#include <atomic>

#include "board/data/debuff_data.h"
#include "board/data/tile_type_values.h"

namespace Corvane::Data {

TileData::TileData(std::int32_t x, std::int32_t y, std::int32_t z, std::int32_t tileId,
                   Config::BoardModelsPtr models)
    : x_(x), y_(y), z_(z), models_(std::move(models)) {
    SetTileId(tileId);
}

void TileData::SetTileId(std::int32_t tileId) {
    // Setting the same id again is a no-op, so a blocker keeps its current status.
    if (tileId == tileId_) return;
    // Looked up first, so an id without a model leaves the tile as it was.
    if (!models_) throw Config::UnknownTileModel(tileId);
    std::shared_ptr<const Config::TileModelSoNormal> model = models_->GetTileModel(tileId);
    tileId_ = tileId;
    model_ = std::move(model);
    isBlocker_ = TileTypeValues::IsBlockerType(tileId);
    isNormal_ = TileTypeValues::IsNormalType(tileId);
    isSkill_ = TileTypeValues::IsSkillType(tileId);
    if (isBlocker_) {
        if (const auto* blocker = model_->AsBlocker(); blocker && !blocker->StatusList.empty()) {
            statusId_ = blocker->StatusList.front().StatusId;
        }
    }
}

bool TileData::SetCover(bool cover) {
    if (hasCover_ == cover) return false;
    hasCover_ = cover;
    return true;
}

void TileData::UpdateInfos(std::int32_t x, std::int32_t y, std::int32_t z, std::int32_t towerChangedZ,
                           TileTowerDataPtr towerData, bool cover) {
    towerData_ = std::move(towerData);
    x_ = x;
    y_ = y;
    z_ = z;
    towerChangedZ_ = towerChangedZ;
    hasCover_ = cover;
    // A tile left covered has its debuff reset even if it was covered before; SetCover does no
    // such reset.
    if (cover && debuff_) debuff_->InitialState();
}

// Attaching leaves the index alone, so it must be set separately. Clearing a tile that has no
// debuff object also keeps its index.
void TileData::SetDebuffData(std::shared_ptr<DebuffData> debuff) {
    if (debuff) {
        debuff_ = std::move(debuff);
    } else if (debuff_) {
        debuff_.reset();
        debuffDataIndex_ = NoDebuffDataIndex;
    }
}

std::string TileData::GetBoard() const {
    return model_ ? model_->Board : std::string();
}

std::string TileData::GetIcon() const {
    if (!model_) return {};
    if (isBlocker_) {
        if (const auto* blocker = model_->AsBlocker()) {
            // Searched from the back, so the later of two entries with the same StatusId wins;
            // without a match the model's own icon is used.
            for (auto it = blocker->StatusList.rbegin(); it != blocker->StatusList.rend(); ++it) {
                if (it->StatusId == statusId_) return it->Icon;
            }
        }
    }
    return model_->Icon;
}

int TileData::CompareTo(const TileData& other) const {
    if (z_ != other.z_) return z_ < other.z_ ? -1 : 1;
    if (y_ != other.y_) return y_ < other.y_ ? -1 : 1;
    if (x_ != other.x_) return x_ < other.x_ ? -1 : 1;
    return 0;
}

std::uint64_t GridData::NextTilesRevision() {
    // Boards of two games may be built side by side; 0 is never handed out.
    static std::atomic<std::uint64_t> next{1};
    // Relaxed order is enough, as only the uniqueness of the number matters; the first call
    // returns 1.
    return next.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace Corvane::Data
