/*
 * Builds the set of running activities at launch and feeds game events to them. Rows added through
 * AddRow say how to open each activity id; the launch matches them against the server's activity
 * table, builds an argument dictionary from the server tables, lets the row's filler overwrite
 * parts of it, and yields one routine covering the openings. Opened scripts land in
 * ActivityZurHelper, which the event handlers then search by trigger interface. Rows, test
 * register and host factory are process-wide statics, so they outlive a launcher and must be set
 * before the launch that should use them.
 */
#include "activities/zur_activity_launcher.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "activities/activity_pvp_bot_dda.h"
#include "activities/activity_zur_helper.h"
#include "core/event_bus/event_bus.h"
#include "core/log/log_manager.h"
#include "core/routines/ruvel_coroutine.h"
#include "remote_config/account/acc_sys.h"
#include "state/config/client_config.h"
#include "state/config/server_config.h"
#include "state/config/server_tables.h"

namespace Corvane::Activities {

namespace {

using Basic::EventBus::EventBus;
using Basic::EventBus::EventCallback;
using Basic::EventBus::EventParam;
using Basic::EventBus::GenericEventParam;

// An empty optional means a launch builds its register from the added rows.
std::optional<ZurActivityRegister>& TestRegister() {
    static std::optional<ZurActivityRegister> reg;
    return reg;
}

// Created on the first call, so rows can be added from static initialisers in other source files
// whatever order those run in.
std::map<std::int32_t, ZurActivityRow>& AddedRows() {
    static std::map<std::int32_t, ZurActivityRow> rows;
    return rows;
}

ActivityHostFactory& HostFactory() {
    static ActivityHostFactory factory;
    return factory;
}

// A client record written after the account sync's merge would put the old progress back over
// the merged player state; the relaunch that follows reads the merged bytes.
void StopClientRecordWrites() {
    ActivityCore::Core::UserData::StopAllSaving();
}

using Config::ServerConfig;

// Copies the rows of one activity in table order. An id with no rows gives an empty vector, so
// callers need no special case.
template <class TRow, class TOut, class Copy>
std::vector<TOut> RowsOf(std::int32_t activityId, Copy copy) {
    std::vector<TOut> out;
    for (const auto& row : *ServerConfig::GetRawMetas<TRow>())
        if (row->ActivityType == activityId) out.push_back(copy(*row));
    return out;
}

// Turns a missing or empty array into a null object, so whoever reads the argument has to test for
// null rather than for an empty vector.
Logic::Object FloatArrayOrNone(std::string_view key) {
    auto values = ServerConfig::GameFloatArrayValue(key);
    if (values.empty()) return nullptr;
    return Logic::Object::Make<std::vector<float>>(std::move(values));
}

Logic::Object IntArrayOrNone(std::string_view key) {
    auto values = ServerConfig::GameIntArrayValue(key);
    if (values.empty()) return nullptr;
    return Logic::Object::Make<std::vector<std::int32_t>>(std::move(values));
}

// Offers the event to the registered systems and skips those that do not implement Trigger, so a
// system opts in to an event just by inheriting its interface.
template <class Trigger, class Call>
void ForEach(Call call) {
    for (const auto& system : ActivityZurHelper::GetAllSystem()) {
        if (auto* trigger = dynamic_cast<Trigger*>(system.get())) call(*trigger);
    }
}

// The system of a registered id when it has the trigger; an id without a system is logged.
template <class Trigger>
Trigger* TriggerOf(std::int32_t activityId) {
    auto system = ActivityZurHelper::GetSystemBase(activityId);
    if (!system) {
        Basic::Log::LogManager::LogFatal("Zur System is not Valid " + std::to_string(activityId), nullptr,
                                         "Activity", "P2");
        return nullptr;
    }
    return dynamic_cast<Trigger*>(system.get());
}

}  // namespace

// The bus callbacks are bound to this object, so they must be gone before it is. After a normal
// teardown this call does nothing.
ZurActivityLauncher::~ZurActivityLauncher() {
    RemoveListeners();
}

// Takes a copy of the rows, so a row added later appears only in registers built after it.
ZurActivityRegister::ZurActivityRegister() : rows_(AddedRows()) {}

// Adding id 11 twice leaves one entry, the second. Registers built before the call keep their own
// copy and do not change.
void ZurActivityRegister::AddRow(std::int32_t activityId, ZurActivityRow row) {
    AddedRows().insert_or_assign(activityId, std::move(row));
}

void ZurActivityRegister::ResetRowsForTests() {
    AddedRows().clear();
}

// Takes effect at the next launch; one already running works on its own copy of the register.
void ZurActivityLauncher::SetRegisterForTests(std::optional<ZurActivityRegister> reg) {
    TestRegister() = std::move(reg);
}

// An empty factory is accepted and makes later launches pass null providers to ActivityCore.
void ZurActivityLauncher::SetHostFactory(ActivityHostFactory factory) {
    HostFactory() = std::move(factory);
}

// Runs in a fixed order: register and hosts, core initialisation, listeners and sync action, then
// the openings. The parent is handed to each startup, so it has to stay alive until the yielded
// routine has finished.
engine::Routine ZurActivityLauncher::DoZurLaunchCoroutine(engine::Transform* parent) {
    // This copy lives in the coroutine frame across the yield below. Startups receive the row's
    // address by reference, so the register must not be a temporary or the shared test instance,
    // which could be replaced meanwhile.
    const ZurActivityRegister reg = TestRegister() ? *TestRegister() : ZurActivityRegister();
    const ActivityHosts hosts = HostFactory() ? HostFactory()() : ActivityHosts{};
    std::vector<ActivityCore::LogicScriptType> types;
    // Script types are collected from all rows in the register, in id order, including activities
    // the server has not configured.
    for (const auto& [id, row] : reg.ZurLogicScripts()) types.push_back(row.type);
    ActivityCore::Initialize(hosts.tileProvider, hosts.tileDurnel, std::make_shared<ActivityPvpBotDDA>(),
                             types);
    // Listening starts before the modules open, so an event that arrives during the openings
    // reaches the systems registered by then.
    AddListeners();
    auto& accounts = ::AccSys::AccSys::Instance();
    // Teardown leaves this action registered, so a relaunch finds it already there. Removing it
    // before adding keeps a single registration however often the launch runs.
    accounts.RemoveOnWillDurnelSyncAction(&StopClientRecordWrites);
    accounts.AddOnWillDurnelSyncAction(&StopClientRecordWrites);
    std::vector<engine::Routine> startups;
    const auto activities = ServerConfig::GetRawMetas<Config::ConfigServerActivityRawMeta>();
    // The server table decides which activities open and in what order their startups are created;
    // the register only supplies the means.
    for (const auto& row : *activities) {
        const auto& rows = reg.ZurLogicScripts();
        auto it = rows.find(row->ActivityType);
        // A configured activity is passed over when it has no row, or when its row has no startup,
        // since calling an empty std::function throws.
        if (it == rows.end() || !it->second.startup) continue;
        Logic::Dictionary arguments = CreateParam(row->ActivityType);
        // The filler comes after CreateParam because it overwrites base values: for Space Race,
        // botCalculateDuration starts as 0 and becomes the server's value, or 1 by default.
        if (it->second.filler) it->second.filler(arguments);
        startups.push_back(it->second.startup(std::move(arguments), it->second.address, parent));
    }
    co_yield RuvelCoroutine::All(std::move(startups));
}

// Listeners go first so that no event is routed while the systems are being cleared; a start click
// arriving then would be logged as an invalid system. The routine then waits a frame before it
// completes.
engine::Routine ZurActivityLauncher::OnZurWillZurDestroy() {
    RemoveListeners();
    ActivityZurHelper::ClearSystems();
    co_yield engine::NextFrame;
}

// The first row with the id wins and later duplicates are ignored. An id the server does not list
// gives nullopt, which CreateParam turns into a null object.
std::optional<ActivityCore::Raw::ActivityBasicRawMeta> ZurActivityLauncher::GetBasicRawMeta(
    std::int32_t activityId) {
    for (const auto& row : *ServerConfig::GetRawMetas<Config::ConfigServerActivityRawMeta>()) {
        if (row->ActivityType != activityId) continue;
        // Values are matched by position, so their order has to follow the fields of
        // ActivityBasicRawMeta.
        return ActivityCore::Raw::ActivityBasicRawMeta{row->ActivityType, row->Name,   row->Classic,
                                                       row->StartLevel,   row->Switch, row->UiType};
    }
    return std::nullopt;
}

// Loops on the same day keep their table order because the sort is stable: start days 5, 2, 5 come
// out as 2, then the first 5, then the second.
std::vector<ActivityCore::Raw::ActivityLoopRawMeta> ZurActivityLauncher::GetLoopRawMetas(
    std::int32_t activityId) {
    auto loops = RowsOf<Config::ConfigServerActivityLoopRawMeta, ActivityCore::Raw::ActivityLoopRawMeta>(
        activityId, [](const Config::ConfigServerActivityLoopRawMeta& row) {
            return ActivityCore::Raw::ActivityLoopRawMeta{row.LoopId,       row.Name,    row.Des,
                                                          row.ActivityType, row.Switch,  row.StartDay,
                                                          row.StartTime,    row.Duration};
        });
    std::stable_sort(loops.begin(), loops.end(),
                     [](const auto& a, const auto& b) { return a.startDay < b.startDay; });
    return loops;
}

// Rewards stay in table order; nothing here sorts them by TaskIndex.
std::vector<ActivityCore::Raw::PveRewardRawMeta> ZurActivityLauncher::GetPveRewardRawMetas(
    std::int32_t activityId) {
    return RowsOf<Config::ConfigServerActivityPveRewardRawMeta, ActivityCore::Raw::PveRewardRawMeta>(
        activityId, [](const Config::ConfigServerActivityPveRewardRawMeta& row) {
            return ActivityCore::Raw::PveRewardRawMeta{row.Id,          row.ActivityType,  row.TaskIndex,
                                                       row.Requirement, row.AssetListFree, row.AssetListIAP};
        });
}

// Rewards stay in table order, not sorted by Rank or TaskIndex.
std::vector<ActivityCore::Raw::PvpRewardRawMeta> ZurActivityLauncher::GetPvpRewardRawMetas(
    std::int32_t activityId) {
    return RowsOf<Config::ConfigServerActivityPvpRewardRawMeta, ActivityCore::Raw::PvpRewardRawMeta>(
        activityId, [](const Config::ConfigServerActivityPvpRewardRawMeta& row) {
            return ActivityCore::Raw::PvpRewardRawMeta{
                row.Id,        row.ActivityType,    row.Name, row.TaskIndex, row.Rank,
                row.AssetList, row.CustomParameters};
        });
}

std::vector<ActivityCore::Raw::ActivityBotRawMeta> ZurActivityLauncher::GetBotRawMetas(
    std::int32_t activityId) {
    return RowsOf<Config::ConfigServerActivityBotStrategyRawMeta, ActivityCore::Raw::ActivityBotRawMeta>(
        activityId, [](const Config::ConfigServerActivityBotStrategyRawMeta& row) {
            // The speed values go in as normal, quick, very slow, slow. They are positional, so
            // swapping two of the same type would still compile and give bots the wrong speed.
            return ActivityCore::Raw::ActivityBotRawMeta{
                row.BotUserId, row.ActivityType, row.InitialValue, row.TargetCost,      row.NormalV,
                row.QuickV,    row.VerySlowV,    row.SlowV,        row.CustomParameters};
        });
}

// Sets the full base key set for any id, even an unknown one: basicRawMeta is then null while the
// four lists are present but empty.
Logic::Dictionary ZurActivityLauncher::CreateParam(std::int32_t activityId) {
    Logic::Dictionary arguments;
    auto basic = GetBasicRawMeta(activityId);
    arguments.Set("basicRawMeta", basic ? Logic::Object::Make<ActivityCore::Raw::ActivityBasicRawMeta>(*basic)
                                        : Logic::Object());
    arguments.Set("loopRawMetas", Logic::Object::Make<std::vector<ActivityCore::Raw::ActivityLoopRawMeta>>(
                                      GetLoopRawMetas(activityId)));
    arguments.Set("pveRewardRawMetas", Logic::Object::Make<std::vector<ActivityCore::Raw::PveRewardRawMeta>>(
                                           GetPveRewardRawMetas(activityId)));
    arguments.Set("pvpRewardRawMetas", Logic::Object::Make<std::vector<ActivityCore::Raw::PvpRewardRawMeta>>(
                                           GetPvpRewardRawMetas(activityId)));
    arguments.Set("botRawMetas", Logic::Object::Make<std::vector<ActivityCore::Raw::ActivityBotRawMeta>>(
                                     GetBotRawMetas(activityId)));
    // Plain integer defaults for activities whose filler does not replace them. The two difficulty
    // keys change type when a filler sets them, from an integer to a float array or null.
    arguments.Set("botCalculateDuration", std::int32_t{0});
    arguments.Set("botRefreshDuration", std::int32_t{1});
    arguments.Set("botFirstNDifficulty", std::int32_t{1});
    arguments.Set("botDifficultyRandom", std::int32_t{1});
    return arguments;
}

// The bot model comes from the client config and the rest from the server config.
// botRefreshDuration is not touched, so it keeps the base value 1.
void ZurActivityLauncher::FillSpaceRaceParams(Logic::Dictionary& arguments) {
    arguments.Set("botModel", Config::ClientConfig::GameStringValue("space_race_bot_model", ""));
    arguments.Set("botCalculateDuration",
                  ServerConfig::GameIntValue("space_race_progress_bot_calculate_duration", 1));
    arguments.Set("botFirstNDifficulty", FloatArrayOrNone("space_race_progress_difficulty_firstn"));
    arguments.Set("botDifficultyRandom", FloatArrayOrNone("space_race_progress_difficulty_random"));
}

// Overwrites the same four bot keys as Space Race and adds three of its own. Without server values
// the entry reward is false, the duration 0 and the points rule null.
void ZurActivityLauncher::FillBumperDuelParams(Logic::Dictionary& arguments) {
    arguments.Set("botCalculateDuration",
                  ServerConfig::GameIntValue("bumper_duel_progress_bot_calculate_duration", 1));
    arguments.Set("botModel", Config::ClientConfig::GameStringValue("bumper_duel_bot_model", ""));
    arguments.Set("botFirstNDifficulty", FloatArrayOrNone("bumper_duel_progress_difficulty_firstn"));
    arguments.Set("botDifficultyRandom", FloatArrayOrNone("bumper_duel_progress_difficulty_random"));
    arguments.Set("bumperDuelEntryReward", ServerConfig::GameBoolValue("bumper_duel_entry_reward", false));
    arguments.Set("bumperDuelDuration", ServerConfig::GameIntValue("bumper_duel_duration", 0));
    arguments.Set("bumperDuelPintsRule", IntArrayOrNone("bumper_duel_points_rule"));
}

// Unlike the other two fillers, arrays here carry a fallback instead of becoming null: without a
// server value the level 1 range is {40, 80}. The shared bot keys keep their base values, and
// argument names equal the config keys.
void ZurActivityLauncher::FillLavaQuestParams(Logic::Dictionary& arguments) {
    auto ints = [](const char* key, std::vector<std::int32_t> fallback) {
        return Logic::Object::Make<std::vector<std::int32_t>>(
            ServerConfig::GameIntArrayValue(key, std::move(fallback)));
    };
    auto floats = [](const char* key, std::vector<float> fallback) {
        return Logic::Object::Make<std::vector<float>>(
            ServerConfig::GameFloatArrayValue(key, std::move(fallback)));
    };
    arguments.Set("lava_quest_level1_random_range", ints("lava_quest_level1_random_range", {40, 80}));
    arguments.Set("lava_quest_level2_5_b", ServerConfig::GameFloatValue("lava_quest_level2_5_b", -0.5f));
    arguments.Set("lava_quest_difficulty_firstn", floats("lava_quest_difficulty_firstn", {0.2f, 0.3f}));
    arguments.Set("lava_quest_difficulty_cycle", floats("lava_quest_difficulty_cycle", {0.2f, 0.3f, 0.5f}));
    arguments.Set("lava_quest_level6_max", ServerConfig::GameIntValue("lava_quest_level6_max", 19));
    arguments.Set("lava_quest_reward_count", ServerConfig::GameIntValue("lava_quest_reward_count", 1));
}

// The flag makes a repeated launch harmless; without it each event would be delivered twice. Every
// listener added here needs its counterpart in RemoveListeners.
void ZurActivityLauncher::AddListeners() {
    if (listening_) return;
    listening_ = true;
    EventBus::AddListener("LevelBegin", EventCallback(this, &ZurActivityLauncher::LevelBegin));
    EventBus::AddListener("LevelFinish", EventCallback(this, &ZurActivityLauncher::LevelPass));
    EventBus::AddListener("LevelFail", EventCallback(this, &ZurActivityLauncher::LevelFail));
    EventBus::AddListener("BackHome", EventCallback(this, &ZurActivityLauncher::BackHome));
    EventBus::AddListener("ActivityIconPressed",
                          EventCallback(this, &ZurActivityLauncher::ActivityIconPressed));
    EventBus::AddListener("TriggerOnStartClick", EventCallback(this, &ZurActivityLauncher::OnStartClick));
    EventBus::AddListener("TriggerOnPopupShown", EventCallback(this, &ZurActivityLauncher::OnPopupShown));
}

// Removal passes a freshly built callback, so each event name, object and method must match the
// one used in AddListeners. Clearing the flag lets teardown and the destructor both call this.
void ZurActivityLauncher::RemoveListeners() {
    if (!listening_) return;
    listening_ = false;
    EventBus::RemoveListener("LevelBegin", EventCallback(this, &ZurActivityLauncher::LevelBegin));
    EventBus::RemoveListener("LevelFinish", EventCallback(this, &ZurActivityLauncher::LevelPass));
    EventBus::RemoveListener("LevelFail", EventCallback(this, &ZurActivityLauncher::LevelFail));
    EventBus::RemoveListener("BackHome", EventCallback(this, &ZurActivityLauncher::BackHome));
    EventBus::RemoveListener("ActivityIconPressed",
                             EventCallback(this, &ZurActivityLauncher::ActivityIconPressed));
    EventBus::RemoveListener("TriggerOnStartClick", EventCallback(this, &ZurActivityLauncher::OnStartClick));
    EventBus::RemoveListener("TriggerOnPopupShown", EventCallback(this, &ZurActivityLauncher::OnPopupShown));
}

// Level events carry no activity id that is read here, so they go to every system with the level
// trigger.
void ZurActivityLauncher::LevelBegin(EventParam*) {
    ForEach<ILevelTrigger>([](ILevelTrigger& t) { t.UpdateByLevelBegin(); });
}

void ZurActivityLauncher::LevelPass(EventParam*) {
    ForEach<ILevelTrigger>([](ILevelTrigger& t) { t.UpdateByLevelPass(); });
}

void ZurActivityLauncher::LevelFail(EventParam*) {
    ForEach<ILevelTrigger>([](ILevelTrigger& t) { t.UpdateByLevelFail(); });
}

// Broadcast like the level events, but through its own interface, so a system can follow the
// return home without handling levels.
void ZurActivityLauncher::BackHome(EventParam*) {
    ForEach<IBackToHomeTrigger>([](IBackToHomeTrigger& t) { t.UpdateByBackHome(); });
}

void ZurActivityLauncher::ActivityIconPressed(EventParam*) {
    ForEach<IHomeIconClickTrigger>([](IHomeIconClickTrigger& t) { t.UpdateByIconPressed(); });
}

// Goes to one activity rather than to all. A null parameter or another payload type fails the cast
// and the event is dropped without a log.
void ZurActivityLauncher::OnStartClick(EventParam* param) {
    auto* click = dynamic_cast<GenericEventParam<std::int32_t>*>(param);
    if (!click) return;
    if (auto* trigger = TriggerOf<IStartClickTrigger>(click->P1)) trigger->OnStartClick();
}

// Same single-activity routing as OnStartClick, but the payload must be exactly the id and string
// pair; an id alone does not match.
void ZurActivityLauncher::OnPopupShown(EventParam* param) {
    auto* shown = dynamic_cast<GenericEventParam<std::int32_t, std::string>*>(param);
    if (!shown) return;
    if (auto* trigger = TriggerOf<IPopupShowTrigger>(shown->P1)) trigger->OnPopupShown(shown->P2);
}

}  // namespace Corvane::Activities
