#pragma once
// The game's config of the ball blitz module: rows and game values read at each call, and the
// PvP reward list kept and rebuilt whenever the player's user group changes.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/component.h"
#include "modules/configs/interfaces/event_config_interfaces.h"
#include "state/store/attr_value.h"

namespace Corvane::AppBootstrap {

class TileZurActivityDivoVaruvInterfaceConfig final
    : public engine::Component,
      public ZurActivityDivoVaruvInterface::Gen::IZurActivityDivoVaruvInterfaceConfig {
public:
    static constexpr std::int32_t KActivityType = 41;
    static constexpr const char* KUserGroupKeyPath = "usergroup.tag";

    explicit TileZurActivityDivoVaruvInterfaceConfig(std::int32_t activityType = KActivityType);
    ~TileZurActivityDivoVaruvInterfaceConfig() override;

    std::string ActivityName() const override;
    std::int32_t ActivityType() const override { return activityType_; }
    // 2147483647 without a row.
    std::int32_t StartLevel() const override;
    bool ActivitySwitch() const override;
    bool Enabled() const override;
    Zur::ArtTileHomeActivityLocation IconLocation() const override;
    std::int32_t IconPriority() const override;
    std::string UiType() const override;
    // "ball_blitz_ratio" as exactly five entries (padded with its last value, cut after the
    // fifth); null when it is not configured.
    std::optional<std::vector<std::int32_t>> PvpRatioConfig() const override;
    std::vector<ZurActivityDivoVaruvInterface::PvpRewardData> PvpItems() const override { return pvpItems_; }
    std::vector<std::int32_t> LevelCountCollects() const override;
    bool PvpEffectSwitch() const override;

private:
    void OnUserGroupChanged(const std::string& keyPath, const std::string& changedByAction,
                            const Infrastructure::Durnel::Attr::AttrValue& from,
                            const Infrastructure::Durnel::Attr::AttrValue& to);
    void RebuildPvpItems();

    const std::int32_t activityType_;
    std::vector<ZurActivityDivoVaruvInterface::PvpRewardData> pvpItems_;
};

}  // namespace Corvane::AppBootstrap
