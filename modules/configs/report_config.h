#pragma once
// The game's config of the activity reports: the facts of every activity row, with the bot
// model and strategy of the events that field opponents, built anew at each call, and the
// player's level and accumulated level cost.
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "engine/component.h"
#include "modules/configs/interfaces/loop_bot_report_interfaces.h"

namespace Corvane::AppBootstrap {

class TileZurActivityReportConfig final
    : public engine::Component,
      public ZurActivityReportInterface::Gen::IZurActivityReportInterfaceConfig {
public:
    // The events with simulated opponents.
    static constexpr std::array<std::int32_t, 7> _botActivityIds{3, 4, 6, 8, 12, 11, 41};

    std::map<std::int32_t, ZurActivityReportInterface::ActivityReportConfig> BasicInfo() const override;
    std::int32_t CurLevel() const override;
    std::int32_t CurUserCost() const override;

    // "<model>_<strategy>" from the client game values named after the activity name, when the
    // type fields opponents and both are set; else null.
    static std::optional<std::string> BotModelStrategy(std::int32_t activityType, const std::string& name);
};

}  // namespace Corvane::AppBootstrap
