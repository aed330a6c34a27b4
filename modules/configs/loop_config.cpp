/*
 * Builds the event calendar once, in the constructor. Reward rows first become tasks, grouped by
 * activity type and reward group; then each loop row that is switched on takes the tasks of its
 * group. Sorting has to come between the two passes, because a loop copies the list and would not
 * see a later reordering. Each reward text is converted by blocking on the reward service's
 * routine, and a failure leaves a null reward while the build goes on.
 */
#include "modules/configs/loop_config.h"

#include <algorithm>
#include <exception>
#include <map>

#include "core/log/fatal_level.h"
#include "core/log/log_manager.h"
#include "core/routines/ruvel_coroutine.h"
#include "launch/framework/bootstrap/bootstrap.h"
#include "state/config/server_config.h"

namespace Corvane::AppBootstrap {

namespace {

using ZurActivityLoopInterface::RawLoop;
using ZurActivityLoopInterface::Task;
using ZurActivityLoopInterface::TaskReward;
using TaskList = std::vector<std::shared_ptr<const Task>>;

// The reward groups of one activity, in the order the table first names them.
struct ActivityTasks {
    // Needed because the map sorts by name: if the table names B before A, front() is still B.
    std::vector<std::string> groupOrder;
    std::map<std::string, TaskList> groups;
};

}  // namespace

TileZurActivityLoopInterfaceConfig::TileZurActivityLoopInterfaceConfig()
    // The bootstrap asset makes its configs while its objects are still inactive: the reward
    // service beside this config counts.
    : _rewardService(
          Assets::Bootstrap::GetComponentInChildren<ZurRewardInterface::Gen::IZurRewardService>(true)),
      _zurContext(std::make_shared<Zur::ZurContext>()) {
    if (!_rewardService)
        // A launch without the reward service (tests): the loop list is still built.
        Basic::Log::LogManager::LogInfo("no reward service: the loop tasks carry no rewards", KLogModule);

    std::map<std::int32_t, ActivityTasks> taskSet;
    for (const auto& row :
         *Config::ServerConfig::GetRawMetas<Config::ConfigServerActivityPveRewardRawMeta>()) {
        auto task = std::make_shared<Task>();
        task->TaskType = ZurActivityLoopInterface::TaskType::Pve;
        task->Id = row->TaskIndex;
        task->Requirement = row->Requirement;
        // A row can add two rewards, the free one first, or none. Empty text adds no entry, but a
        // failed conversion adds one with a null Reward.
        if (!row->AssetListFree.empty())
            task->TaskRewards.push_back({ConvertToReward(row->AssetListFree), true});
        if (!row->AssetListIAP.empty())
            task->TaskRewards.push_back({ConvertToReward(row->AssetListIAP), false});
        ActivityTasks& activity = taskSet[row->ActivityType];
        // An existing group is left as it is, so added is true only for its first row and each
        // name enters groupOrder once.
        auto [group, added] = activity.groups.try_emplace(row->RewardGroupId);
        if (added) activity.groupOrder.push_back(row->RewardGroupId);
        group->second.push_back(std::move(task));
    }
    // Ids 2, 1, 2 become 1, 2, 2, with the equal ones still in table order.
    for (auto& [type, activity] : taskSet)
        for (auto& [name, tasks] : activity.groups)
            std::stable_sort(tasks.begin(), tasks.end(),
                             [](const auto& a, const auto& b) { return a->Id < b->Id; });

    for (const auto& row : *Config::ServerConfig::GetRawMetas<Config::ConfigServerActivityLoopRawMeta>()) {
        if (!row->Switch) continue;
        RawLoop loop;
        loop.LoopId = row->LoopId;
        loop.ActivityId = row->ActivityType;
        loop.StartDay = row->StartDay;
        loop.StartTime = row->StartTime;
        loop.Duration = row->Duration;
        auto activity = taskSet.find(row->ActivityType);
        // An activity without reward rows still gets its loop, with no tasks.
        if (activity != taskSet.end()) {
            auto group = activity->second.groups.find(row->RewardGroupId);
            // An unknown group falls back to the first one named. front() is valid because an
            // activity enters taskSet only together with a group.
            if (group == activity->second.groups.end())
                group = activity->second.groups.find(activity->second.groupOrder.front());
            // Copies the pointers only, so the tasks themselves stay shared.
            loop.Tasks = group->second;
        }
        loops_.push_back(std::move(loop));
    }
}

std::shared_ptr<const ZurRewardInterface::Reward> TileZurActivityLoopInterfaceConfig::ConvertToReward(
    const std::string& rewardStr) {
    if (!_rewardService) return nullptr;
    // Shared with the routine, which may deliver after the wait has given up.
    auto kept = std::make_shared<std::shared_ptr<const ZurRewardInterface::Reward>>();
    auto delivered = std::make_shared<bool>(false);
    try {
        RuvelCoroutine::WaitBlockForSeconds(
            _rewardService->ConvertToReward(
                [kept, delivered](std::exception_ptr error,
                                  std::shared_ptr<ZurRewardInterface::Reward> reward) {
                    // Only the first answer counts; a repeated one must not replace the reward.
                    if (*delivered) return;
                    *delivered = true;
                    // An error leaves kept null, so the caller gets a null reward.
                    if (error)
                        Basic::Log::LogManager::LogFatal("reward text not converted", error, KLogModule,
                                                         Basic::Log::Interface::FatalLevel::P1);
                    else
                        *kept = std::move(reward);
                },
                _zurContext, rewardStr),
            KRewardConvertSeconds, nullptr);
    } catch (...) {
        Basic::Log::LogManager::LogFatal("reward text " + rewardStr + " not converted",
                                         std::current_exception(), KLogModule,
                                         Basic::Log::Interface::FatalLevel::P1);
        // Swallowing the exception here keeps one bad text from ending the constructor.
        return nullptr;
    }
    // Only what arrived within the wait counts; a later answer finds the task built.
    auto reward = *kept;
    *delivered = true;
    return reward;
}

}  // namespace Corvane::AppBootstrap
