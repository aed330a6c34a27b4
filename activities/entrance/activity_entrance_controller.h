#pragma once
// Which events get an icon on the home entrance, and in which order: the rows of the client
// entrance table ("config_client_activity_entrance") per location, sorted by priority, kept
// while the event is valid and switched on. An event is valid when a feature module's icon
// plug-in or a registered client activity answers for it, or when the activity manager has an
// info of that type.
//
//   ActivityEntranceController controller(plugins);
//   controller.Init();          // reads and sorts the rows once
//   controller.UpdateData();    // the plan for now
//   auto left = controller.GetActivityIconMetas(ActivityEntranceLocation::Left);
//
// Main thread only.
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "activities/entrance/base_activity_icon_view.h"
#include "home/popup_stack/outlet/art_tile_plugins.h"
#include "state/config/client_tables.h"

namespace Corvane::Activity::Entrance::Data {

using ::Corvane::Config::ConfigClientActivityEntranceRawMeta;
using Ui::ActivityEntranceLocation;

class ActivityIconMeta {
public:
    ActivityIconMeta(std::shared_ptr<const ConfigClientActivityEntranceRawMeta> row, bool iconEnabled)
        : row_(std::move(row)), _iconEnabled(iconEnabled) {}
    const ConfigClientActivityEntranceRawMeta& ActivityEntranceRawMeta() const { return *row_; }
    bool IconEnabled() const { return _iconEnabled; }

private:
    std::shared_ptr<const ConfigClientActivityEntranceRawMeta> row_;
    bool _iconEnabled;
};

class ActivityEntranceController {
public:
    using Plugin = ArtTile::Outlet::IArtTileHomeActivityIconPlugin;

    // A later plug-in of the same id replaces an earlier one.
    explicit ActivityEntranceController(const std::vector<Plugin*>& plugins);

    // A row whose location is none of top, left and right is skipped with one log line.
    void Init();
    void UpdateData();
    bool IsActivityValid(std::int32_t activityId, bool reportError) const;
    std::vector<ActivityIconMeta> GetActivityIconMetas(ActivityEntranceLocation location) const;

private:
    bool Enabled(std::int32_t activityType) const;

    std::map<ActivityEntranceLocation,
             std::vector<std::shared_ptr<const ConfigClientActivityEntranceRawMeta>>>
        _rawMetaDic;
    std::map<ActivityEntranceLocation, std::vector<ActivityIconMeta>> _activityIconMetaDic;
    std::map<std::int32_t, ArtTile::Outlet::PluginHandle<Plugin>> _pluginSet;
};

}  // namespace Corvane::Activity::Entrance::Data
