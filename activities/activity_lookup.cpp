#include "activities/activity_lookup.h"

#include <memory>
#include <utility>

#include "activities/core/activity_calendar.h"
#include "activities/core/activity_interfaces.h"
#include "state/rules/request_activities.h"

namespace Corvane::Activities {

namespace {

namespace Rules = ServerData::Requests::ActivityRelated;

ActivityState StateOf(const Rules::System::Interface::IInfo& info) {
    return static_cast<ActivityState>(static_cast<std::int32_t>(info.GetState()));
}

class RuleInfo final : public IInfo {
public:
    explicit RuleInfo(std::shared_ptr<Rules::System::Interface::IInfo> info) : info_(std::move(info)) {
        if (auto ruleMeta = info_->GetMeta()) {
            meta_.Name = ruleMeta->Name;
            meta_.Classic = ruleMeta->Classic;
            meta_.StartLevel = ruleMeta->GetStartLevel();
            if (!ruleMeta->CollectTileIds.empty()) meta_.CollectTileIds = ruleMeta->CollectTileIds;
            meta_.Switch = ruleMeta->SwitchOnByServer();
        }
    }
    ActivityState GetState() const override { return StateOf(*info_); }
    const ActivityMeta& GetMeta() const override { return meta_; }

private:
    std::shared_ptr<Rules::System::Interface::IInfo> info_;
    ActivityMeta meta_;
};

// A rule system as the host reads it: its info's state and, when it places collect tiles, its
// collection.
class RuleSystem final : public ISystem {
public:
    RuleSystem(std::shared_ptr<Rules::ActivityObject> system,
               std::shared_ptr<Rules::System::Interface::IInfo> info)
        : system_(std::move(system)),
          info_(std::move(info)),
          remain_(dynamic_cast<Rules::System::Interface::ISystemResourceRemain*>(system_.get())) {}
    ActivityState GetState() const override { return info_ ? StateOf(*info_) : ActivityState::NotEnable; }
    bool CanCollect() const override { return remain_ && remain_->CanCollect(); }
    bool IsCollectTileId(std::int32_t tileId) const override {
        return remain_ && remain_->IsCollectTileId(tileId);
    }
    std::int32_t GetTileMultiplier(std::int32_t levelType) const override {
        return remain_ ? remain_->GetTileMultiplier(levelType) : 1;
    }

private:
    std::shared_ptr<Rules::ActivityObject> system_;
    std::shared_ptr<Rules::System::Interface::IInfo> info_;
    Rules::System::Interface::ISystemResourceRemain* remain_;
};

std::shared_ptr<Rules::System::Interface::IInfo> RuleInfoOf(std::int32_t activityType) {
    return std::dynamic_pointer_cast<Rules::System::Interface::IInfo>(
        Rules::IActivityQueries::Instance().FindInfo(static_cast<Rules::ActivityType>(activityType)));
}

}  // namespace

std::shared_ptr<const IInfo> ActivityLookup::GetInfo(std::int32_t activityType) {
    auto info = RuleInfoOf(activityType);
    return info ? std::make_shared<RuleInfo>(std::move(info)) : nullptr;
}

std::shared_ptr<ISystem> ActivityLookup::GetSystem(std::int32_t activityType) {
    auto system =
        Rules::IActivityQueries::Instance().FindSystem(static_cast<Rules::ActivityType>(activityType));
    if (!system) return nullptr;
    if (auto* own = dynamic_cast<IHostReadableSystem*>(system.get())) return own->HostSystem(system);
    return std::make_shared<RuleSystem>(std::move(system), RuleInfoOf(activityType));
}

}  // namespace Corvane::Activities
