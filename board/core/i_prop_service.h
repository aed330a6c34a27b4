#pragma once
// The booster service as the rules and the booster bar see it.
#include <cstdint>
#include <vector>

#include "board/core/game_services.h"
#include "state/store/asset_enum.h"

namespace Corvane::GamePlayer::Data::IServices::Prop {

using ServerData::Actions::AssetEnum;

class IPropDataService {
public:
    virtual ~IPropDataService() = default;
    // Spends one use; false, and nothing spent, when fewer than one is owned.
    virtual bool OnPropConsume(AssetEnum propType) = 0;
    virtual bool CanUseProp(AssetEnum propType) = 0;
    // The event multiplier of a booster; 1 when none applies.
    virtual std::int32_t AmplificationFactor(AssetEnum propType) = 0;
};

class IPropViewService : public IViewDataService {
public:
    virtual std::int32_t GetPropUseCount(AssetEnum propType) = 0;
    virtual bool CanUseProp(AssetEnum propType) = 0;
    virtual std::int32_t GetPropLeftCount(AssetEnum propType) = 0;
    virtual bool IsUnlock(AssetEnum propType) = 0;
    virtual std::vector<AssetEnum> GetInGameProps() = 0;
    virtual bool EnableAmplificationAssetEnums(AssetEnum propType) = 0;
};

}  // namespace Corvane::GamePlayer::Data::IServices::Prop
