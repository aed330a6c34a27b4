/*
 * Splits the pass into an abstract face for the screens and one final class that also answers the
 * game's hooks. The hooks change the record, the task base re-evaluates the tasks, and two kinds
 * of listener hear of it: update callbacks for progress and claims, purchase callbacks for
 * ownership. Init must run before the hooks are used, and Release ends the registrations it made.
 * The one object serves each of its interfaces, so a change made through a hook shows at the next
 * read by a screen.
 */
#pragma once
// The rules of the Duze Vezu season pass (activity type 2): won levels earn keys, the keys
// complete the tasks one after another, every task pays a free and a premium reward; the
// premium rewards need the bought pass, which also raises the life rules while the season runs.
//
//   auto pass = Request::GetSystem<IDuzeVezuSystem>(ActivityType::DuzeVezu);
//   if (pass && pass->DuzeVezuCanPurchase()) ...
//
// The record is looked up at each use, never kept. Main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "activities/activity_lookup.h"
#include "activities/core/activity_interfaces.h"
#include "activities/core/pve_system.h"
#include "activities/streaks/duze_vezu/duze_vezu_info.h"
#include "activities/streaks/duze_vezu/duze_vezu_reporter.h"
#include "core/delegate.h"

namespace Corvane::Config {
class IGameConfigInterceptor;
}

namespace Corvane::ServerData::Requests::ActivityRelated::Systems::DuzeVezu {

using PurchaseChangeAction = core::Delegate<void()>;

// The pass as its screens read it; its task list is the PvE one.
class IDuzeVezuSystem : public virtual System::Interface::ISystem {
public:
    virtual std::vector<std::shared_ptr<PVE::IPveTask>> GetAllTasks() = 0;
    // May be null, so callers must check it before use.
    virtual std::shared_ptr<PVE::IPveTask> GetCurrentTask() = 0;
    // Keys collected in total, not the keys left towards the next task.
    virtual std::int32_t GetTotalKeysCount() = 0;
    virtual std::vector<std::string> ListPopupHasAutoShowed() = 0;
    virtual bool FinishPopupHasAutoShowed() = 0;
    // Records the rule and also sets the flag for the popup having shown at all; repeating a rule
    // does not list it twice.
    virtual void ListPopupRecordAutoShow(const std::string& rule) = 0;
    virtual void FinishPopupRecordAutoShow() = 0;
    virtual bool PreDuzeVezuMainPagePurchased() = 0;
    // Takes effect only once the pass is bought; before that the call changes nothing.
    virtual void SetPreDuzeVezuMainPagePurchased() = 0;
    // Stores the text and saves it at once, so each call costs a save.
    virtual void UpdateLastProgress(const std::string& progress) = 0;
    virtual std::string GetLastProgress() = 0;
    // Picked from the pass's product group. It may differ from the row a purchase reports, so
    // compare groups, not this id, to recognise a bought pass.
    virtual std::string GetProductId() = 0;
    // True in any state but NotEnable and Expired while the pass is not owned.
    virtual bool DuzeVezuCanPurchase() = 0;
    virtual bool DuzeVezuPurchased() = 0;
    // Ownership alone is not enough: the season must be Active or Completed.
    virtual bool ActivityStateValidAndDuzeVezuPurchased() = 0;
    // Called on purchase, expiry, loss of the activity and start-up, so read the state inside the
    // action instead of assuming a purchase. Equal actions are kept once.
    virtual void AddPurchaseChangeCallback(const PurchaseChangeAction& action) = 0;
    virtual void RemovePurchaseChangeCallback(const PurchaseChangeAction& action) = 0;
    // What a win would credit now, already doubled and cut to the room left in the tasks; 0 when
    // nothing can be earned.
    virtual std::int32_t GetPassLevelKeyCount(std::int32_t levelType) = 0;
    // Seconds since 1970 (UTC) of the season's end while the bought pass is valid, else 0.
    virtual std::int64_t GetDuzeVezuExpirationUtcTime() = 0;
    virtual void UpdateState() = 0;
    virtual Enums::ActivityState GetActivityState() = 0;
};

// Must be owned by a shared_ptr before Init, which hands a pointer from shared_from_this to the
// config interceptor. ISystem is a virtual base of IDuzeVezuSystem.
class DuzeVezuSystem final : public PVE::PveSystem<DuzeVezuSystem>,
                             public std::enable_shared_from_this<DuzeVezuSystem>,
                             public IDuzeVezuSystem,
                             public System::Interface::ISystemDebug,
                             public Update::ILevelPassUpdate,
                             public Update::IBuyProductUpdate,
                             public System::Interface::IActivityProduct,
                             public ::Corvane::Activities::IHostReadableSystem {
public:
    DuzeVezuSystem() = default;
    ~DuzeVezuSystem() override;

    void Init() override;
    void Release() override;

    // PveSystem
    std::int32_t ActivityType() override { return 2; }
    Enums::ActivityState ActivityState() override;
    PVE::IItemCollector& Collector() override { return collector_; }
    std::shared_ptr<PVE::PveTask> CreateTask(
        const ::Corvane::Config::ConfigServerActivityPveRewardRawMeta& row) override;
    std::int32_t GetTotalKeysCount() override;
    // The PveSystem:: qualifier is needed: a plain GetAllTasks() would find this override again
    // and recurse without end. The other forwarders to PveSystem are written this way for the same
    // reason.
    std::vector<std::shared_ptr<PVE::IPveTask>> GetAllTasks() override { return PveSystem::GetAllTasks(); }
    std::shared_ptr<PVE::IPveTask> GetCurrentTask() override { return PveSystem::GetCurrentTask(); }

    // IDuzeVezuSystem
    std::vector<std::string> ListPopupHasAutoShowed() override;
    bool FinishPopupHasAutoShowed() override;
    void ListPopupRecordAutoShow(const std::string& rule) override;
    void FinishPopupRecordAutoShow() override;
    bool PreDuzeVezuMainPagePurchased() override;
    void SetPreDuzeVezuMainPagePurchased() override;
    void UpdateLastProgress(const std::string& progress) override;
    std::string GetLastProgress() override;
    std::string GetProductId() override;
    bool DuzeVezuCanPurchase() override;
    bool DuzeVezuPurchased() override;
    bool ActivityStateValidAndDuzeVezuPurchased() override;
    void AddPurchaseChangeCallback(const PurchaseChangeAction& action) override;
    void RemovePurchaseChangeCallback(const PurchaseChangeAction& action) override;
    std::int32_t GetPassLevelKeyCount(std::int32_t levelType) override;
    std::int64_t GetDuzeVezuExpirationUtcTime() override;
    void UpdateState() override;
    // The screens' name for ActivityState, so both faces give the same answer.
    Enums::ActivityState GetActivityState() override { return ActivityState(); }

    // The game's hooks
    void UpdateByLevelPass(const LevelPassUpdateModel& model) override;
    void UpdateByBuyProduct(const ProductRelated::DurnelProduct& product) override;
    bool IsThisActivityProduct(const std::string& productId) override;
    bool CanBuyActivityProduct(const std::string& productId) override;
    void AddItemNumber(std::int32_t number) override;
    std::shared_ptr<::Corvane::Activities::ISystem> HostSystem(std::shared_ptr<ActivityObject> self) override;

    std::int32_t GetUnclaimedRewardCount() override { return PveSystem::GetUnclaimedRewardCount(); }
    void AddUpdateCallback(const ActivityUpdateCallback& callback) override {
        PveSystem::AddUpdateCallback(callback);
    }
    void RemoveUpdateCallback(const ActivityUpdateCallback& callback) override {
        PveSystem::RemoveUpdateCallback(callback);
    }
    bool CanReplaceTiles() override { return false; }

protected:
    void OnInfoUpdated(ActivityUpdateSource source) override;
    // Tags the update with a claim as its source, so listeners can tell it from a won level or a
    // purchase.
    void OnSystemUpdatedClaimReward() override { OnSystemUpdated(ActivityUpdateSource::DuzeVezuClaimReward); }

private:
    // Holds no state: each call looks the record up again, so the collector stays valid when the
    // record is replaced. Without a record the counts are 0 and a change is dropped.
    class Keys final : public PVE::IItemCollector {
    public:
        std::int32_t LeftItemCount() override;
        std::int32_t CollectedItemCount() override;
        void ChangeItemCount(std::int32_t delta) override;
    };

    void OnLoopFinished();
    void NotifyPurchaseStateChange();
    // The home collect plugin's doubling, or the count itself without one.
    static std::int32_t DoubleBuff(std::int32_t count);
    // A product of the pass's group.
    static bool IsPassProduct(const std::string& productId);

    // Null when Init found no info and after Release; the state then reads NotEnable.
    std::shared_ptr<DuzeVezuInfo> _activityInfo;
    // Made by Init even without an info and shared with each task. OnInfoUpdated uses it without a
    // null check, so it must exist before an update arrives.
    std::shared_ptr<DuzeVezuReporter> _reporter;
    // Called in the order they were added; holds no empty or equal entries.
    std::vector<PurchaseChangeAction> _purchaseChangeActions;
    // Kept so that Release can unregister the very object that Init registered.
    std::shared_ptr<::Corvane::Config::IGameConfigInterceptor> interceptor_;
    // The same delegate serves to add and to remove, so the info can match it on removal.
    ActivityUpdateCallback infoCallback_;
    Keys collector_;
};

}  // namespace Corvane::ServerData::Requests::ActivityRelated::Systems::DuzeVezu
