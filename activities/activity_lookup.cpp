/*
 * Adapts the rule objects of the activity manager to the interfaces the host reads. A query by
 * type number goes to IActivityQueries, and the result is wrapped in a RuleInfo or RuleSystem,
 * which in turn wraps tasks in RuleTask. The wrappers share ownership of the rule objects and
 * forward calls to them, so state is read live, while the meta is copied once. Wrappers are not
 * cached: two queries for one type give two wrappers. A rule system with a host view of its own
 * skips the plain wrapper.
 */
#include "activities/activity_lookup.h"

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "activities/core/activity_calendar.h"
#include "activities/core/activity_interfaces.h"
#include "activities/core/pve_system.h"
#include "state/config/client_config.h"
#include "state/config/client_tables.h"
#include "state/rules/request_activities.h"
#include "state/rules/reward_helper.h"

namespace Corvane::Activities {

namespace {

namespace Rules = ServerData::Requests::ActivityRelated;

// Entrance rows with another Location never compete for the top activity.
constexpr std::int32_t kTopLocation = 1;

// The conversion goes by number, so both enumerations must keep the same values: a rule state of
// 20 becomes Active. A number unknown to ActivityState would pass through and match none of its
// names.
ActivityState StateOf(const Rules::System::Interface::IInfo& info) {
    return static_cast<ActivityState>(static_cast<std::int32_t>(info.GetState()));
}

// Live state beside a snapshot of the meta: a later change to the rule meta, such as its server
// switch, shows only in a RuleInfo made afterwards.
class RuleInfo final : public IInfo {
public:
    // The info must not be null, as it is dereferenced here; GetInfo checks that first. When the
    // info has no meta, the defaults stay: empty name, level 0, switch off.
    explicit RuleInfo(std::shared_ptr<Rules::System::Interface::IInfo> info) : info_(std::move(info)) {
        if (auto ruleMeta = info_->GetMeta()) {
            meta_.Name = ruleMeta->Name;
            meta_.Classic = ruleMeta->Classic;
            meta_.StartLevel = ruleMeta->GetStartLevel();
            // An empty list is left as none, because the host's meta marks an activity without
            // tiles by absence, not by an empty list.
            if (!ruleMeta->CollectTileIds.empty()) meta_.CollectTileIds = ruleMeta->CollectTileIds;
            meta_.Switch = ruleMeta->SwitchOnByServer();
        }
    }
    ActivityState GetState() const override { return StateOf(*info_); }
    // The reference points into this object, so the caller must hold the info while using it.
    const ActivityMeta& GetMeta() const override { return meta_; }

private:
    std::shared_ptr<Rules::System::Interface::IInfo> info_;
    ActivityMeta meta_;
};

// Holds a share of the rule task, so a task handed to the host stays valid after the rule system
// moves on to another. The task must not be null; RuleSystem checks before making one.
class RuleTask final : public IPveTask {
public:
    explicit RuleTask(std::shared_ptr<Rules::Systems::PVE::IPveTask> task) : task_(std::move(task)) {}
    std::pair<std::int32_t, std::int32_t> GetTaskProgress() const override {
        return task_->GetTaskProgress();
    }
    std::string GetFreeReward() const override {
        // The text is built anew on each call from the rule task's current reward.
        return ServerData::Helper::RewardHelper::ConvertRewardToStr(task_->GetFreeReward().GetTaskReward());
    }
    std::int32_t GetTaskId() const override { return task_->GetTaskId(); }

private:
    std::shared_ptr<Rules::Systems::PVE::IPveTask> task_;
};

// A rule system as the host reads it: its info's state and, when it places collect tiles, its
// collection and track.
class RuleSystem final : public ISystem {
public:
    // The casts read the member system_, not the parameter, which has been moved from by then.
    // This relies on system_ being declared before the three pointers, since members are
    // initialised in declaration order. A cast gives null when the system lacks that interface,
    // and the methods below then give their neutral answers.
    RuleSystem(std::shared_ptr<Rules::ActivityObject> system,
               std::shared_ptr<Rules::System::Interface::IInfo> info)
        : system_(std::move(system)),
          info_(std::move(info)),
          remain_(dynamic_cast<Rules::System::Interface::ISystemResourceRemain*>(system_.get())),
          gain_(dynamic_cast<Rules::System::Interface::ILevelGainPreview*>(system_.get())),
          pve_(dynamic_cast<Rules::Systems::PVE::IPveSystem*>(system_.get())) {}
    // The info can be null here, because GetSystem passes on the result of RuleInfoOf unchecked.
    ActivityState GetState() const override { return info_ ? StateOf(*info_) : ActivityState::NotEnable; }
    bool CanCollect() const override { return remain_ && remain_->CanCollect(); }
    bool IsCollectTileId(std::int32_t tileId) const override {
        return remain_ && remain_->IsCollectTileId(tileId);
    }
    std::int32_t GetTileMultiplier(std::int32_t levelType) const override {
        // The fallback is 1, not 0, because this is a factor: 1 leaves a tile count as it is.
        return remain_ ? remain_->GetTileMultiplier(levelType) : 1;
    }
    std::int32_t GetRealAddCount(std::int32_t tileCount, std::int32_t levelType) const override {
        // The rule side has one call for both overloads; a plain tile count goes in with a total
        // of 0, so 30 tiles become (30, 0, levelType).
        return gain_ ? gain_->GetRealAddCount(tileCount, 0, levelType) : 0;
    }
    std::int32_t GetRealAddCount(std::int32_t collected, std::int32_t total,
                                 std::int32_t levelType) const override {
        return gain_ ? gain_->GetRealAddCount(collected, total, levelType) : 0;
    }
    std::int32_t GetPassLevelKeyCount(std::int32_t levelType) const override {
        return gain_ ? gain_->GetPassLevelKeyCount(levelType) : 0;
    }
    std::shared_ptr<const IPveTask> GetCurrentTask() const override {
        auto task = pve_ ? pve_->GetCurrentTask() : nullptr;
        return task ? std::make_shared<RuleTask>(std::move(task)) : nullptr;
    }
    std::vector<std::shared_ptr<const IPveTask>> GetAllTasks() const override {
        std::vector<std::shared_ptr<const IPveTask>> tasks;
        // Null tasks are dropped and the order is kept, so a position in this list can differ from
        // the one in the rule system's list. Use GetTaskId to identify a task.
        if (pve_)
            for (auto& task : pve_->GetAllTasks())
                if (task) tasks.push_back(std::make_shared<RuleTask>(std::move(task)));
        return tasks;
    }

private:
    std::shared_ptr<Rules::ActivityObject> system_;
    std::shared_ptr<Rules::System::Interface::IInfo> info_;
    // These three point into the object that system_ owns and are valid only as long as it is
    // held.
    Rules::System::Interface::ISystemResourceRemain* remain_;
    Rules::System::Interface::ILevelGainPreview* gain_;
    Rules::Systems::PVE::IPveSystem* pve_;
};

// Null in two cases: the manager finds nothing for the type, or what it finds does not implement
// the rule side's IInfo.
std::shared_ptr<Rules::System::Interface::IInfo> RuleInfoOf(std::int32_t activityType) {
    return std::dynamic_pointer_cast<Rules::System::Interface::IInfo>(
        Rules::IActivityQueries::Instance().FindInfo(static_cast<Rules::ActivityType>(activityType)));
}

}  // namespace

std::int32_t ActivityLookup::TopActivityType() {
    // Until an entrance has placed its icons: the first running rule event of the top row.
    auto rows = Config::ClientConfig::GetRawMetas<Config::ConfigClientActivityEntranceRawMeta>();
    std::vector<std::shared_ptr<const Config::ConfigClientActivityEntranceRawMeta>> top;
    if (rows)
        for (const auto& row : *rows)
            if (row && row->Location == kTopLocation) top.push_back(row);
    // Lower Priority numbers come first, and the stable sort keeps table order among equals:
    // priorities 5, 2, 2 are tried as second, third, first row.
    std::stable_sort(top.begin(), top.end(),
                     [](const auto& a, const auto& b) { return a->Priority < b->Priority; });
    for (const auto& row : top) {
        auto info = RuleInfoOf(row->ActivityType);
        if (!info) continue;
        const auto state = StateOf(*info);
        // Rows in other states are passed over. If the first row is Expired and the next is
        // CanJoin, the next row's type is returned.
        if (state == ActivityState::CanJoin || state == ActivityState::Active) return row->ActivityType;
    }
    return 0;
}

std::shared_ptr<const IInfo> ActivityLookup::GetInfo(std::int32_t activityType) {
    auto info = RuleInfoOf(activityType);
    return info ? std::make_shared<RuleInfo>(std::move(info)) : nullptr;
}

std::shared_ptr<ISystem> ActivityLookup::GetSystem(std::int32_t activityType) {
    auto system =
        Rules::IActivityQueries::Instance().FindSystem(static_cast<Rules::ActivityType>(activityType));
    if (!system) return nullptr;
    // Asked before the plain wrapper is made, so that the system's own view wins. The raw pointer
    // stays valid because the shared pointer is still held and is passed along.
    if (auto* own = dynamic_cast<IHostReadableSystem*>(system.get())) return own->HostSystem(system);
    return std::make_shared<RuleSystem>(std::move(system), RuleInfoOf(activityType));
}

}  // namespace Corvane::Activities
