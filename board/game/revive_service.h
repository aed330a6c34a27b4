#pragma once
// Lets a lost part go on after the player accepts the out-of-space offer: the part is set going
// again and the revive booster is applied through the booster pass.
#include <cstdint>
#include <string>

#include "board/core/action_models.h"
#include "board/core/game_services.h"
#include "state/store/asset_enum.h"

namespace Corvane::GamePlayer::Data {

namespace Managers {
class GameManager;
}

namespace IServices::Revive {

struct ReviveResult {
    bool Success = true;
    std::string FailMsg;
    ServerData::Actions::AssetEnum ReviveProp = ServerData::Actions::AssetEnum::none;
    ActionModels::TileActionList ActionModels;
};

class IReviveDataService {
public:
    virtual ~IReviveDataService() = default;
    virtual ReviveResult TryRevive(ServerData::Actions::AssetEnum assetId) = 0;
    virtual std::int32_t GetReviveCount() const = 0;
};

class IReviveViewService : public IViewDataService {
public:
    virtual ReviveResult TryRevive(ServerData::Actions::AssetEnum assetId) = 0;
    virtual std::int32_t GetReviveCount() const = 0;
};

}  // namespace IServices::Revive

namespace Services::Revive {

class ReviveService final : public IServices::Revive::IReviveDataService,
                            public IServices::Revive::IReviveViewService {
public:
    explicit ReviveService(Managers::GameManager& gameManager) : gameManager_(gameManager) {}

    IServices::Revive::ReviveResult TryRevive(ServerData::Actions::AssetEnum assetId) override;
    std::int32_t GetReviveCount() const override { return reviveCount_; }

private:
    Managers::GameManager& gameManager_;
    std::int32_t reviveCount_ = 0;
};

}  // namespace Services::Revive
}  // namespace Corvane::GamePlayer::Data
