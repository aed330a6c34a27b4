#pragma once
// The game's configs of the props carnival (a target level and reward from its first PvE reward
// row) and of the vivud oredaz event (its popups and fail strategy from game values).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "modules/configs/cached_activity_config.h"
#include "modules/configs/interfaces/event_config_interfaces.h"
#include "state/config/server_tables.h"

namespace Corvane::AppBootstrap {

class TileZurActivityZodidAzodadevInterfaceConfig final
    : public CachedActivityConfig<
          ZurActivityZodidAzodadevInterface::Gen::IZurActivityZodidAzodadevInterfaceConfig> {
public:
    static constexpr std::int32_t KActivityType = 91;
    static constexpr const char* KLogModule = "ZodidAzodadev";

    // Without a reward row it logs "no reward config for activity 91" and reports itself disabled.
    explicit TileZurActivityZodidAzodadevInterfaceConfig(std::int32_t activityType = KActivityType);

    std::int32_t ActivityId() const override { return activityType_; }
    std::optional<std::string> Name() const override;
    // Open, and a reward row with a requirement above 0.
    bool Enabled() const override;
    Zur::ArtTileHomeActivityLocation IconLocation() const override { return _iconLocation; }
    std::int32_t IconPriority() const override { return _clientRawMeta ? _clientRawMeta->Priority : 10; }
    std::optional<std::string> UiType() const override;
    std::int32_t TargetLevel() const override { return rewardRawMeta_ ? rewardRawMeta_->Requirement : 0; }
    std::optional<std::string> RewardStr() const override;
    std::int32_t CurrencyType() const override { return 530; }
    std::int32_t CurrencyName() const override { return 152122; }
    std::int32_t RemainStep1Priority() const override { return 1; }
    std::int32_t RemainStep2Priority() const override { return 0; }

private:
    std::shared_ptr<const Config::ConfigServerActivityPveRewardRawMeta> rewardRawMeta_;
};

class TileZurActivityDivozAdudozInterfaceConfig final
    : public CachedActivityConfig<
          ZurActivityDivozAdudozInterface::Gen::IZurActivityDivozAdudozInterfaceConfig> {
public:
    static constexpr std::int32_t KActivityType = 14;

    explicit TileZurActivityDivozAdudozInterfaceConfig(std::int32_t activityType = KActivityType)
        : CachedActivityConfig(activityType, Zur::ActivityIconLocation::Left) {}

    std::int32_t ActivityId() const override { return activityType_; }
    bool Enabled() const override { return IsOpen(_rawMeta.get()); }
    Zur::ArtTileHomeActivityLocation IconLocation() const override { return _iconLocation; }
    std::int32_t IconPriority() const override { return _clientRawMeta ? _clientRawMeta->Priority : 10; }
    std::optional<std::vector<ZurActivityDivozAdudozInterface::ItemData>> Items() const override {
        return std::nullopt;
    }
    std::optional<std::string> Name() const override;
    std::int32_t FailStrategy() const override;
    bool ProgressChangedPopupSwitch() const override;
    bool FinishedPopupSwitch() const override;
    std::int32_t CurrencyType() const override { return 400014; }
    std::int32_t CurrencyName() const override { return 152408; }
};

}  // namespace Corvane::AppBootstrap
