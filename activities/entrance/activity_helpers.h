#pragma once
// Small game-side services of the activities: the tile replacements that running events impose
// on the next level, the page reports of event popups, lookups into the server event rows, the
// shortening of player names in event lists and the purchase popups' click record.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "activities/core/activity_interfaces.h"
#include "level/progress/replace_tiles.h"

namespace Corvane::Activity {

using Home::Level::IReplaceTiles;

// One server-side event's rule: its system decides, its meta names the tiles and the strategy.
class ActivityReplaceTiles final : public IReplaceTiles {
public:
    explicit ActivityReplaceTiles(ServerData::Requests::ActivityRelated::ActivityType type);
    bool CanReplaceTiles() const override;
    std::vector<std::int32_t> GetReplaceTileIds() const override;
    std::int32_t GetReplaceTileStrategy() const override;

private:
    std::shared_ptr<ServerData::Requests::ActivityRelated::System::Interface::ISystem> _systemReplaceTile;
    std::shared_ptr<ServerData::Requests::ActivityRelated::System::Interface::IInfo> _info;
};

class ActivityReplaceTilesHelper {
public:
    using StoryRules = std::function<std::vector<std::shared_ptr<IReplaceTiles>>()>;

    // The events able to replace tiles now (the races never), then the story events' rules.
    static std::vector<std::shared_ptr<IReplaceTiles>> GetReplaceTiles();
    // The story events add their rules here; none until they do.
    static void SetStoryReplaceTiles(StoryRules rules);
    // Makes GetReplaceTiles the level infos' source.
    static void Install();
};

enum class ActivityPageType : std::int32_t { JoinTask = 0, InTask = 1, TaskResult = 2 };
enum class ActivityShowReason : std::int32_t { IconClick = 0, Auto = 1 };

class PageShowReporter {
public:
    using ServerState = ServerData::Requests::ActivityRelated::Enums::ActivityState;

    static ActivityPageType PageTypeOf(std::int32_t state);
    static ActivityShowReason ShowReasonOf(bool isUserClick) {
        return isUserClick ? ActivityShowReason::IconClick : ActivityShowReason::Auto;
    }
    // The client and the server states share their numbers.
    static void ReportPageShow(bool isUserClick, std::int32_t id, ServerState state, std::int32_t loopId,
                               const std::string& uiType);
    static void ReportPageClickClose(std::int32_t id, ServerState state, std::int32_t loopId,
                                     bool isUserClick, const std::string& uiType);
    static void ReportPageShow(std::int32_t activityId, std::int32_t pageType, std::int32_t showReason,
                               std::int32_t loopId, const std::string& uiType);
    static void ReportPageClickClose(std::int32_t activityId, std::int32_t pageType, std::int32_t showReason,
                                     std::int32_t loopId, const std::string& uiType);
};

class ActivityDataHelper {
public:
    // Empty without a row, "Default" for a row without one.
    static std::string GetActivityUiType(std::int32_t activityId);
    static bool GetActivityResLocation(std::int32_t activityId);
    static bool GetActivitySwitch(std::int32_t activityId);
};

class ActivityCommonHelper {
public:
    // At most 10 characters (UTF-16 units): a longer name keeps its first 7 and gets "...". The
    // cut never splits a character: one that would be split is left out.
    static std::string GetNameLimit10(const std::string& name);
};

class ActivityLog {
public:
    static void LogAbIapPopupClick(std::int32_t state);
};

}  // namespace Corvane::Activity
