#pragma once
// The tray's extra slots, bought with the extra-space booster. The count is one value for the
// whole level: it outlives the parts and starts at 0 with a level's first part.
#include <cstdint>
#include <functional>
#include <vector>

#include "board/core/game_services.h"
#include "board/core/i_expansion_bag_service.h"
#include "state/store/asset_enum.h"

namespace Corvane::GamePlayer::Data {

namespace Services::Dori {

class ExpansionBagService final : public IServices::Dori::IExpansionBagDataService,
                                  public IServices::Dori::IExpansionBagViewService {
public:
    // The extra slots are the game's (expansionNum outlives the service): the first part of a
    // level starts them at 0, later parts keep them.
    ExpansionBagService(std::int32_t partIndex, std::int32_t& expansionNum);

    void UsePropForExpansionBag(std::int32_t count, ServerData::Actions::AssetEnum assetId) override;
    std::int32_t GetNowExpansionNum() const override { return expansionNum_; }
    void AddUsePropHandle(IServices::Dori::UsePropHandle callback) override;
    std::int32_t GetCanExpansionMaxNum() const override { return expansionLimit_; }
    // Reads the remote switch again.
    void CheckExpansionMaxNum();

    static bool IsSwitchOpen();
    static bool IsPropSwitchOpen() { return IsSwitchOpen(); }

private:
    std::int32_t& expansionNum_;
    std::vector<IServices::Dori::UsePropHandle> handles_;
    std::int32_t expansionLimit_ = 0;
};

}  // namespace Services::Dori
}  // namespace Corvane::GamePlayer::Data
