#pragma once
// What the game's module configs read alike: an activity's server row and entrance row, the
// player's current level and the icon place an entrance row names; and the server rows as the
// asset downloads read them.
#include <cstdint>
#include <memory>
#include <optional>

#include "launch/framework/assets/activity_facts.h"
#include "modules/configs/interfaces/activity_icon_location.h"
#include "state/config/client_tables.h"
#include "state/config/server_tables.h"

namespace Corvane::AppBootstrap {

// The "config_server_activity" row of the activity type, or null.
std::shared_ptr<const Config::ConfigServerActivityRawMeta> ActivityRow(std::int32_t activityType);
// The "config_client_activity_entrance" row of the activity type, or null.
std::shared_ptr<const Config::ConfigClientActivityEntranceRawMeta> EntranceRow(std::int32_t activityType);
// `current_level` of the player's level section; 1 before the store has started.
std::int32_t CurrentLevel();
// The row's Location when it is a place (1 to 3); none without a row or for another value.
std::optional<Zur::ActivityIconLocation> IconLocationOf(
    const Config::ConfigClientActivityEntranceRawMeta* entrance);
// The row exists, is switched on and the player has reached its start level.
bool IsOpen(const Config::ConfigServerActivityRawMeta* activity);

// Where an activity's art comes from, read from its "config_server_activity" row at each ask, so
// the download helper follows the tables as they are updated. Main thread only.
class ServerActivityRowSource final : public Assets::IActivityRowSource {
public:
    std::optional<Assets::ActivityRow> FindRow(std::int32_t activityId) const override;
};

}  // namespace Corvane::AppBootstrap
