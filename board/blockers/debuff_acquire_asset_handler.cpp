/*
 * Turns the prize list of a debuff's model into asset actions for the top area, all sharing the
 * one count found for the debuff's current state.
 */
#include "board/blockers/debuff_acquire_asset_handler.h"

namespace Corvane::GamePlayer::Data::Handlers::Debuff {

using ActionModels::AcquireAssetActionModel;

void DebuffAcquireAssetHandler::DoHandleDebuff(ActionModels::TileActionList& actions,
                                               const Corvane::Data::DebuffData& debuff,
                                               const Corvane::Data::TileDataPtr& tile) const {
    const auto& model = debuff.GetDebuffModel();
    if (!model || !debuff.Models() || model->MatchOutput.PrizeAssets.empty()) return;
    // The state is read at the time of the call, so stepping the debuff beforehand can change the
    // count. The test below is for presence only: an entry of 0 still appends prizes, each with
    // count 0.
    const auto count = debuff.Models()->GetPrizeCount(debuff.GetCurrentState());
    if (!count) return;
    const auto& prizes = model->MatchOutput.PrizeAssets;
    for (auto it = prizes.rbegin(); it != prizes.rend(); ++it) {
        auto prize = std::make_shared<AcquireAssetActionModel>();
        prize->TileData = tile;
        prize->AddToArea = Config::AreaEnum::TopArea;
        prize->Source = ActionModels::AddTileSource::PropPrize;
        prize->AssetId = it->AssetId;
        prize->AssetCount = *count;
        actions.push_back(std::move(prize));
    }
}

}  // namespace Corvane::GamePlayer::Data::Handlers::Debuff
