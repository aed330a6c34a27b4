#pragma once
// A debuff laid on board tiles (sand, ice, grass, golden shell): its id and model, its state and
// the states the play screen has yet to show, and the tiles that carry it.
#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "board/config/board_models.h"
#include "board/config/debuff_model.h"
#include "board/data/tile_data.h"

namespace Corvane::Data {

class DebuffData {
public:
    DebuffData() = default;
    // Sets the id, looked up in the game's models: UnknownDebuffModel for an id without a model.
    DebuffData(std::int32_t debuffId, Config::BoardModelsPtr models) : models_(std::move(models)) {
        SetDebuffId(debuffId);
    }

    std::int32_t DebuffId() const { return debuffId_; }
    // An id equal to the held one changes nothing; otherwise the model is looked up and the state
    // becomes the model's initial state.
    void SetDebuffId(std::int32_t debuffId);

    // Null until an id is set.
    const std::shared_ptr<const Config::DebuffModelSo>& GetDebuffModel() const { return model_; }
    // The models of the debuff's game; null for a debuff made without them.
    const Config::BoardModelsPtr& Models() const { return models_; }
    std::int32_t GetCurrentState() const { return currentState_; }
    // Back to the model's initial state (the queue of states to show is kept).
    void InitialState();
    // The next state to show, taken off the queue; the current state when the queue is empty.
    std::int32_t TryGetStateHistory();
    // One step down; true (and nothing queued) when the debuff has ended.
    bool ChangeToNextState();
    // One step up, for the developer tools; true when the state is now 1.
    bool ChangeToBackState();

    // The tiles that carry this debuff, in order (tiles that no longer exist are skipped).
    TileDataList GetAssociatedTiles() const;
    std::size_t AssociatedTileCount() const { return associatedTiles_.size(); }
    bool HasAssociatedTile(const TileData& tile) const;
    void AddAssociatedTile(const TileDataPtr& tile) { associatedTiles_.push_back(tile); }
    // Removes the last entry that is `tile`; false when there is none.
    bool RemoveAssociatedTile(const TileData& tile);
    void ClearAssociatedTiles() { associatedTiles_.clear(); }

private:
    std::int32_t debuffId_ = 0;
    Config::BoardModelsPtr models_;
    std::shared_ptr<const Config::DebuffModelSo> model_;
    std::int32_t currentState_ = 0;
    std::deque<std::int32_t> currentStatePool_;
    std::vector<std::weak_ptr<TileData>> associatedTiles_;
};

using DebuffDataPtr = std::shared_ptr<DebuffData>;
using DebuffDataList = std::vector<DebuffDataPtr>;

}  // namespace Corvane::Data
