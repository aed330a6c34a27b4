#pragma once
// The tray's extra slots, bought with the extra-space booster. The count is one value for the
// whole level: it outlives the parts and starts at 0 with a level's first part.
#include <cstdint>
#include <functional>
#include <vector>

#include "board/game/game_services.h"
#include "state/store/asset_enum.h"

namespace Corvane::GamePlayer::Data {

namespace IServices::Dori {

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

}  // namespace IServices::Dori

namespace Services::Dori {

class ExpansionBagService final : public IServices::Dori::IExpansionBagDataService,
                                  public IServices::Dori::IExpansionBagViewService {
public:
    // The first part of a level starts the extra slots at 0; later parts keep them.
    explicit ExpansionBagService(std::int32_t partIndex);

    void UsePropForExpansionBag(std::int32_t count, ServerData::Actions::AssetEnum assetId) override;
    std::int32_t GetNowExpansionNum() const override { return s_expansionNum; }
    void AddUsePropHandle(IServices::Dori::UsePropHandle callback) override;
    std::int32_t GetCanExpansionMaxNum() const override { return expansionLimit_; }
    // Reads the remote switch again.
    void CheckExpansionMaxNum();

    static bool IsSwitchOpen();
    static bool IsPropSwitchOpen() { return IsSwitchOpen(); }

private:
    static inline std::int32_t s_expansionNum = 0;
    std::vector<IServices::Dori::UsePropHandle> handles_;
    std::int32_t expansionLimit_ = 0;
};

}  // namespace Services::Dori
}  // namespace Corvane::GamePlayer::Data
