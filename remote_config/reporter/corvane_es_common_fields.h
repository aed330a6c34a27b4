#pragma once
// The game's fields on every log-collector event: the player's level, purchases, coins, lives,
// boosters, user group, attribution and analytics ids, the ad layer's and the team's fields, the
// progress of the Zodid Azodadev activity and the time left of every timed buff.
//
//   EsAppCommonFields::RegisterProvider(std::make_unique<CorvaneEsCommonFields>(sources));
//
// The team and activity fields come from subsystems above this library, which the launch plugs in
// (GameFieldSources); without them they are left out. The buff list is read from the server asset
// table when the provider is made. Main thread.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/logic/object.h"
#include "remote_config/server_logs/i_es_common_fields_provider.h"

namespace Corvane::KeyLog {

namespace CommonFields {

// The current task of the Zodid Azodadev activity.
struct PveTaskProgress {
    std::int32_t activityId = 0;
    std::int32_t taskIndex = 0;
    std::int32_t requirement = 0;
    std::int32_t progress = 0;
};

class ICommonField {
public:
    virtual ~ICommonField() = default;
    virtual void Append(Logic::Dictionary& dictionary) = 0;
};

// "buff_hold_time": every timed asset's id and seconds left, "810_0|801_0" when none runs.
class BuffHoldTime final : public ICommonField {
public:
    BuffHoldTime();
    void Append(Logic::Dictionary& dictionary) override;
    std::string BuffHoldTimeStr();

private:
    std::vector<std::int32_t> _buffIds;
    std::string _emptyBuffHoldTimeStr;
    std::string _sb;
};

// "activity_pve_task_progress": the activity id, task index, requirement and progress joined with
// "_"; left out while the activity runs no task.
class ActivityPve final : public ICommonField {
public:
    using Source = std::function<std::optional<PveTaskProgress>()>;
    explicit ActivityPve(Source source);
    void Append(Logic::Dictionary& dictionary) override;
    std::string TaskProgressStr();

private:
    Source _source;
    std::string _sb;
};

}  // namespace CommonFields

// What the subsystems above the reporter add; each may be empty.
struct GameFieldSources {
    // The team's fields ("team_id", "team_job", "free_lives_num").
    std::function<Logic::Dictionary()> teamFields;
    // The Zodid Azodadev activity's current task; none while it runs none.
    CommonFields::ActivityPve::Source activityPve;
};

class CorvaneEsCommonFields final : public Infrastructure::ServerLogs::Platforms::IEsCommonFieldsProvider {
public:
    explicit CorvaneEsCommonFields(GameFieldSources sources = {});
    Logic::Dictionary EsCommonFields() override;

    // The in-level boosters' counts, "508_2|502_0|506_1|503_3".
    static std::string CorePlayItems();

private:
    std::function<Logic::Dictionary()> _teamFields;
    std::vector<std::unique_ptr<CommonFields::ICommonField>> _commonFields;
};

}  // namespace Corvane::KeyLog
