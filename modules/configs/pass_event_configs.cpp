/*
 * Answers for two events by combining a cached activity row with data of their own. The first
 * config also picks one PvE reward row in its constructor, which then supplies the target level
 * and reward text and takes part in the enabled check. The second keeps nothing beyond its base
 * and reads its fail strategy and popup switches from game values on each call. Optional texts are
 * empty when their row is missing.
 */
#include "modules/configs/pass_event_configs.h"

#include "core/log/fatal_level.h"
#include "core/log/log_manager.h"
#include "state/config/client_config.h"
#include "state/config/server_config.h"

namespace Corvane::AppBootstrap {

TileZurActivityZodidAzodadevInterfaceConfig::TileZurActivityZodidAzodadevInterfaceConfig(
    std::int32_t activityType)
    : CachedActivityConfig(activityType, Zur::ActivityIconLocation::Top) {
    // The first row in table order wins: if the type has rows with requirements 30 and 50 in that
    // order, the target level is 30 and the second row is ignored.
    for (const auto& row : *Config::ServerConfig::GetRawMetas<Config::ConfigServerActivityPveRewardRawMeta>())
        if (row->ActivityType == activityType_) {
            rewardRawMeta_ = row;
            break;
        }
    if (!rewardRawMeta_)
        Basic::Log::LogManager::LogFatal("no reward config for activity " + std::to_string(activityType_),
                                         nullptr, KLogModule, Basic::Log::Interface::FatalLevel::P0);
}

std::optional<std::string> TileZurActivityZodidAzodadevInterfaceConfig::Name() const {
    if (!_rawMeta) return std::nullopt;
    return _rawMeta->Name;
}

bool TileZurActivityZodidAzodadevInterfaceConfig::Enabled() const {
    // The order matters: rewardRawMeta_ may be null after a failed search, so it is tested before
    // Requirement is read.
    return IsOpen(_rawMeta.get()) && rewardRawMeta_ && rewardRawMeta_->Requirement > 0;
}

std::optional<std::string> TileZurActivityZodidAzodadevInterfaceConfig::UiType() const {
    if (!_rawMeta) return std::nullopt;
    return _rawMeta->UiType;
}

std::optional<std::string> TileZurActivityZodidAzodadevInterfaceConfig::RewardStr() const {
    if (!rewardRawMeta_) return std::nullopt;
    return rewardRawMeta_->AssetListFree;
}

std::optional<std::string> TileZurActivityDivozAdudozInterfaceConfig::Name() const {
    if (!_rawMeta) return std::nullopt;
    return _rawMeta->Name;
}

std::int32_t TileZurActivityDivozAdudozInterfaceConfig::FailStrategy() const {
    // The fail strategy is a server value, while the two popup switches below come from the client
    // config.
    return Config::ServerConfig::GameIntValue("sweet_flight_fail_strategy", 0);
}

bool TileZurActivityDivozAdudozInterfaceConfig::ProgressChangedPopupSwitch() const {
    return Config::ClientConfig::GameBoolValue("sweet_flight_status_popup", false);
}

bool TileZurActivityDivozAdudozInterfaceConfig::FinishedPopupSwitch() const {
    return Config::ClientConfig::GameBoolValue("sweet_flight_finished_popup", false);
}

}  // namespace Corvane::AppBootstrap
