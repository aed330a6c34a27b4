/*
 * Turns the activity acts heard on the bus into events for the ES log platform. A handler checks
 * the ids, waits for the saved data, starts from the fields of the activity's config row, adds its
 * own and reports; without a config row no event goes out. One saved entry per activity carries
 * state between acts: a task begin sets the baselines and raises the play count, a collect adds to
 * the total, and task end and reward read it. Start and finish both remove the entry, so counts do
 * not carry over from one run of an activity to the next.
 */
#include "activities/report/zur_activity_reporter.h"

#include <cctype>

#include "core/log/log_manager.h"
#include "core/logic/value.h"
#include "core/regex.h"
#include "engine/ui/view/component_registry.h"
#include "modules/act/i_zur_act_service.h"
#include "modules/configs/interfaces/loop_bot_report_interfaces.h"
#include "modules/strategy/strategy_text_asset.h"
#include "remote_config/server_logs/server_log.h"

namespace ZurActivityReport {

namespace {

using namespace ZurActivityReportInterface;
using Logic::Dictionary;

std::shared_ptr<Zur::IZurData> ReportData() {
    return App::Instance().Data();
}

// The saved map as the data keeps it: {"<id>": {"taskBeginLevel": ..., "taskPlayCountDict": {"<task>": n}}}.
ActivityReportInfo InfoOf(const Dictionary& entry) {
    ActivityReportInfo info;
    info.TaskBeginLevel = Logic::Value::IntValue(entry.Get("taskBeginLevel"));
    info.TaskBeginUserCost = Logic::Value::IntValue(entry.Get("taskBeginUserCost"));
    info.TaskCollectNum = Logic::Value::IntValue(entry.Get("taskCollectNum"));
    const Logic::Object counts = entry.Get("taskPlayCountDict");
    // A counts value that is missing or not a dictionary leaves the map empty, so the next task
    // begin counts from 1.
    if (const auto* map = counts.As<Dictionary>()) {
        for (const auto& [key, value] : *map) {
            try {
                // Task indexes are text in the saved form. std::stoi turns "3" into 3 and throws
                // when there is no leading number or it is out of range; the try sits inside the
                // loop so that one bad key does not lose the others.
                info.TaskPlayCountDict[std::stoi(key)] = Logic::Value::IntValue(value);
            } catch (const std::exception&) {
                // A key that names no task index is left out.
            }
        }
    }
    return info;
}

// The reverse of InfoOf. Both must use the same four key names, since a name changed in only one
// of them would lose that field on the next read. A count of 2 for task 1 is stored as {"1": 2}.
Dictionary EntryOf(const ActivityReportInfo& info) {
    Dictionary counts;
    for (const auto& [task, count] : info.TaskPlayCountDict) counts.Set(std::to_string(task), count);
    Dictionary entry;
    entry.Set("taskBeginLevel", info.TaskBeginLevel);
    entry.Set("taskBeginUserCost", info.TaskBeginUserCost);
    entry.Set("taskCollectNum", info.TaskCollectNum);
    entry.Set("taskPlayCountDict", Logic::Object::Make<Dictionary>(std::move(counts)));
    return entry;
}

// The result points into the given object, so callers keep that object in a local while they use
// the map. Null means that nothing is saved yet or that the value is not a map.
const Dictionary* SavedMap(const Logic::Object& value) {
    return value.As<Dictionary>();
}

const Gen::IZurActivityReportInterfaceConfig* ReportConfig() {
    return App::Instance().Config();
}

// A loop id of 0 or less counts as absent: the key is left out rather than sent as a zero that
// would look like a real loop.
void AddLoop(Dictionary& values, std::int32_t loopId) {
    if (loopId > 0) values.Set("loop_id", loopId);
}
// Missing and empty text are treated alike, so callers can pass a lookup result straight in
// without testing it first.
void AddText(Dictionary& values, const char* key, const std::optional<std::string>& text) {
    if (text && !text->empty()) values.Set(key, *text);
}
void AddRank(Dictionary& values, std::int32_t rank) {
    if (rank > 0) values.Set("rank", rank);
}

}  // namespace

// Each Listen call stores a cancel function in _cancelActionList for OnDestroy to run. Without a
// bus the list stays empty, and OnDestroy then has nothing to undo.
void ZurActivityReporter::Awake() {
    Zur::IZurActService* bus = Zur::IZurActService::GetInstance();
    if (!bus) {
        ZurActivityReportUtil::LogError("no act bus; activity reports are off");
        return;
    }
    Listen(*bus, &ZurActivityReporter::OnActivityStart);
    Listen(*bus, &ZurActivityReporter::OnActivityTaskBegin);
    Listen(*bus, &ZurActivityReporter::OnActivityCollected);
    Listen(*bus, &ZurActivityReporter::OnActivityTaskEnd);
    Listen(*bus, &ZurActivityReporter::OnActivityTaskGetReward);
    Listen(*bus, &ZurActivityReporter::OnActivityFinish);
    Listen(*bus, &ZurActivityReporter::OnActivityPageShow);
    Listen(*bus, &ZurActivityReporter::OnActivityPageClickClose);
}

// Nothing is left to do on opening, because the subscriptions are made in Awake.
engine::Routine ZurActivityReporter::Open(std::shared_ptr<Zur::IZurLogicContext>, Logic::Object) {
    co_return;
}

void ZurActivityReporter::Register() {
    engine::view::ComponentRegistry::Register<ZurActivityReporter>(
        ComponentName, [](engine::Component&, const engine::view::ComponentFields&) {});
}

// The bus callbacks capture this component's pointer, so they have to be cancelled before it goes;
// otherwise a later act would call into a destroyed object. Empty functions are skipped because
// calling one would throw.
void ZurActivityReporter::OnDestroy() {
    for (auto& cancel : _cancelActionList)
        if (cancel) cancel();
    // Emptied so that a second call cannot run the same cancel functions twice.
    _cancelActionList.clear();
}

// Puts an underscore before each capital except a leading one and lowers every letter, so
// TaskResult becomes task_result. Capitals in a row are split one by one: UIType would give
// u_i_type.
std::string ZurActivityReporter::ConvertEnumToLowercaseUnderscore(const std::string& name) {
    std::string out;
    for (std::size_t i = 0; i < name.size(); ++i) {
        // std::isupper and std::tolower are undefined for negative values, which a plain char can
        // hold, hence the cast.
        const unsigned char c = static_cast<unsigned char>(name[i]);
        if (i > 0 && std::isupper(c)) out += '_';
        out += static_cast<char>(std::tolower(c));
    }
    return out;
}

// The case numbers repeat ActivityTaskEndReason by hand, so a value added there needs a case here
// too. Until then it is reported as its number, for example 7 as "7".
std::string ZurActivityReporter::EndReasonName(std::int32_t reason) {
    switch (reason) {
        case 0:
            return ConvertEnumToLowercaseUnderscore("Complete");
        case 1:
            return ConvertEnumToLowercaseUnderscore("Fail");
        case 2:
            return ConvertEnumToLowercaseUnderscore("Timeout");
        default:
            return std::to_string(reason);
    }
}

// Follows ActivityPageType in the same way: 2 gives task_result, while an unlisted 5 gives "5".
std::string ZurActivityReporter::PageTypeName(std::int32_t pageType) {
    switch (pageType) {
        case 0:
            return ConvertEnumToLowercaseUnderscore("JoinTask");
        case 1:
            return ConvertEnumToLowercaseUnderscore("InTask");
        case 2:
            return ConvertEnumToLowercaseUnderscore("TaskResult");
        default:
            return std::to_string(pageType);
    }
}

std::string ZurActivityReporter::ShowReasonName(std::int32_t showReason) {
    switch (showReason) {
        case 0:
            return ConvertEnumToLowercaseUnderscore("IconClick");
        case 1:
            return ConvertEnumToLowercaseUnderscore("Auto");
        default:
            return std::to_string(showReason);
    }
}

std::optional<std::string> ZurActivityReporter::GetLuaVersion() {
    // Static, so the pattern is built once. Its group takes the text between the first pair of
    // double quotes, without the quotes.
    static const core::Regex pattern("\"([^\"]*)\"");
    const auto asset = ZurStrategy::StrategyTextAsset::TryGetValue(LuaVersionAsset);
    if (!asset || asset->Text().empty()) return std::nullopt;
    const auto match = pattern.Match(asset->Text());
    if (!match) return std::nullopt;
    return match.Group(1);
}

// Builds the fields that every event here begins with. An empty result tells the handler to send
// no event at all, whether the config itself or just the row is absent.
std::optional<Dictionary> ZurActivityReporter::GetBasicInfoDict(std::int32_t activityId) {
    const auto* config = ReportConfig();
    if (!config) return std::nullopt;
    // BasicInfo returns its map by value, so the copy is held in a local; an iterator found in the
    // temporary would dangle on the next line.
    const auto rows = config->BasicInfo();
    auto it = rows.find(activityId);
    if (it == rows.end()) return std::nullopt;
    Dictionary values;
    values.Set("name", it->second.Name);
    values.Set("classic", it->second.Classic);
    return values;
}

// Joins the row's bot config and the script version, so race_model with version 7 gives
// race_model_7. If either part is missing there is no result, and AddText then leaves the key out
// of the event.
std::optional<std::string> ZurActivityReporter::GetBotModelStrategy(std::int32_t activityId) {
    const auto* config = ReportConfig();
    if (!config) return std::nullopt;
    const auto rows = config->BasicInfo();
    auto it = rows.find(activityId);
    if (it == rows.end() || !it->second.BotConfig || it->second.BotConfig->empty()) return std::nullopt;
    const auto version = GetLuaVersion();
    if (!version) return std::nullopt;
    return *it->second.BotConfig + "_" + *version;
}

void ZurActivityReporter::ReportEvent(const std::string& action, const Dictionary& values) {
    Infrastructure::ServerLogs::ServerLog::Log(Infrastructure::ServerLogs::ES, action, values);
}

// Returns a copy, so a change to it reaches the store only through SaveActivityReportInfo.
// Activity ids are text keys in the map: 11 is looked up as "11".
std::optional<ActivityReportInfo> ZurActivityReporter::GetSavedActivityReportInfo(std::int32_t activityId) {
    const Logic::Object saved =
        ReportData()->Get({ZurActivityReportInterfaceData::ActivityReportInfoDictKey});
    const Dictionary* map = SavedMap(saved);
    if (!map) return std::nullopt;
    const Logic::Object entry = map->Get(std::to_string(activityId));
    const auto* fields = entry.As<Dictionary>();
    if (!fields) return std::nullopt;
    return InfoOf(*fields);
}

// Reads the saved map, replaces one activity's entry and writes the whole map back, which keeps
// the entries of other activities. There is no suspension point between the read and the write, so
// another handler's coroutine cannot slip in between them and have its change overwritten.
void ZurActivityReporter::SaveActivityReportInfo(const Ctx&, std::int32_t activityId,
                                                 const ActivityReportInfo& info) {
    auto data = ReportData();
    const Logic::Object saved = data->Get({ZurActivityReportInterfaceData::ActivityReportInfoDictKey});
    // The saved map is const, so the change is made on a copy; the very first save starts from an
    // empty map.
    Dictionary map = SavedMap(saved) ? *SavedMap(saved) : Dictionary{};
    map.Set(std::to_string(activityId), Logic::Object::Make<Dictionary>(EntryOf(info)));
    data->Set(nullptr, {ZurActivityReportInterfaceData::ActivityReportInfoDictKey},
              Logic::Object::Make<Dictionary>(std::move(map)));
}

void ZurActivityReporter::ClearSavedActivityReportInfo(const Ctx&, std::int32_t activityId) {
    auto data = ReportData();
    const Logic::Object saved = data->Get({ZurActivityReportInterfaceData::ActivityReportInfoDictKey});
    // With no saved map there is no entry to remove, and the store is not written.
    if (!SavedMap(saved)) return;
    Dictionary map = *SavedMap(saved);
    map.Remove(std::to_string(activityId));
    data->Set(nullptr, {ZurActivityReportInterfaceData::ActivityReportInfoDictKey},
              Logic::Object::Make<Dictionary>(std::move(map)));
}

engine::Routine ZurActivityReporter::WaitForReady() {
    return ReportData()->WaitForReady();
}

// The context and the act are taken by value because the coroutine goes on after the caller has
// returned; references to them could dangle once it has yielded.
engine::Routine ZurActivityReporter::OnActivityStart(Ctx ctx, const std::string&,
                                                     Zur::ZurActActivityStart act) {
    if (act.ActivityId <= 0) co_return;
    auto ready = WaitForReady();
    // When the routine tests false there is nothing to wait for, and the handler goes on in the
    // same step. The saved data must not be touched before this point.
    if (ready) co_yield std::move(ready);
    // Done outside the config check, so old counts and baselines go even for an activity that has
    // no row and sends no event.
    ClearSavedActivityReportInfo(ctx, act.ActivityId);
    if (auto values = GetBasicInfoDict(act.ActivityId)) {
        AddLoop(*values, act.LoopId);
        AddText(*values, "activity_ui_type", act.ActivityUiType);
        ReportEvent("activity_start", *values);
    }
    co_yield engine::NextFrame;
}

engine::Routine ZurActivityReporter::OnActivityTaskBegin(Ctx ctx, const std::string&,
                                                         Zur::ZurActActivityTaskBegin act) {
    // Task indexes start at 1, so 0 or less means that the act names no task.
    if (act.ActivityId <= 0 || act.TaskIndex <= 0) co_return;
    auto ready = WaitForReady();
    if (ready) co_yield std::move(ready);
    if (auto values = GetBasicInfoDict(act.ActivityId)) {
        // Starting from the saved entry keeps the play counts of the activity's other tasks; only
        // the baselines and the collected total are replaced below.
        ActivityReportInfo info = GetSavedActivityReportInfo(act.ActivityId).value_or(ActivityReportInfo{});
        const auto* config = ReportConfig();
        info.TaskBeginLevel = config ? config->CurLevel() : 0;
        info.TaskBeginUserCost = config ? config->CurUserCost() : 0;
        // Items collected before this begin belong to the previous attempt and must not show up in
        // the next score_sum.
        info.TaskCollectNum = 0;
        // The index operator creates a missing count as 0, so the first begin of a task gives 1
        // and a repeat in the same loop gives 2.
        const std::int32_t count = ++info.TaskPlayCountDict[act.TaskIndex];
        SaveActivityReportInfo(ctx, act.ActivityId, info);
        AddLoop(*values, act.LoopId);
        values->Set("task_index", act.TaskIndex);
        values->Set("max_task_index", act.MaxTaskIndex);
        values->Set("task_play_count", count);
        AddText(*values, "activity_bot_model_strategy", GetBotModelStrategy(act.ActivityId));
        AddText(*values, "activity_ui_type", act.ActivityUiType);
        ReportEvent("activity_task_begin", *values);
    }
    co_yield engine::NextFrame;
}

engine::Routine ZurActivityReporter::OnActivityCollected(Ctx ctx, const std::string&,
                                                         Zur::ZurActActivityCollected act) {
    if (act.ActivityId <= 0) co_return;
    auto ready = WaitForReady();
    if (ready) co_yield std::move(ready);
    // Adds only to an existing entry. Before the first task begin there is none, and the amount is
    // dropped. No event is sent here; the total goes out as score_sum with the task end.
    if (auto info = GetSavedActivityReportInfo(act.ActivityId)) {
        info->TaskCollectNum += act.CollectNum;
        SaveActivityReportInfo(ctx, act.ActivityId, *info);
    }
    co_yield engine::NextFrame;
}

engine::Routine ZurActivityReporter::OnActivityTaskEnd(Ctx, const std::string&,
                                                       Zur::ZurActActivityTaskEnd act) {
    if (act.ActivityId <= 0 || act.TaskIndex <= 0) co_return;
    auto ready = WaitForReady();
    if (ready) co_yield std::move(ready);
    if (auto values = GetBasicInfoDict(act.ActivityId)) {
        // The entry is read but not changed, so it is still there for the reward act that may
        // follow.
        const auto info = GetSavedActivityReportInfo(act.ActivityId);
        AddLoop(*values, act.LoopId);
        values->Set("task_index", act.TaskIndex);
        values->Set("max_task_index", act.MaxTaskIndex);
        AddRank(*values, act.Rank);
        AddText(*values, "activity_bot_model_strategy", GetBotModelStrategy(act.ActivityId));
        values->Set("end_reason", EndReasonName(act.EndReason));
        // Without a saved entry the event still goes out, but without the sums, because a
        // difference from a zero baseline would report the player's whole level and cost.
        if (info) {
            const auto* config = ReportConfig();
            // The baselines come from the activity's latest task begin, whatever its index,
            // whereas the play count below is looked up by this act's own index.
            values->Set("level_sum", (config ? config->CurLevel() : 0) - info->TaskBeginLevel);
            values->Set("cost_sum", (config ? config->CurUserCost() : 0) - info->TaskBeginUserCost);
            values->Set("score_sum", info->TaskCollectNum);
            if (auto it = info->TaskPlayCountDict.find(act.TaskIndex); it != info->TaskPlayCountDict.end())
                values->Set("task_play_count", it->second);
        }
        AddText(*values, "activity_ui_type", act.ActivityUiType);
        ReportEvent("activity_task_end", *values);
    }
    co_yield engine::NextFrame;
}

// Takes only the play count from the saved entry, not the sums. The task index is not checked
// here, so an act with index 0 is still reported, and it has no play count unless the entry holds
// one for 0.
engine::Routine ZurActivityReporter::OnActivityTaskGetReward(Ctx, const std::string&,
                                                             Zur::ZurActActivityTaskGetReward act) {
    if (act.ActivityId <= 0) co_return;
    auto ready = WaitForReady();
    if (ready) co_yield std::move(ready);
    if (auto values = GetBasicInfoDict(act.ActivityId)) {
        const auto info = GetSavedActivityReportInfo(act.ActivityId);
        AddLoop(*values, act.LoopId);
        values->Set("task_index", act.TaskIndex);
        values->Set("max_task_index", act.MaxTaskIndex);
        values->Set("reward_type", act.RewardType);
        AddRank(*values, act.Rank);
        AddText(*values, "activity_bot_model_strategy", GetBotModelStrategy(act.ActivityId));
        if (info) {
            if (auto it = info->TaskPlayCountDict.find(act.TaskIndex); it != info->TaskPlayCountDict.end())
                values->Set("task_play_count", it->second);
        }
        AddText(*values, "activity_ui_type", act.ActivityUiType);
        ReportEvent("activity_task_get_reward", *values);
    }
    co_yield engine::NextFrame;
}

engine::Routine ZurActivityReporter::OnActivityFinish(Ctx ctx, const std::string&,
                                                      Zur::ZurActActivityFinish act) {
    if (act.ActivityId <= 0) co_return;
    auto ready = WaitForReady();
    if (ready) co_yield std::move(ready);
    if (auto values = GetBasicInfoDict(act.ActivityId)) {
        AddLoop(*values, act.LoopId);
        AddText(*values, "activity_ui_type", act.ActivityUiType);
        ReportEvent("activity_finish", *values);
    }
    // Comes after the wait but outside the config check, so the entry is removed even when no
    // event was sent. A reward act that arrives later finds no play count.
    ClearSavedActivityReportInfo(ctx, act.ActivityId);
    co_yield engine::NextFrame;
}

namespace {

// Shared by the two page handlers, whose acts have the same field names. An empty input is passed
// straight through, so the caller needs a single test for both the missing row and the finished
// values.
template <class Act>
std::optional<Dictionary> PageValues(std::optional<Dictionary> values, const Act& act) {
    if (!values) return values;
    AddLoop(*values, act.LoopId);
    values->Set("show_reason", ZurActivityReporter::ShowReasonName(act.ShowReason));
    values->Set("page_type", ZurActivityReporter::PageTypeName(act.PageType));
    AddText(*values, "activity_ui_type", act.ActivityUiType);
    return values;
}

}  // namespace

// Neither this handler nor the click-close one reads or changes the saved entry, so page acts have
// no effect on the sums or play counts.
engine::Routine ZurActivityReporter::OnActivityPageShow(Ctx, const std::string&,
                                                        Zur::ZurActActivityPageShow act) {
    if (act.ActivityId <= 0) co_return;
    auto ready = WaitForReady();
    if (ready) co_yield std::move(ready);
    if (auto values = PageValues(GetBasicInfoDict(act.ActivityId), act))
        ReportEvent("activity_page_show", *values);
    co_yield engine::NextFrame;
}

engine::Routine ZurActivityReporter::OnActivityPageClickClose(Ctx, const std::string&,
                                                              Zur::ZurActActivityPageClickClose act) {
    if (act.ActivityId <= 0) co_return;
    auto ready = WaitForReady();
    if (ready) co_yield std::move(ready);
    if (auto values = PageValues(GetBasicInfoDict(act.ActivityId), act))
        ReportEvent("activity_page_click_close", *values);
    co_yield engine::NextFrame;
}

void ZurActivityReportUtil::Log(const std::string& message) {
    Basic::Log::LogManager::LogInfo("ZurActivityReport-" + message);
}

void ZurActivityReportUtil::LogError(const std::string& message) {
    Basic::Log::LogManager::LogFatal("ZurActivityReport-" + message);
}

}  // namespace ZurActivityReport
