/*
 * Looks up an activity's rows by primary key and turns them into the small answers the module
 * configs share. Nothing is kept between calls: each function asks the tables or the player store
 * again, so two calls may see different rows after an update.
 */
#include "modules/configs/activity_rows.h"

#include "state/config/client_config.h"
#include "state/config/server_config.h"
#include "state/store/corvane_durnel.h"

namespace Corvane::AppBootstrap {

std::shared_ptr<const Config::ConfigServerActivityRawMeta> ActivityRow(std::int32_t activityType) {
    return Config::ServerConfig::GetRawMeta<Config::ConfigServerActivityRawMeta>(
        Config::PrimaryKey{activityType});
}

std::shared_ptr<const Config::ConfigClientActivityEntranceRawMeta> EntranceRow(std::int32_t activityType) {
    return Config::ClientConfig::GetRawMeta<Config::ConfigClientActivityEntranceRawMeta>(
        Config::PrimaryKey{activityType});
}

std::int32_t CurrentLevel() {
    const auto* root = ServerData::Durnel::RootAttr();
    return root ? root->level().current_level() : 1;
}

std::optional<Zur::ActivityIconLocation> IconLocationOf(
    const Config::ConfigClientActivityEntranceRawMeta* entrance) {
    // The range is checked before the cast, so a Location of 0 or 4 gives none instead of an enum
    // value without a meaning.
    if (!entrance || entrance->Location < 1 || entrance->Location > 3) return std::nullopt;
    return static_cast<Zur::ActivityIconLocation>(entrance->Location);
}

bool IsOpen(const Config::ConfigServerActivityRawMeta* activity) {
    // The null test comes first and lets callers pass a failed lookup straight in.
    return activity && activity->Switch && CurrentLevel() >= activity->StartLevel;
}

std::optional<Assets::ActivityRow> ServerActivityRowSource::FindRow(std::int32_t activityId) const {
    auto row = ActivityRow(activityId);
    if (!row) return std::nullopt;
    return Assets::ActivityRow{row->Switch ? 1 : 0, row->ResLocation ? 1 : 0, row->UiType};
}

}  // namespace Corvane::AppBootstrap
