/*
 * Counts a debuff down from its model's initial state to 0 and queues the states in between, so
 * that a view can show them one by one after the rules have moved on. Its tiles are held weakly:
 * the debuff keeps none alive.
 */
#include "board/data/debuff_data.h"

namespace Corvane::Data {

void DebuffData::SetDebuffId(std::int32_t debuffId) {
    if (debuffId == debuffId_) return;
    if (!models_) throw Config::UnknownDebuffModel(debuffId);
    // Looked up before any member changes, so an unknown id leaves the old id, model and state
    // whole.
    std::shared_ptr<const Config::DebuffModelSo> model = models_->GetDebuffModel(debuffId);
    debuffId_ = debuffId;
    model_ = std::move(model);
    currentState_ = model_->InitialState;
}

void DebuffData::InitialState() {
    currentState_ = model_ ? model_->InitialState : 0;
}

std::int32_t DebuffData::TryGetStateHistory() {
    if (currentStatePool_.empty()) return currentState_;
    std::int32_t state = currentStatePool_.front();
    currentStatePool_.pop_front();
    return state;
}

// From state 3, two calls queue 2 and 1 and return false; the third reaches 0 and returns true.
bool DebuffData::ChangeToNextState() {
    --currentState_;
    if (currentState_ <= 0) {
        currentState_ = 0;
        return true;
    }
    currentStatePool_.push_back(currentState_);
    return false;
}

// Stops at the initial state, where nothing is queued. True means the step went from 0 to 1, so an
// ended debuff is back.
bool DebuffData::ChangeToBackState() {
    std::int32_t initial = model_ ? model_->InitialState : 0;
    ++currentState_;
    if (currentState_ > initial) {
        currentState_ = initial;
        return false;
    }
    currentStatePool_.push_back(currentState_);
    return currentState_ == 1;
}

TileDataList DebuffData::GetAssociatedTiles() const {
    TileDataList tiles;
    tiles.reserve(associatedTiles_.size());
    for (const auto& weak : associatedTiles_) {
        if (auto tile = weak.lock()) tiles.push_back(std::move(tile));
    }
    return tiles;
}

bool DebuffData::HasAssociatedTile(const TileData& tile) const {
    for (const auto& weak : associatedTiles_) {
        if (weak.lock().get() == &tile) return true;
    }
    return false;
}

bool DebuffData::RemoveAssociatedTile(const TileData& tile) {
    for (auto it = associatedTiles_.rbegin(); it != associatedTiles_.rend(); ++it) {
        if (it->lock().get() == &tile) {
            // A reverse iterator's base is one element further on, hence the next before base.
            associatedTiles_.erase(std::next(it).base());
            return true;
        }
    }
    return false;
}

}  // namespace Corvane::Data
