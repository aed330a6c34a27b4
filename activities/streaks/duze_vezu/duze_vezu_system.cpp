/*
 * Keeps the pass's progress in its record and turns game events into changes of it. Init finds the
 * activity info, builds the reporter and the tasks, and registers the config interceptor; Release
 * undoes the registrations. A won level or an added number changes the keys, then UpdateTasks
 * re-evaluates the tasks, and OnSystemUpdated comes last so that listeners see the new states. A
 * purchase sets the record's flag before the purchase callbacks run, since they read it back.
 * Reads without a record give zero, false or empty.
 */
#include "activities/streaks/duze_vezu/duze_vezu_system.h"

#include <algorithm>
#include <exception>

#include "activities/core/activity_manager.h"
#include "activities/streaks/duze_vezu/duze_vezu_config_interceptor.h"
#include "activities/streaks/duze_vezu/duze_vezu_const.h"
#include "activities/streaks/duze_vezu/duze_vezu_record.h"
#include "activities/streaks/duze_vezu/duze_vezu_screen_records.h"
#include "activities/streaks/duze_vezu/duze_vezu_task.h"
#include "core/log/log_manager.h"
#include "home/popup_stack/outlet/art_tile_plugins.h"
#include "launch/framework/bootstrap/bootstrap.h"
#include "modules/act/i_zur_act_service.h"
#include "modules/act_types/activity_acts.h"
#include "state/config/server_config.h"
#include "state/rules/game_actions.h"
#include "state/rules/request.h"
#include "state/store/durnel_loop_thread.h"

namespace Corvane::ServerData::Requests::ActivityRelated::Systems::DuzeVezu {

namespace {

using Enums::ActivityState;
using Enums::TaskState;

// A failure is logged and goes no further: nothing is thrown or returned, so the caller's
// remaining steps still run.
void RunAction(const char* name) {
    if (!Actions::ActionCollection::TryDoAction(name))
        Basic::Log::LogManager::LogFatal(std::string("DuzeVezu action failed: ") + name, nullptr, "Activity",
                                         "P1");
}

}  // namespace

DuzeVezuSystem::~DuzeVezuSystem() {
    Release();
}

// Also run by the destructor, so it can come twice; the pointers cleared here make the second run
// do nothing. The callback is removed while _activityInfo is still held, because the removal goes
// through it.
void DuzeVezuSystem::Release() {
    if (interceptor_) ::Corvane::Config::ServerConfig::UnRegisterGameConfigInterceptor(interceptor_);
    interceptor_.reset();
    if (_activityInfo && infoCallback_) _activityInfo->RemoveUpdateCallback(infoCallback_);
    _activityInfo.reset();
}

// The order matters: the reporter must exist before TryInitTasks, since CreateTask hands it to
// each task, and the purchase notice comes last, when tasks and interceptor are in place. Without
// an info the system still initialises, but its state reads NotEnable.
void DuzeVezuSystem::Init() {
    auto info = std::dynamic_pointer_cast<DuzeVezuInfo>(
        Data::ActivityManager::Instance().FindInfo(ActivityRelated::ActivityType::DuzeVezu));
    _activityInfo = info;
    if (info) {
        infoCallback_ = ActivityUpdateCallback(this, &DuzeVezuSystem::OnInfoUpdated);
        info->AddUpdateCallback(infoCallback_);
        info->AddLoopFinishAction(DuzeVezuInfo::LoopFinishAction(this, &DuzeVezuSystem::OnLoopFinished));
    }
    _reporter = std::make_shared<DuzeVezuReporter>(info);
    if (auto* record = PassRecord()) {
        const auto& rules = record->listpopupshowedrules();
        // A record may hold the auto-show flag without the refresh rule in its list. The rule is
        // added then, so that a lookup by rule agrees with the flag; the search keeps it from
        // being added twice.
        if (record->listpopupautoshowed() &&
            std::find(rules.begin(), rules.end(), DuzeVezuConst::LuaRuleActivityRefresh) == rules.end())
            record->add_listpopupshowedrules(DuzeVezuConst::LuaRuleActivityRefresh);
        // A pass already bought when the system starts counts as seen by the main page.
        if (record->duzevezupurchased()) Attributes::SetPreDuzeVezuMainPagePurchased(*record);
    }
    TryInitTasks();
    UpdateTasks();
    // shared_from_this needs a shared_ptr that already owns this object, so Init cannot be called
    // from the constructor or on an instance held another way.
    interceptor_ = std::make_shared<DuzeVezuConfigInterceptor>(
        std::static_pointer_cast<IDuzeVezuSystem>(shared_from_this()));
    ::Corvane::Config::ServerConfig::RegisterGameConfigInterceptor(interceptor_);
    NotifyPurchaseStateChange();
}

Enums::ActivityState DuzeVezuSystem::ActivityState() {
    return _activityInfo ? _activityInfo->GetState() : ActivityState::NotEnable;
}

std::shared_ptr<PVE::PveTask> DuzeVezuSystem::CreateTask(
    const ::Corvane::Config::ConfigServerActivityPveRewardRawMeta& row) {
    return std::make_shared<DuzeVezuTask>(row, _reporter);
}

std::int32_t DuzeVezuSystem::GetTotalKeysCount() {
    const auto* record = PassRecord();
    return record ? record->totalkeys() : 0;
}

std::int32_t DuzeVezuSystem::Keys::LeftItemCount() {
    const auto* record = PassRecord();
    return record ? record->leftkeys() : 0;
}

// Counts the keys ever collected, the same figure as GetTotalKeysCount; LeftItemCount reads the
// separate leftkeys field.
std::int32_t DuzeVezuSystem::Keys::CollectedItemCount() {
    const auto* record = PassRecord();
    return record ? record->totalkeys() : 0;
}

void DuzeVezuSystem::Keys::ChangeItemCount(std::int32_t delta) {
    if (auto* record = PassDefaultRecord()) Attributes::ChangeItemCount(*record, delta);
}

// The state is read once at entry and steers the whole call, even if TryJoin changes it. Tasks are
// created before the switch because the Expired case reports the current one, and UpdateTasks
// closes the call in every state.
void DuzeVezuSystem::OnInfoUpdated(ActivityUpdateSource /*source*/) {
    const auto state = ActivityState();
    TryInitTasks();
    switch (state) {
        case ActivityState::Expired: {
            auto task = GetCurrentTask();
            // With no current task, -1 is reported as the task id.
            _reporter->ReportActivityEnd(task ? task->GetTaskId() : -1, 0);
            NotifyPurchaseStateChange();
            break;
        }
        case ActivityState::CanJoin:
            _reporter->ReportActivityStart("");
            _reporter->ReportActivityBegin(0);
            if (_activityInfo) _activityInfo->TryJoin();
            break;
        case ActivityState::NotEnable:
            ClearAllInfo();
            NotifyPurchaseStateChange();
            break;
        default:
            break;
    }
    UpdateTasks();
}

// Reports a finish only while a task is current.
void DuzeVezuSystem::OnLoopFinished() {
    if (GetCurrentTask()) _reporter->ReportActivityFinish("");
}

std::vector<std::string> DuzeVezuSystem::ListPopupHasAutoShowed() {
    const auto* record = PassRecord();
    if (!record) return {};
    return {record->listpopupshowedrules().begin(), record->listpopupshowedrules().end()};
}

bool DuzeVezuSystem::FinishPopupHasAutoShowed() {
    const auto* record = PassRecord();
    return record && record->finishpopupautoshowed();
}

// A rule enters the list once, but the general flag is set on each call, even when the rule was
// there already. Init relies on that flag.
void DuzeVezuSystem::ListPopupRecordAutoShow(const std::string& rule) {
    auto* record = PassRecord();
    if (!record) return;
    const auto& rules = record->listpopupshowedrules();
    if (std::find(rules.begin(), rules.end(), rule) == rules.end()) record->add_listpopupshowedrules(rule);
    Attributes::SetListPopupAutoShowed(*record);
}

void DuzeVezuSystem::FinishPopupRecordAutoShow() {
    if (auto* record = PassRecord()) Attributes::SetFinishPopupAutoShowed(*record);
}

bool DuzeVezuSystem::PreDuzeVezuMainPagePurchased() {
    const auto* record = PassRecord();
    return record && Attributes::GetPreDuzeVezuMainPagePurchased(*record);
}

// Does nothing until the pass is bought, so the flag cannot get ahead of the purchase.
void DuzeVezuSystem::SetPreDuzeVezuMainPagePurchased() {
    auto* record = PassRecord();
    if (record && record->duzevezupurchased()) Attributes::SetPreDuzeVezuMainPagePurchased(*record);
}

// Saved at once instead of waiting for a later save. GetLastProgress returns the string as it was
// stored; nothing here parses it.
void DuzeVezuSystem::UpdateLastProgress(const std::string& progress) {
    auto* record = PassRecord();
    if (!record) return;
    Attributes::SetLastProgress(*record, progress);
    Infrastructure::Durnel::DurnelLoopThread::Instance().SaveSync("DuzeVezu", false);
}

std::string DuzeVezuSystem::GetLastProgress() {
    const auto* record = PassRecord();
    return record ? record->lastprogress() : std::string();
}

std::string DuzeVezuSystem::GetProductId() {
    return Request::GetProductIdFromGroupIdAsync(DuzeVezuConst::ProductGroup, 0.1f);
}

// Wider than Active: CanJoin and Completed also allow a purchase, as long as the pass is not
// owned.
bool DuzeVezuSystem::DuzeVezuCanPurchase() {
    const auto state = ActivityState();
    return state != ActivityState::NotEnable && state != ActivityState::Expired && !DuzeVezuPurchased();
}

bool DuzeVezuSystem::DuzeVezuPurchased() {
    const auto* record = PassRecord();
    return record && record->duzevezupurchased();
}

// Only Active and Completed count here, so a bought pass in CanJoin gives false although
// DuzeVezuPurchased gives true.
bool DuzeVezuSystem::ActivityStateValidAndDuzeVezuPurchased() {
    const auto state = ActivityState();
    return (state == ActivityState::Active || state == ActivityState::Completed) && DuzeVezuPurchased();
}

// An empty action is refused because the notice calls each entry unchecked. An equal action is
// kept once, so a single removal is enough however often it was added.
void DuzeVezuSystem::AddPurchaseChangeCallback(const PurchaseChangeAction& action) {
    if (!action) return;
    if (std::find(_purchaseChangeActions.begin(), _purchaseChangeActions.end(), action) ==
        _purchaseChangeActions.end())
        _purchaseChangeActions.push_back(action);
}

void DuzeVezuSystem::RemovePurchaseChangeCallback(const PurchaseChangeAction& action) {
    auto it = std::find(_purchaseChangeActions.begin(), _purchaseChangeActions.end(), action);
    if (it != _purchaseChangeActions.end()) _purchaseChangeActions.erase(it);
}

// The life sync runs before the callbacks. They are called from a copy, so one may add or remove
// entries without upsetting the loop; an entry removed during the round is still called in it. A
// callback that throws is logged and the rest still run.
void DuzeVezuSystem::NotifyPurchaseStateChange() {
    RunAction("life_sync");
    const auto actions = _purchaseChangeActions;
    for (const auto& action : actions) {
        try {
            action();
        } catch (...) {
            Basic::Log::LogManager::LogFatal("DuzeVezu purchase change", std::current_exception(), "Activity",
                                             "P1");
        }
    }
}

std::int32_t DuzeVezuSystem::DoubleBuff(std::int32_t count) {
    // Looked up at each use: a plugin kept across scene loads could be gone.
    using namespace ::ArtTile::Outlet;
    // Takes the first plugin that both belongs to this pass and can double; one of the pass
    // without the doubling interface is passed over.
    for (auto* plugin : Assets::Bootstrap::GetComponentsInChildren<IArtTileHomeActivityCollectPlugin>()) {
        if (plugin->ActivityId() != PassType) continue;
        if (auto* buff = dynamic_cast<IArtTileDoubleBuffPlugin*>(plugin))
            return buff->CalculateDoubleBuffCollect(count);
    }
    return count;
}

// Keys for a won level: the configured count, doubled if a plugin says so, then cut to what the
// unfinished tasks can still take. Example: counts {1, 2, 3} and level type 2 give 3, doubled to
// 6; if the open tasks need 10 and 20 and 26 keys are left over, room is 4, so the result is 4.
std::int32_t DuzeVezuSystem::GetPassLevelKeyCount(std::int32_t levelType) {
    if (ActivityState() != ActivityState::Active) return 0;
    // Tasks complete in order, so a completed last task means that none can take more keys.
    if (Tasks.empty() || Tasks.back()->GetTaskState() == TaskState::Completed) return 0;
    const auto counts = ::Corvane::Config::ServerConfig::GameIntArrayValue(DuzeVezuConst::KeyGetCount, {});
    std::int32_t base = 1;
    // A level type outside the list, negative ones included, falls back to the first count; an
    // empty list leaves 1.
    if (!counts.empty())
        base = levelType >= 0 && levelType < static_cast<std::int32_t>(counts.size()) ? counts[levelType]
                                                                                      : counts[0];
    const std::int32_t doubled = DoubleBuff(base);
    std::int64_t room = 0;
    // Walks back from the last task and stops at the first completed one, since those before it
    // are completed too. The sum is 64-bit so that large requirements cannot overflow it.
    for (auto it = Tasks.rbegin(); it != Tasks.rend(); ++it) {
        if ((*it)->GetTaskState() == TaskState::Completed) break;
        room += (*it)->Requirement();
    }
    // Left keys already count towards the open tasks, so they use up room. The result can drop
    // below zero, which the return clamps to 0.
    room -= Collector().LeftItemCount();
    return static_cast<std::int32_t>(std::max<std::int64_t>(0, std::min<std::int64_t>(room, doubled)));
}

std::int64_t DuzeVezuSystem::GetDuzeVezuExpirationUtcTime() {
    if (!ActivityStateValidAndDuzeVezuPurchased() || !_activityInfo) return 0;
    auto loop = _activityInfo->GetLoopInfo();
    if (!loop) return 0;
    // The loop's end is a local wall-clock time.
    return QxFramework::DateTimeUtils::Since1970(loop->EndTime.SpecifyKind(QxFramework::DateTimeKind::Local));
}

void DuzeVezuSystem::UpdateState() {
    if (_activityInfo) _activityInfo->UpdateState();
}

void DuzeVezuSystem::UpdateByLevelPass(const LevelPassUpdateModel& model) {
    // A won level lets the entrance icon draw the finished task full once.
    ::Corvane::Activity::Systems::DuzeVezu::IconView::DuzeVezuIconHelper::SetShouldShowOpen(true);
    // Computed before the keys are credited, because the room depends on the keys left. With
    // nothing to earn the call ends here, without an act or an update notice.
    const auto keys = GetPassLevelKeyCount(model.LevelType);
    if (keys < 1) return;
    Collector().ChangeItemCount(keys);
    if (auto* acts = Zur::IZurActService::GetInstance())
        acts->Act(Zur::ZurActActivityCollected{PassType, keys});
    UpdateTasks();
    OnSystemUpdated(ActivityUpdateSource::DuzeVezuLevelPass);
}

// The first product with this id decides by its group; an empty or unknown id is not the pass's.
bool DuzeVezuSystem::IsPassProduct(const std::string& productId) {
    if (productId.empty()) return false;
    for (const auto& product : Request::GetAllDurnelProducts())
        if (product && product->ProductId == productId)
            return product->GroupId == DuzeVezuConst::ProductGroup;
    return false;
}

void DuzeVezuSystem::UpdateByBuyProduct(const ProductRelated::DurnelProduct& product) {
    // Any product of the group: the strategy may have picked another row than the one sold.
    if (product.GroupId != DuzeVezuConst::ProductGroup && !IsPassProduct(product.ProductId)) return;
    auto* record = PassRecord();
    if (!record) return;
    // Set before the notice, because the callbacks and the life sync read the purchase state. The
    // refill follows the sync.
    Attributes::SetDuzeVezuPurchased(*record);
    NotifyPurchaseStateChange();
    RunAction("life_refill_without_cost");
    OnSystemUpdated(ActivityUpdateSource::DuzeVezuBuyProduct);
}

bool DuzeVezuSystem::IsThisActivityProduct(const std::string& productId) {
    return IsPassProduct(productId);
}

// The id is ignored: the answer depends on the season's state and ownership alone.
bool DuzeVezuSystem::CanBuyActivityProduct(const std::string& /*productId*/) {
    return DuzeVezuCanPurchase();
}

// Skips the Active check and the cap that GetPassLevelKeyCount applies to won levels.
void DuzeVezuSystem::AddItemNumber(std::int32_t number) {
    Collector().ChangeItemCount(number);
    UpdateTasks();
    OnSystemUpdated(ActivityUpdateSource::DuzeVezuDebugCommand);
}

}  // namespace Corvane::ServerData::Requests::ActivityRelated::Systems::DuzeVezu
