#pragma once
// The tray's extra slots as the rules and the views see them.
#include <cstdint>
#include <functional>

#include "board/core/game_services.h"
#include "state/store/asset_enum.h"

namespace Corvane::GamePlayer::Data::IServices::Dori {

using UsePropHandle = std::function<void(ServerData::Actions::AssetEnum)>;

class IExpansionBagDataService {
public:
    virtual ~IExpansionBagDataService() = default;
    // Sets (does not add) the extra slots, then calls every handle with the booster.
    virtual void UsePropForExpansionBag(std::int32_t count, ServerData::Actions::AssetEnum assetId) = 0;
    virtual std::int32_t GetNowExpansionNum() const = 0;
    virtual void AddUsePropHandle(UsePropHandle callback) = 0;
    virtual std::int32_t GetCanExpansionMaxNum() const = 0;
};

class IExpansionBagViewService : public IViewDataService {
public:
    virtual std::int32_t GetNowExpansionNum() const = 0;
    virtual void AddUsePropHandle(UsePropHandle callback) = 0;
};

}  // namespace Corvane::GamePlayer::Data::IServices::Dori
