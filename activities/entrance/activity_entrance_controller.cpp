/*
 * Turns the entrance table into a plan of icons per location. The constructor indexes the plug-ins
 * by activity id, Init groups and sorts the rows, and UpdateData tests them against the present
 * state. GetActivityIconMetas hands out a copy of the last plan, so a changed switch shows only
 * after the next UpdateData. Validity and the switch are both looked up in the same order:
 * plug-in, client system, server info.
 */
#include "activities/entrance/activity_entrance_controller.h"

#include <algorithm>
#include <string>

#include "activities/activity_zur_helper.h"
#include "activities/core/activity_calendar.h"
#include "activities/core/activity_interfaces.h"
#include "core/log/log_manager.h"
#include "home/popup_stack/outlet/art_tile_plugins.h"
#include "level/progress/mgr/current_level.h"
#include "state/config/client_config.h"
#include "state/rules/request.h"

namespace Corvane::Activity::Entrance::Data {

namespace {

using Basic::Log::LogManager;
namespace Rel = ServerData::Requests::ActivityRelated;

std::shared_ptr<Rel::System::Interface::IInfo> ServerInfo(std::int32_t activityId) {
    return ServerData::Requests::Request::GetInfo<Rel::System::Interface::IInfo>(
        static_cast<Rel::ActivityType>(activityId));
}

void LogNotValid(std::int32_t activityId) {
    LogManager::LogFatal("ActivityId:" + std::to_string(activityId) + " not valid", nullptr, "Activity",
                         "P1");
}

}  // namespace

ActivityEntranceController::ActivityEntranceController(const std::vector<Plugin*>& plugins) {
    for (Plugin* plugin : plugins)
        if (plugin) _pluginSet[plugin->ActivityId()] = ArtTile::Outlet::PluginHandle<Plugin>(plugin);
}

void ActivityEntranceController::Init() {
    // Cleared first, so that a second Init does not double the rows.
    _rawMetaDic.clear();
    auto rows = Config::ClientConfig::GetRawMetas<ConfigClientActivityEntranceRawMeta>();
    if (rows)
        for (const auto& row : *rows) {
            // Checked before the cast below, so only the values 1 to 3 become map keys.
            if (row->Location < 1 || row->Location > 3) {
                // Left out, but no error of the running game.
                LogManager::LogInfo("entrance row of activity " + std::to_string(row->ActivityType) +
                                        " has location " + std::to_string(row->Location) + ", skipped",
                                    "Activity");
                continue;
            }
            _rawMetaDic[static_cast<ActivityEntranceLocation>(row->Location)].push_back(row);
        }
    // Lower numbers come first, and equal ones keep the table's order: priorities 2, 1, 2 become
    // the 1, then both 2s as they stood.
    for (auto& [location, list] : _rawMetaDic)
        std::stable_sort(list.begin(), list.end(),
                         [](const auto& a, const auto& b) { return a->Priority < b->Priority; });
}

bool ActivityEntranceController::IsActivityValid(std::int32_t activityId, bool reportError) const {
    // An empty handle does not count as an answer, and the other sources are still asked.
    if (auto plugin = _pluginSet.find(activityId); plugin != _pluginSet.end() && plugin->second) return true;
    if (Activities::ActivityZurHelper::GetSystemBase(activityId)) return true;
    const bool valid = Rel::IsActivityType(activityId) && ServerInfo(activityId) != nullptr;
    if (!valid && reportError) LogNotValid(activityId);
    return valid;
}

bool ActivityEntranceController::Enabled(std::int32_t activityType) const {
    // Differs from IsActivityValid: an id found in the map is settled here, so an empty handle
    // means off and no other source is asked.
    if (auto plugin = _pluginSet.find(activityType); plugin != _pluginSet.end())
        return plugin->second && plugin->second->ActivityEnabled();
    if (auto system = Activities::ActivityZurHelper::GetSystemBase(activityType)) {
        const auto basic = system->GetBasicRawMeta();
        // The start level itself counts: with startLevel 20, level 19 is off and level 20 is on.
        return basic && basic->activitySwitch && Home::Level::CurrentLevelNumber() >= basic->startLevel;
    }
    auto info = ServerInfo(activityType);
    auto meta = info ? info->GetMeta() : nullptr;
    return meta && meta->SwitchOn();
}

void ActivityEntranceController::UpdateData() {
    _activityIconMetaDic.clear();
    for (const auto& [location, rows] : _rawMetaDic) {
        std::vector<ActivityIconMeta> plan;
        for (const auto& row : rows) {
            // Passing false keeps an absent event from logging a fatal error at every update.
            if (!IsActivityValid(row->ActivityType, false)) continue;
            ActivityIconMeta meta(row, Enabled(row->ActivityType));
            if (meta.IconEnabled()) plan.push_back(std::move(meta));
        }
        _activityIconMetaDic[location] = std::move(plan);
    }
}

std::vector<ActivityIconMeta> ActivityEntranceController::GetActivityIconMetas(
    ActivityEntranceLocation location) const {
    auto found = _activityIconMetaDic.find(location);
    return found == _activityIconMetaDic.end() ? std::vector<ActivityIconMeta>{} : found->second;
}

}  // namespace Corvane::Activity::Entrance::Data
