#pragma once
// The facts of the server activity table that asset downloads read. A later layer plugs the
// table in at launch (modules/configs); without a source every activity has no row.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace Corvane::Assets {

// The columns of one activity row that decide where its art comes from.
struct ActivityRow {
    std::int32_t Switch = 0;
    std::int32_t ResLocation = 0;
    std::string UiType;
};

class IActivityRowSource {
public:
    virtual ~IActivityRowSource() = default;
    // The row of the activity, or nothing.
    virtual std::optional<ActivityRow> FindRow(std::int32_t activityId) const = 0;
};

class ActivityDataHelper {
public:
    // The row's Switch is non-zero; false without a row.
    static bool GetActivitySwitch(std::int32_t activityId);
    // The row's ResLocation is non-zero (its art is fetched elsewhere); false without a row.
    static bool GetActivityResLocation(std::int32_t activityId);
    // The row's UiType, "Default" when empty; the empty text without a row.
    static std::string GetActivityUiType(std::int32_t activityId);

    // Any thread. Null: no rows.
    static void SetSource(std::shared_ptr<const IActivityRowSource> source);

    ActivityDataHelper() = delete;
};

}  // namespace Corvane::Assets
