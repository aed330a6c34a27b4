#pragma once
// The game's config of the simulated opponents: every bot by bot user id and the opponent
// groups of seven events, built when the component is made and rebuilt whenever the player's
// user group changes.
#include <cstdint>
#include <map>
#include <string>

#include "engine/component.h"
#include "modules/configs/interfaces/loop_bot_report_interfaces.h"
#include "state/store/attr_value.h"

namespace Corvane::AppBootstrap {

class TileZurActivityBotInterfaceConfig final : public engine::Component,
                                                public ZurBotInterface::Gen::IZurBotInterfaceConfig {
public:
    static constexpr const char* KUserGroupKeyPath = "usergroup.tag";

    TileZurActivityBotInterfaceConfig();
    ~TileZurActivityBotInterfaceConfig() override;

    std::map<std::int32_t, ZurBotInterface::BotConfig> Bots() const override { return _bots; }
    std::map<std::int32_t, ZurBotInterface::BotGroupConfig> BotGroupInfos() const override {
        return _groupInfos;
    }

private:
    void OnUserGroupChanged(const std::string& keyPath, const std::string& changedByAction,
                            const Infrastructure::Durnel::Attr::AttrValue& from,
                            const Infrastructure::Durnel::Attr::AttrValue& to);
    void Rebuild();

    std::map<std::int32_t, ZurBotInterface::BotConfig> _bots;
    std::map<std::int32_t, ZurBotInterface::BotGroupConfig> _groupInfos;
};

}  // namespace Corvane::AppBootstrap
