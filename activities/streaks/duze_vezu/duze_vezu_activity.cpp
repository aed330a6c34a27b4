/*
 * Connects the pass to the rest of the app. Thin adapters present the server-data pass and its
 * tasks through the interfaces of the activity host; they hold shared pointers and cache nothing,
 * so an answer reflects the pass at the time of the call. A separate function gathers the pass's
 * facts for the home flow's script. The registration function ties this together by entering the
 * activity in the config table and hooking up its popup flow, facts source, shop cells and popups.
 */
#include "activities/streaks/duze_vezu/duze_vezu_activity.h"

#include <memory>
#include <optional>
#include <utility>

#include "activities/core/activity_manager.h"
#include "activities/core/persist_helper.h"
#include "activities/duze_vezu_system.h"
#include "activities/entrance/activity_view_flow_helper.h"
#include "activities/streaks/duze_vezu/duze_vezu_buy_popup.h"
#include "activities/streaks/duze_vezu/duze_vezu_data_helper.h"
#include "activities/streaks/duze_vezu/duze_vezu_info.h"
#include "activities/streaks/duze_vezu/duze_vezu_popup.h"
#include "activities/streaks/duze_vezu/duze_vezu_popup_flow.h"
#include "activities/streaks/duze_vezu/duze_vezu_shop_cells.h"
#include "activities/streaks/duze_vezu/duze_vezu_system.h"
#include "activities/streaks/duze_vezu/duze_vezu_task.h"
#include "modules/strategy/tile_strategy_data_service.h"
#include "state/rules/request.h"

namespace Corvane::ServerData::Requests::ActivityRelated::Systems::DuzeVezu {

namespace {

namespace Host = ::Corvane::Activities;

// Shares ownership of the task, so it stays valid in the host's hands even if the pass lets go of
// it.
class HostTask final : public Host::IPveTask {
public:
    explicit HostTask(std::shared_ptr<PVE::IPveTask> task) : task_(std::move(task)) {}
    std::pair<std::int32_t, std::int32_t> GetTaskProgress() const override {
        return task_->GetTaskProgress();
    }
    std::string GetFreeReward() const override {
        // The reward text exists only on the concrete task type, hence the cast; another kind of
        // task gives an empty string.
        auto* own = dynamic_cast<DuzeVezuTask*>(task_.get());
        return own ? own->FreeRewardText() : std::string();
    }
    std::int32_t GetTaskId() const override { return task_->GetTaskId(); }

private:
    std::shared_ptr<PVE::IPveTask> task_;
};

// The pass as the modules' host and the teams service read it.
class HostPass final : public Host::IDuzeVezuSystem {
public:
    explicit HostPass(std::shared_ptr<DuzeVezuSystem> pass) : pass_(std::move(pass)) {}

    Host::ActivityState GetState() const override {
        // Converts between two separate enums by number, so both must keep the same values in the
        // same order. A state added to or moved in one has to change in the other too.
        return static_cast<Host::ActivityState>(static_cast<std::int32_t>(pass_->GetActivityState()));
    }
    std::shared_ptr<const Host::IPveTask> GetCurrentTask() const override {
        auto task = pass_->GetCurrentTask();
        // Each call makes a new wrapper, so two results for the same task are different pointers;
        // compare task ids instead. With no current task the result is null.
        return task ? std::make_shared<HostTask>(std::move(task)) : nullptr;
    }
    std::vector<std::shared_ptr<const Host::IPveTask>> GetAllTasks() const override {
        std::vector<std::shared_ptr<const Host::IPveTask>> tasks;
        for (auto& task : pass_->GetAllTasks()) tasks.push_back(std::make_shared<HostTask>(task));
        return tasks;
    }
    std::int32_t GetPassLevelKeyCount(std::int32_t levelType) const override {
        return pass_->GetPassLevelKeyCount(levelType);
    }
    std::int64_t GetDuzeVezuExpirationUtcTime() const override {
        return pass_->GetDuzeVezuExpirationUtcTime();
    }
    void AddPurchaseChangeCallback(PurchaseChange callback) override {
        pass_->AddPurchaseChangeCallback(callback);
    }

private:
    std::shared_ptr<DuzeVezuSystem> pass_;
};

// The pass's facts for the home flow's script.
AppBootstrap::TileStrategyDataService::DuzeVezuData PassFacts() {
    AppBootstrap::TileStrategyDataService::DuzeVezuData facts;
    auto pass = Request::GetSystem<IDuzeVezuSystem>(ActivityType::DuzeVezu);
    // Without the system the script gets the struct's default values.
    if (!pass) return facts;
    const auto state = pass->GetActivityState();
    facts.IsActive = state == Enums::ActivityState::Active;
    facts.IsPurchased = !pass->DuzeVezuCanPurchase();
    // The countdown is read only in these two states; in others the field keeps its default.
    if (state == Enums::ActivityState::Active || state == Enums::ActivityState::Completed)
        facts.ExpirationLeftTime = ::Corvane::Activity::Systems::DuzeVezu::DuzeVezuDataHelper::GetCountdown();
    // Null entries are skipped and only the Completed state counts, so three tasks of which two
    // are Completed give 2.
    for (const auto& task : pass->GetAllTasks())
        if (task && task->GetTaskState() == Enums::TaskState::Completed) ++facts.FinishedTaskCount;
    facts.ShowedRules = pass->ListPopupHasAutoShowed();
    return facts;
}

}  // namespace

// Gives null when the object is null or of another type. Otherwise the adapter shares ownership
// and keeps the pass alive.
std::shared_ptr<Host::ISystem> DuzeVezuSystem::HostSystem(std::shared_ptr<ActivityObject> self) {
    auto pass = std::dynamic_pointer_cast<DuzeVezuSystem>(self);
    return pass ? std::make_shared<HostPass>(std::move(pass)) : nullptr;
}

// The row holds factories rather than objects, so no info, record or system is built during
// registration itself.
void RegisterDuzeVezuActivity() {
    Config::Activity row;
    row.Type = ActivityRelated::ActivityType::DuzeVezu;
    row.Info = [] { return std::make_shared<DuzeVezuInfo>(); };
    row.Record = [] {
        return std::optional(Helper::PersistHelper::NewRecord(
            Attributes::activity_record::kDefaultActivity, Attributes::default_activity_record::kDuzeVezu));
    };
    row.System = [] { return std::make_shared<DuzeVezuSystem>(); };
    Config::ActivityTable::Register(4, std::move(row));
    ::Corvane::Activity::ActivityViewFlowHelper::RegisterPopupFlow(
        2, [] { return std::make_unique<::Corvane::Activity::Systems::DuzeVezu::DuzeVezuPopupFlow>(); });
    // Hands over the function rather than a snapshot, so the facts can be gathered when they are
    // asked for.
    AppBootstrap::TileStrategyDataService::DuzeVezuData::SetSource(&PassFacts);
    ::Corvane::Activity::Systems::DuzeVezu::RegisterDuzeVezuShopCells();
    ::Corvane::Activity::Systems::DuzeVezu::Popup::RegisterDuzeVezuBuyPopup();
    ::Corvane::Activity::Systems::DuzeVezu::Popup::RegisterDuzeVezuPopup();
}

}  // namespace Corvane::ServerData::Requests::ActivityRelated::Systems::DuzeVezu
