#pragma once
// The launch step of the activities: fills the activity table, installs the activity manager and
// launches it with the race bot models, then launches it again after every merge of the server
// copy of the player state. Ends at once.
#include <memory>
#include <string>

#include "launch/framework/manager/launch_module_base.h"
#include "state/rules/request_activities.h"

namespace Corvane::Activities {

class ActivityLaunchModule final : public Basic::Launch::LaunchModuleBase {
public:
    static constexpr const char* ModuleUid = "Activity";

    std::string Uid() const override { return ModuleUid; }
    bool RunOnMainThread() const override { return true; }
    engine::Routine DoLaunchCoroutine(Basic::Launch::LaunchModuleFinishCallback callback) override;

    // The table rows, the manager in its slots and one launch with the bot models.
    static void LaunchActivities();
    // Per race: {"botModel": its client game string}, empty when unset.
    static ServerData::Requests::ActivityRelated::ActivityConfig BotModelConfig();
};

}  // namespace Corvane::Activities
