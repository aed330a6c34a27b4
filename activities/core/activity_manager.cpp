/*
 * Builds the running activities from registered table rows and routes player events to them. Init
 * drops the previous set, loads metas and reward rows, then initialises infos before systems;
 * later events look up one activity or fan out to the systems that implement the matching hook.
 * Two small adapters, put in place by Install, forward outside calls to the single manager.
 * Failures inside an activity's join, update, claim or event hook are logged and contained, so one
 * activity does not stop the others.
 */
#include "activities/core/activity_manager.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "activities/core/persist_helper.h"
#include "core/log/log_manager.h"
#include "core/pattern/singleton.h"
#include "state/config/server_config.h"

namespace Corvane::ServerData::Requests::ActivityRelated {

namespace Config {

namespace {

// Keyed by row number in an ordered map, so rows come out ascending whatever order they were
// registered in: registering 5 and then 2 yields 2, 5.
class TableRows : public QxLib::Basic::Pattern::Singleton<TableRows> {
public:
    std::map<int, Activity> Rows;
};

}  // namespace

// Registering a row number again replaces the earlier activity. Running activities are unaffected,
// because the table is read only during ActivityManager::Init.
void ActivityTable::Register(int row, Activity activity) {
    TableRows::Instance().Rows[row] = std::move(activity);
}

void ActivityTable::Unregister(int row) {
    TableRows::Instance().Rows.erase(row);
}

// Returns copies, so a factory that registers or unregisters rows while Init walks the result
// cannot invalidate that walk.
std::vector<Activity> ActivityTable::Rows() {
    std::vector<Activity> rows;
    for (const auto& [row, activity] : TableRows::Instance().Rows) rows.push_back(activity);
    return rows;
}

}  // namespace Config

namespace Data {

namespace {

using Basic::Log::LogManager;
using namespace System::Interface;
using namespace Update;

constexpr const char* kTag = "Activity";
constexpr const char* kLevel = "P1";

// A linear search over lists kept in insertion order. When two entries share a type the earlier
// one wins, and an absent type gives null, which callers must check.
template <class V>
std::shared_ptr<V> FindIn(const std::vector<std::pair<ActivityType, std::shared_ptr<V>>>& list,
                          ActivityType type) {
    for (const auto& [t, v] : list)
        if (t == type) return v;
    return nullptr;
}

// The manager as the player-state actions reach it.
class ManagerUpdates final : public IActivityUpdates {
public:
    // Looked up on every call instead of being stored, so the adapter has no state of its own and
    // creating it does not touch the manager.
    ActivityManager& M() { return ActivityManager::Instance(); }
    void TryUpdateInfo() override { M().TryUpdateInfo(); }
    void TryJoinActivity(ActivityType type) override { M().TryJoinActivity(type); }
    void TryJoinActivities() override { M().TryJoinActivities(); }
    void UpdateByLevelBegin(const LevelBeginModel& model) override { M().UpdateByLevelBegin(model); }
    void UpdateByLevelPass(const LevelPassUpdateModel& model) override { M().UpdateByLevelPass(model); }
    void UpdateByLevelFail(const LevelFailUpdateModel* model) override { M().UpdateByLevelFail(model); }
    void UpdateByBuyProduct(const ProductRelated::DurnelProduct& product) override {
        M().UpdateByBuyProduct(product);
    }
    void UpdateByOpenActivityPopup(ActivityType type) override { M().UpdateByOpenActivityPopup(type); }
    void UpdateByBackToHome() override { M().UpdateByBackToHome(); }
    void UpdateByStorySceneFinished(std::int32_t count) override { M().UpdateByStorySceneFinished(count); }
    void UpdateBySurveyDownloadFinished(std::int32_t id) override { M().UpdateBySurveyDownloadFinished(id); }
    void UpdateBySurveyQuestionFinished(std::int32_t id, std::int32_t finished, std::int32_t total) override {
        M().UpdateBySurveyQuestionFinished(id, finished, total);
    }
    void UpdateBySurveyError(std::int32_t id) override { M().UpdateBySurveyError(id); }
    void UpdateByUserSurveyAutoPopGuideShow() override { M().UpdateByUserSurveyAutoPopGuideShow(); }
    void ClaimReward(ActivityType type, std::int32_t taskId, std::int32_t index) override {
        M().ClaimReward(type, taskId, index);
    }
    void AddItemNumber(ActivityType type, std::int32_t number) override { M().AddItemNumber(type, number); }
};

// The manager as the requests facade reaches it.
class ManagerQueries final : public IActivityQueries {
public:
    ActivityManager& M() { return ActivityManager::Instance(); }
    void LaunchActivitySystems(std::shared_ptr<IActivityPvpBotDDA> pvpBotDDA,
                               ActivityConfig config) override {
        // Init has to come first: TryUpdateInfo calls UpdateState on the infos that Init creates,
        // and before it there would be none, or those of the previous launch.
        M().Init(std::move(pvpBotDDA), std::move(config));
        M().TryUpdateInfo();
    }
    std::shared_ptr<ActivityObject> FindInfo(ActivityType type) override { return M().FindInfo(type); }
    std::shared_ptr<ActivityObject> FindSystem(ActivityType type) override { return M().FindSystem(type); }
    // The manager returns a reference; the optional holds a copy, so the caller's value does not
    // follow later loop changes.
    std::optional<LoopInfo> GetBiWeeklyWeekInfo() override { return M().GetActivityBiweeklyLoopInfo(); }
    // One callback is attached at three levels, so a single event may reach it more than once, for
    // example from a system and then from the manager. Infos and systems are covered only if they
    // exist now; after another launch the callback must be added again, as Init clears the
    // manager's list and builds new objects.
    void AddActivityAllUpdateCallback(const ActivityUpdateCallback& callback) override {
        M().AddUpdateCallback(callback);
        M().AddAllInfoUpdateCallback(callback);
        M().AddAllSystemUpdateCallback(callback);
    }
    void RemoveActivityAllUpdateCallback(const ActivityUpdateCallback& callback) override {
        M().RemoveUpdateCallback(callback);
        M().RemoveAllInfoUpdateCallback(callback);
        M().RemoveAllSystemUpdateCallback(callback);
    }
    std::vector<ActivityType> GetAllActivityTypes() override { return M().GetAllActivityTypes(); }
    void RegisterActivityCanBuyCheck(const std::string& productId, std::function<bool()> check) override {
        M().RegisterActivityCanBuyCheck(productId, std::move(check));
    }
    bool CanBuy(const std::string& productId) override { return M().GetActivityProductCanBuy(productId); }
    std::string GetSelfName() override { return M().GetSelfName(); }
};

}  // namespace

ActivityManager::~ActivityManager() {
    ReleaseAll();
}

// Until this has run, the two interfaces do not lead to this manager. Launching activities is a
// separate step, done through LaunchActivitySystems.
void ActivityManager::Install() {
    IActivityUpdates::SetInstance(std::make_shared<ManagerUpdates>());
    IActivityQueries::SetInstance(std::make_shared<ManagerQueries>());
}

// Empties only the loop list. Infos and systems stay in their lists after being released, and Init
// clears those itself right afterwards.
void ActivityManager::ReleaseAll() {
    // Withdraw the ticks and cycle observers of the objects about to be dropped, so none of them
    // acts on the player state again.
    for (auto& [type, info] : _allInfos) info->Release();
    for (auto& [type, system] : _allSystems) system->Release();
    for (auto& loop : loopMetas_) loop->Release();
    loopMetas_.clear();
}

// Can be called again to relaunch with a new configuration. Purchase checks registered by product
// id survive a relaunch, while observers of the manager do not.
void ActivityManager::Init(std::shared_ptr<IActivityPvpBotDDA> pvpBotDDA, ActivityConfig config) {
    pvpBotDDA_ = std::move(pvpBotDDA);
    // Stored before any activity is initialised, so an Init hook that calls GetConfig reads the
    // new values.
    _config = std::move(config);
    // Must precede the clears below, because it walks those lists. Dropping the pointers alone
    // would not be enough: FindInfo and FindSystem hand out shared pointers, so an old object may
    // outlive the lists and keep running.
    ReleaseAll();
    _allMetas.clear();
    _allInfos.clear();
    _allSystems.clear();
    _allPvpRewardMetas.clear();
    _allPveRewardMetas.clear();
    _updateCallback.Clear();

    // ReleaseAll has just emptied loopMetas_, so nothing from an earlier launch is passed in.
    for (auto& meta : Meta::BuildMetas(loopMetas_)) _allMetas.emplace_back(meta->GetActivityType(), meta);
    BuildRewardMaps();

    struct Entry {
        ActivityType Type;
        std::shared_ptr<IInfo> Info;
        std::shared_ptr<ISystem> System;
    };
    // Objects are created for the whole table first and initialised in later passes, so no Init
    // runs while some activities are still unbuilt.
    std::vector<Entry> table;
    for (const auto& row : Config::ActivityTable::Rows()) {
        // A row may lack either factory; the null left in its place makes the matching pass below
        // skip the row.
        Entry entry{row.Type, row.Info ? row.Info() : nullptr, row.System ? row.System() : nullptr};
        // Records are handled in this pass, ahead of every info and system Init, so those can rely
        // on the step having been done.
        if (row.Record)
            if (auto record = row.Record()) Helper::PersistHelper::CreateRecordIfNeeded(row.Type, *record);
        table.push_back(std::move(entry));
    }
    for (auto& entry : table) {
        if (!entry.Info) continue;
        auto meta = FindIn(_allMetas, entry.Type);
        if (!meta) {
            LogManager::LogFatal(
                std::string("ActivityManager init Meta not found ") + ActivityTypeName(entry.Type), nullptr,
                kTag, kLevel);
            // The info is left out of _allInfos, but the row's system is still registered below.
            // With no other info of that type, EnabledSystems then passes over the system, so it
            // gets no level pass or level fail events.
            continue;
        }
        // Added before its Init runs, so lookups made during Init can already find it. It also
        // stays listed if Init throws, since Guarded only logs the error.
        _allInfos.emplace_back(entry.Type, entry.Info);
        Guarded("info init", entry.Type, [&] { entry.Info->Init(meta); });
    }
    // A separate pass, so that a system's Init may look up any activity's info and find it already
    // through its own Init.
    for (auto& entry : table) {
        if (!entry.System) continue;
        _allSystems.emplace_back(entry.Type, entry.System);
        Guarded("system init", entry.Type, [&] { entry.System->Init(); });
    }
}

void ActivityManager::BuildRewardMaps() {
    // A missing table gives null and leaves the map empty. Rows keep their table order within each
    // activity type.
    if (auto rows = ::Corvane::Config::ServerConfig::GetRawMetas<ConfigServerActivityPvpRewardRawMeta>())
        for (const auto& row : *rows)
            _allPvpRewardMetas[static_cast<ActivityType>(row->ActivityType)].push_back(row);
    if (auto rows = ::Corvane::Config::ServerConfig::GetRawMetas<ConfigServerActivityPveRewardRawMeta>()) {
        for (const auto& row : *rows) {
            auto& groups = _allPveRewardMetas[static_cast<ActivityType>(row->ActivityType)];
            // Groups sit in a vector rather than a map so they keep the order in which the table
            // first names them; GetPveRewardMetas falls back to the first one.
            auto group = std::find_if(groups.begin(), groups.end(),
                                      [&](const auto& g) { return g.first == row->RewardGroupId; });
            if (group == groups.end()) {
                groups.emplace_back(row->RewardGroupId, PveRows{});
                // emplace_back may reallocate the vector, so the iterator is taken afresh.
                group = groups.end() - 1;
            }
            // A task index may occur once per group. With rows (A, 1), (A, 2), (A, 1), the third
            // is logged and skipped, while (B, 1) is accepted because it belongs to another group.
            const bool repeated = std::any_of(group->second.begin(), group->second.end(),
                                              [&](const auto& r) { return r->TaskIndex == row->TaskIndex; });
            if (repeated) {
                LogManager::LogFatal("RewardGroupId重复: " + std::to_string(row->Id) + " " +
                                         std::to_string(row->TaskIndex) + " " + row->RewardGroupId,
                                     nullptr, kTag, kLevel);
                continue;
            }
            group->second.push_back(row);
        }
    }
}

std::shared_ptr<IInfo> ActivityManager::FindInfo(ActivityType type) const {
    return FindIn(_allInfos, type);
}

std::shared_ptr<ISystem> ActivityManager::FindSystem(ActivityType type) const {
    return FindIn(_allSystems, type);
}

std::vector<ActivityType> ActivityManager::GetAllActivityTypes() const {
    std::vector<ActivityType> types;
    for (const auto& [type, meta] : _allMetas) types.push_back(type);
    return types;
}

// Reads the shared biweekly loop manager, not the loops this manager keeps in loopMetas_.
const LoopInfo& ActivityManager::GetActivityBiweeklyLoopInfo() const {
    return ActivityBiweeklyLoopManager::Instance().CurrentLoopInfo();
}

// Returns a copy; a type without rows gives an empty list and no log entry.
ActivityManager::PvpRows ActivityManager::GetPvpRewardMetas(ActivityType type) const {
    auto found = _allPvpRewardMetas.find(type);
    return found == _allPvpRewardMetas.end() ? PvpRows{} : found->second;
}

// Picks one reward group for the activity. A loop id of 1 or more selects the group named by its
// loop row; no id, an id below 1 or an id without a row selects the default group. For example,
// loop 3 whose row names group B returns B's rows, while loop 0 returns the default group's.
ActivityManager::PveRows ActivityManager::GetPveRewardMetas(ActivityType type,
                                                            std::optional<std::int32_t> loopId) const {
    auto found = _allPveRewardMetas.find(type);
    if (found == _allPveRewardMetas.end() || found->second.empty()) return {};
    std::string group = DefaultTaskGroupName;
    if (loopId && *loopId >= 1) {
        if (auto rows = ::Corvane::Config::ServerConfig::GetRawMetas<
                ::Corvane::Config::ConfigServerActivityLoopRawMeta>())
            for (const auto& row : *rows)
                if (row->LoopId == *loopId) {
                    group = row->RewardGroupId;
                    break;
                }
    }
    for (const auto& [name, rows] : found->second)
        if (name == group) return rows;
    // The wanted group has no rows for this activity. This is logged, and the first group in table
    // order is used so the activity still has rewards to show.
    LogManager::LogFatal(
        "GetPveRewardMetasFail activityId:" + std::to_string(static_cast<std::int32_t>(type)) +
            " rewardGroupId:" + group + " loopId:" + (loopId ? std::to_string(*loopId) : ""),
        nullptr, kTag, kLevel);
    return found->second.front().second;
}

// The boundary that keeps one activity's exception from reaching the caller or the next activity.
// The call is not retried, and whatever it changed before throwing stays changed. The text names
// the step and the type's number, as in "activity claim failed: 7".
void ActivityManager::Guarded(const char* what, ActivityType type, const std::function<void()>& call) {
    try {
        call();
    } catch (...) {
        LogManager::LogFatal(
            std::string("activity ") + what + " failed: " + std::to_string(static_cast<std::int32_t>(type)),
            std::current_exception(), kTag, kLevel);
    }
}

// Tells the manager's own observers, after the fan-out in the methods that use both, so they see
// the systems already updated. A throwing observer is logged and the next one is still called.
void ActivityManager::OnSystemUpdated(ActivityUpdateSource source) {
    _updateCallback.InvokeEach(source, [](std::exception_ptr error) {
        LogManager::LogFatal("activity observer failed", error, kTag, kLevel);
    });
}

// Calls the hook on the systems that implement it, in list order. The cast on the live object
// decides, so a system opts in by inheriting the hook interface and needs no registration; each
// call is guarded separately.
template <class Hook, class Call>
void ActivityManager::FanOut(const char* what,
                             const std::vector<std::pair<ActivityType, std::shared_ptr<ISystem>>>& systems,
                             Call call) {
    for (const auto& [type, system] : systems)
        if (auto* hook = dynamic_cast<Hook*>(system.get())) Guarded(what, type, [&] { call(*hook); });
}

// Takes a snapshot of the systems whose info exists and is not NotEnable; Expired and Completed
// activities therefore still count. The states are read before the first hook runs, so a state
// changed by one system's hook does not alter who is called in that round.
std::vector<std::pair<ActivityType, std::shared_ptr<ISystem>>> ActivityManager::EnabledSystems() const {
    std::vector<std::pair<ActivityType, std::shared_ptr<ISystem>>> enabled;
    for (const auto& entry : _allSystems) {
        auto info = FindInfo(entry.first);
        if (info && info->GetState() != ActivityState::NotEnable) enabled.push_back(entry);
    }
    return enabled;
}

std::vector<std::shared_ptr<ISystem>> ActivityManager::GetActivityEnabledSystems() const {
    std::vector<std::shared_ptr<ISystem>> systems;
    for (auto& [type, system] : EnabledSystems()) systems.push_back(system);
    return systems;
}

// Does nothing, and logs nothing, when the type is unknown or its info does not implement
// IInfoUpdate.
void ActivityManager::TryJoinActivity(ActivityType type) {
    if (auto info = std::dynamic_pointer_cast<IInfoUpdate>(FindInfo(type)))
        Guarded("join", type, [&] { info->TryJoin(); });
}

void ActivityManager::TryJoinActivities() {
    // Walks a copy, so a join that leads to changes in _allInfos cannot break the loop, and the
    // copied pointers keep each info alive while it is called.
    auto infos = _allInfos;
    for (auto& [type, info] : infos)
        if (auto* update = dynamic_cast<IInfoUpdate*>(info.get()))
            Guarded("join", type, [&] { update->TryJoin(); });
}

void ActivityManager::TryUpdateInfo() {
    // Copied for the same reason as in TryJoinActivities.
    auto infos = _allInfos;
    for (auto& [type, info] : infos)
        if (auto* update = dynamic_cast<IInfoUpdate*>(info.get()))
            Guarded("update", type, [&] { update->UpdateState(); });
}

// Unlike level begin and purchases, level results go only to enabled systems. The manager's
// observers are told even if no system took the event.
void ActivityManager::UpdateByLevelPass(const LevelPassUpdateModel& model) {
    FanOut<ILevelPassUpdate>("level pass", EnabledSystems(),
                             [&](ILevelPassUpdate& h) { h.UpdateByLevelPass(model); });
    OnSystemUpdated(ActivityUpdateSource::LevelPass);
}

// The model may be null and is passed on as it is, so each hook has to check it.
void ActivityManager::UpdateByLevelFail(const LevelFailUpdateModel* model) {
    LogManager::LogInfo("UpdateByLevelFail");
    FanOut<ILevelFailUpdate>("level fail", EnabledSystems(),
                             [&](ILevelFailUpdate& h) { h.UpdateByLevelFail(model); });
    OnSystemUpdated(ActivityUpdateSource::LevelFail);
}

// No state check is made here, so a system whose activity is NotEnable gets the event too and must
// decide for itself whether to act.
void ActivityManager::UpdateByLevelBegin(const LevelBeginModel& model) {
    FanOut<ILevelBegin>("level begin", AllSystems(), [&](ILevelBegin& h) { h.UpdateByLevelBegin(model); });
    OnSystemUpdated(ActivityUpdateSource::LevelBegin);
}

void ActivityManager::UpdateByBuyProduct(const ProductRelated::DurnelProduct& product) {
    FanOut<IBuyProductUpdate>("purchase", AllSystems(),
                              [&](IBuyProductUpdate& h) { h.UpdateByBuyProduct(product); });
    OnSystemUpdated(ActivityUpdateSource::BuyProduct);
}

void ActivityManager::UpdateByOpenActivityPopup(ActivityType type) {
    FanOut<IOpenActivityPopupUpdate>("popup", AllSystems(), [&](IOpenActivityPopupUpdate& h) {
        // Each popup hook reports its own activity type and only matching ones are called. The
        // manager's observers are not notified by this method, nor by the story and survey ones
        // below.
        if (h.GetActivityType() == type) h.UpdateByOpenActivityPopup(type);
    });
}

void ActivityManager::UpdateByBackToHome() {
    FanOut<IBackToHomeUpdate>("back home", AllSystems(),
                              [](IBackToHomeUpdate& h) { h.UpdateByBackToHome(); });
    OnSystemUpdated(ActivityUpdateSource::BackToHome);
}

void ActivityManager::UpdateByStorySceneFinished(std::int32_t count) {
    FanOut<IStorySceneFinishedUpdate>("story", AllSystems(),
                                      [&](IStorySceneFinishedUpdate& h) { h.UpdateByStoryFinished(count); });
}

void ActivityManager::UpdateByUserSurveyAutoPopGuideShow() {
    FanOut<IUserSurveyAutoPopGuideShowUpdate>(
        "survey guide", AllSystems(),
        [](IUserSurveyAutoPopGuideShowUpdate& h) { h.UpdateByUserSurveyAutoPopGuideShow(); });
}

void ActivityManager::UpdateBySurveyQuestionFinished(std::int32_t surveyId, std::int32_t finished,
                                                     std::int32_t total) {
    FanOut<IUserSurveyQuestionFinishUpdate>(
        "survey question", AllSystems(),
        [&](IUserSurveyQuestionFinishUpdate& h) { h.UpdateByQuestionFinished(surveyId, finished, total); });
}

void ActivityManager::UpdateBySurveyDownloadFinished(std::int32_t surveyId) {
    FanOut<IUserSurveyDownloadFinishUpdate>(
        "survey download", AllSystems(),
        [&](IUserSurveyDownloadFinishUpdate& h) { h.UpdateByUserSurveyDownloadFinish(surveyId); });
}

void ActivityManager::UpdateBySurveyError(std::int32_t surveyId) {
    FanOut<IUserSurveyJsonParseErrorUpdate>(
        "survey error", AllSystems(),
        [&](IUserSurveyJsonParseErrorUpdate& h) { h.UpdateByUserSurveyError(surveyId); });
}

void ActivityManager::ClaimReward(ActivityType type, std::int32_t taskId, std::int32_t index) {
    // The cast gives null both for an unknown type and for a system that cannot claim, so the two
    // cases share the log entry below. Holding a shared pointer keeps the system alive through the
    // call.
    auto system = std::dynamic_pointer_cast<ISystemUpdate>(FindSystem(type));
    if (!system) {
        LogManager::LogFatal("claim_reward: activity " + std::to_string(static_cast<std::int32_t>(type)) +
                                 " has no system that claims",
                             nullptr, kTag, kLevel);
        return;
    }
    // The caller gets no result: a claim that throws is only logged.
    Guarded("claim", type, [&] { system->ClaimReward(taskId, index); });
}

void ActivityManager::AddItemNumber(ActivityType type, std::int32_t number) {
    // Only systems that implement ISystemDebug accept this; others end in the log entry below.
    auto system = std::dynamic_pointer_cast<ISystemDebug>(FindSystem(type));
    if (!system) {
        LogManager::LogFatal("add_item_number: activity " + std::to_string(static_cast<std::int32_t>(type)) +
                                 " has no system that adds items",
                             nullptr, kTag, kLevel);
        return;
    }
    Guarded("add items", type, [&] { system->AddItemNumber(number); });
}

// The first system that recognises the product decides, and a registered check for the same id is
// then not consulted. Without such a system the registered check decides, and a product known to
// neither can be bought.
bool ActivityManager::GetActivityProductCanBuy(const std::string& productId) const {
    for (const auto& [type, system] : _allSystems)
        if (auto* product = dynamic_cast<IActivityProduct*>(system.get()))
            if (product->IsThisActivityProduct(productId)) return product->CanBuyActivityProduct(productId);
    auto check = _activityCanBuyCheckDict.find(productId);
    // An empty function registered for the product counts as a refusal, and testing it first
    // avoids the exception that calling it would throw.
    if (check != _activityCanBuyCheckDict.end()) return check->second && check->second();
    return true;
}

void ActivityManager::RegisterActivityCanBuyCheck(const std::string& productId, std::function<bool()> check) {
    // emplace keeps an existing entry, so the first check registered for a product id stays and
    // later ones are ignored.
    _activityCanBuyCheckDict.emplace(productId, std::move(check));
}

// Reaches only the infos present now; those built by a later Init start without this callback.
void ActivityManager::AddAllInfoUpdateCallback(const ActivityUpdateCallback& callback) {
    for (auto& [type, info] : _allInfos) info->AddUpdateCallback(callback);
}

void ActivityManager::RemoveAllInfoUpdateCallback(const ActivityUpdateCallback& callback) {
    for (auto& [type, info] : _allInfos) info->RemoveUpdateCallback(callback);
}

void ActivityManager::AddAllSystemUpdateCallback(const ActivityUpdateCallback& callback) {
    for (auto& [type, system] : _allSystems) system->AddUpdateCallback(callback);
}

void ActivityManager::RemoveAllSystemUpdateCallback(const ActivityUpdateCallback& callback) {
    for (auto& [type, system] : _allSystems) system->RemoveUpdateCallback(callback);
}

Logic::Object ActivityManager::GetConfig(ActivityType activityType, const std::string& key) const {
    auto type = _config.find(activityType);
    if (type == _config.end()) return nullptr;
    auto found = type->second.find(key);
    return found == type->second.end() ? Logic::Object() : found->second;
}

std::optional<std::string> ActivityManager::GetStringConfig(ActivityType activityType,
                                                            const std::string& key) const {
    auto value = GetConfig(activityType, key);
    // A value of another type, such as a number, is not converted and reads the same as a missing
    // key.
    if (const auto* text = value.As<std::string>()) return *text;
    return std::nullopt;
}

}  // namespace Data

}  // namespace Corvane::ServerData::Requests::ActivityRelated
