/*
 * Keeps the number of extra tray slots in a variable owned outside the service and notifies the
 * registered handlers when a booster sets it.
 */
#include "board/services/expansion_bag_service.h"

#include "state/config/client_config.h"

namespace Corvane::GamePlayer::Data::Services::Dori {

ExpansionBagService::ExpansionBagService(std::int32_t partIndex, std::int32_t& expansionNum)
    : expansionNum_(expansionNum) {
    if (partIndex == 0) expansionNum_ = 0;
    CheckExpansionMaxNum();
}

void ExpansionBagService::UsePropForExpansionBag(std::int32_t count, ServerData::Actions::AssetEnum assetId) {
    // Replaces the old number instead of adding to it, and does so before the handlers run, so
    // that they read the new one.
    expansionNum_ = count;
    // A handle registered while the others run waits for the next use.
    const auto handles = handles_;
    for (const auto& handle : handles)
        if (handle) handle(assetId);
}

void ExpansionBagService::AddUsePropHandle(IServices::Dori::UsePropHandle callback) {
    handles_.push_back(std::move(callback));
}

void ExpansionBagService::CheckExpansionMaxNum() {
    // Sets only the reported limit; slots already granted stay as they are.
    expansionLimit_ = IsSwitchOpen() ? 1 : 0;
}

bool ExpansionBagService::IsSwitchOpen() {
    return Config::ClientConfig::GameBoolValue("prop_ingame_extraspace_switch", false);
}

}  // namespace Corvane::GamePlayer::Data::Services::Dori
