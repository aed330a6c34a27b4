#pragma once
// A configuration override for automatic mini-game runs: while registered, the mini-game's
// pre-game popup is off and every other value reads as the tables say.
//
//   auto interceptor = std::make_shared<ConfigInterceptor>();
//   Config::ClientConfig::RegisterGameConfigInterceptor(interceptor);
//   ...   // the run
//   Config::ClientConfig::UnRegisterGameConfigInterceptor(interceptor);
#include <cstdint>
#include <optional>
#include <string_view>

#include "state/config/game_value.h"

namespace Corvane::Launch {

class ConfigInterceptor final : public Config::IGameConfigInterceptor {
public:
    static constexpr std::int32_t Priority = 99999;
    static constexpr std::string_view PreGamePopupSwitch = "minigame_pre_game_popup_switch";

    std::int32_t GetPriority() override { return Priority; }
    std::optional<Config::GameValue> GetConfigValue(std::string_view key) override;
};

}  // namespace Corvane::Launch
