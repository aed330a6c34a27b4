#pragma once
// The prizes of a removed debuff: one asset model per prize of its model, each counted by the
// per-state prize table of the debuff models (the prize's own count is not used).
#include "board/core/action_models.h"
#include "board/data/debuff_data.h"
#include "board/data/tile_data.h"

namespace Corvane::GamePlayer::Data::Handlers::Debuff {

class DebuffAcquireAssetHandler {
public:
    // Appends the prize models, last prize first; nothing for a model without prizes or a state
    // outside the table.
    void DoHandleDebuff(ActionModels::TileActionList& actions, const Corvane::Data::DebuffData& debuff,
                        const Corvane::Data::TileDataPtr& tile) const;
};

}  // namespace Corvane::GamePlayer::Data::Handlers::Debuff
