/*
 * Keeps a group of bots per activity and moves their item counts over time. InitBots registers an
 * activity's interface and either builds its group or catches the stored one up. The timer and a
 * few game acts then run UpdateBots, which takes a copy of the stored groups, advances those that
 * have an interface and writes the map back if something changed. A group moves by the built-in
 * model or by an act to an external strategy, whose scores come in through OnBotSet. Interfaces
 * and inputs are members, not stored data, so a new component needs InitBots again before a stored
 * group moves.
 */
#include "activities/pvp/bot_data_logic.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "activities/client/activity_core_types.h"
#include "activities/pvp/activity_bot.h"
#include "activities/pvp/bot_model.h"
#include "activities/pvp/pvp_players.h"
#include "core/log/log_manager.h"
#include "core/routines/ruvel_coroutine.h"
#include "engine/log.h"
#include "engine/ui/view/component_registry.h"
#include "launch/framework/bootstrap/bootstrap.h"
#include "modules/act/i_zur_act_service.h"
#include "modules/act_types/activity_acts.h"
#include "modules/tile_acts/view_acts.h"
#include "modules/tile_acts/zur_tile_game_acts.h"

namespace ZurActivityBot {

namespace {

using ActivityCore::TileProvider;
using QxFramework::DateTime;
namespace Model = ActivityCore::PVP::Bot;
namespace BotUpdate = ZurActivityBotUpdateInterface::Gen;

// Stands in for a target of 0. It lies so far above ordinary scores that neither the failure check
// nor the finish check in UpdateClientBots is met.
constexpr std::int32_t kNoTarget = std::numeric_limits<std::int32_t>::max();

// The form in which a group's LastTime is kept: seconds as a double, fractions included.
double SecondsSinceDefault(const DateTime& time) {
    return static_cast<double>((time - BotDataLogic::DefaultDate()).count()) / DateTime::TicksPerSecond;
}

// Compares just the fields an update can change, bot by bot in list order. A field that a future
// update also changes has to be added here, or UpdateBots would not write it back.
bool SameBots(const BotGroup& a, const BotGroup& b) {
    if (a.Bots.size() != b.Bots.size()) return false;
    for (std::size_t i = 0; i < a.Bots.size(); ++i)
        if (a.Bots[i].ItemNumber != b.Bots[i].ItemNumber ||
            a.Bots[i].LastItemNumber != b.Bots[i].LastItemNumber)
            return false;
    return a.Parameter.LastTime == b.Parameter.LastTime;
}

}  // namespace

// A config set on the component wins over the module's own. The result can be null, which the two
// readers below turn into an empty map.
const ZurBotInterface::Gen::IZurBotInterfaceConfig* BotDataLogic::Config() const {
    return botConfig ? botConfig : ZurBotInterface::App::Instance().Config();
}

std::map<std::int32_t, BotConfig> BotDataLogic::BotConfigs() const {
    const auto* config = Config();
    return config ? config->Bots() : std::map<std::int32_t, BotConfig>{};
}

std::map<std::int32_t, ZurBotInterface::BotGroupConfig> BotDataLogic::GroupConfigs() const {
    const auto* config = Config();
    return config ? config->BotGroupInfos() : std::map<std::int32_t, ZurBotInterface::BotGroupConfig>{};
}

// The zero point of every stored LastTime. Moving it would shift the times of groups already
// saved.
DateTime BotDataLogic::DefaultDate() {
    return DateTime(2000, 1, 1);
}

// Returns a copy, so changes to it reach the store only when the map is written back. A missing or
// differently typed value reads as no groups.
BotGroups BotDataLogic::LoadGroups() {
    const auto value = ZurBotInterface::App::Instance().Data()->Get(
        {ZurBotInterface::Gen::ZurBotInterfaceData::BotGroupsKey});
    const auto* groups = value.As<BotGroups>();
    return groups ? *groups : BotGroups{};
}

// Replaces the whole map, so it must be given all groups and not just the changed one.
void BotDataLogic::WriteGroups(BotGroups groups) {
    ZurBotInterface::App::Instance().Data()->Set(nullptr,
                                                 {ZurBotInterface::Gen::ZurBotInterfaceData::BotGroupsKey},
                                                 Logic::Object::Make<BotGroups>(std::move(groups)));
}

engine::Routine BotDataLogic::Open(std::shared_ptr<Zur::IZurLogicContext>, Logic::Object) {
    // The game finds module services under the bootstrap root.
    if (!_service) {
        auto* service = Corvane::Assets::Bootstrap::RootObject()->AddComponent<BotService>();
        service->dataLogic = this;
        _service = engine::Ref<BotService>(service);
    }
    co_return;
}

// Both get an empty field setter, so nothing from a view's component fields is applied to them.
void RegisterBotComponents() {
    engine::view::ComponentRegistry::Register<BotDataLogic>(
        BotDataLogic::ComponentName, [](engine::Component&, const engine::view::ComponentFields&) {});
    engine::view::ComponentRegistry::Register<BotService>(
        BotService::ComponentName, [](engine::Component&, const engine::view::ComponentFields&) {});
}

// Without an act bus the three forced triggers are missing, and only the timer and the bot set
// observer are hooked up. The callbacks capture `this`, so each one registered here has to be
// taken back in OnDestroy.
void BotDataLogic::Awake() {
    if (auto* bus = Zur::IZurActService::GetInstance()) {
        auto forced = [this] { UpdateBots(true, DateTime::Now()); };
        _cancelActionList.push_back(bus->On<Zur::ZurActActivityHotStart>(
            [forced](auto, const std::string&, const Zur::ZurActActivityHotStart&) -> engine::Routine {
                forced();
                return {};
            }));
        _cancelActionList.push_back(bus->On<Zur::ZurActTileLevelEnd>(
            [forced](auto, const std::string&, const Zur::ZurActTileLevelEnd&) -> engine::Routine {
                forced();
                return {};
            }));
        _cancelActionList.push_back(bus->On<Zur::ActStoryDidExit>(
            [forced](auto, const std::string&, const Zur::ActStoryDidExit&) -> engine::Routine {
                forced();
                return {};
            }));
    }
    // Kept in a member because OnDestroy must pass the same callback to remove it; the observer
    // below is kept for the same reason.
    _tick = GrandTickTimer::TickCallback(this, &BotDataLogic::OnTick);
    GrandTickTimer::Instance().AddCallback(TimerCallbackType::Data, _tick);
    _botUpdateData = ZurActivityBotUpdateInterface::App::Instance().Data();
    _botSetObserver = RuvelData::OnDataObserver(this, &BotDataLogic::OnBotSet);
    _botUpdateData->On({BotUpdate::ZurActivityBotUpdateInterfaceData::BotSetKey}, _botSetObserver);
}

// Each part is checked first, so this also works when Awake never ran or found no bus.
void BotDataLogic::OnDestroy() {
    if (_service) engine::Object::Destroy(_service.Get());
    for (auto& cancel : _cancelActionList)
        if (cancel) cancel();
    _cancelActionList.clear();
    if (_tick) GrandTickTimer::Instance().RemoveCallback(TimerCallbackType::Data, _tick);
    if (_botUpdateData)
        _botUpdateData->Off({BotUpdate::ZurActivityBotUpdateInterfaceData::BotSetKey}, _botSetObserver);
}

// Runs unforced, so a group moves only if it is activated and its interval has passed.
void BotDataLogic::OnTick(core::LocalDateTime) {
    UpdateBots(false, DateTime::Now());
}

// Before the provider is ready, ids are queued and one routine sends them all later.
// _requestWaiting keeps further calls from starting a second routine, which would send the queue
// twice.
void BotDataLogic::RequestBotFakeUsers(std::int32_t activityId) {
    if (TileProvider::IsInitialize()) {
        if (auto request = TileProvider::RequestBotFakeUsersFunc()) request(std::to_string(activityId));
        return;
    }
    requestActivityIdList.push_back(std::to_string(activityId));
    if (_requestWaiting) return;
    _requestWaiting = true;
    // `self` is a parameter and not a capture: the lambda object is gone after this statement,
    // while parameters are copied into the coroutine and last through its waits.
    StartRoutine([](BotDataLogic* self) -> engine::Routine {
        while (!TileProvider::IsInitialize()) co_yield engine::NextFrame;
        auto request = TileProvider::RequestBotFakeUsersFunc();
        // If the provider offers no request function, the queued ids are dropped.
        for (const auto& id : self->requestActivityIdList)
            if (request) request(id);
        self->requestActivityIdList.clear();
        self->_requestWaiting = false;
    }(this));
}

// A stored group keeps the parameters it was created with; the new start count and target go only
// into the remembered input. The interface must be registered before UpdateBots, which skips
// groups without one. That forced call also moves the other registered groups.
void BotDataLogic::InitBots(std::int32_t activityId, std::int32_t ltStartCount, std::int32_t targetItemNumber,
                            std::shared_ptr<IBotInterface> botInterface) {
    const BotGroups groups = LoadGroups();
    if (!groups.count(activityId)) {
        CreateBots(activityId, ltStartCount, targetItemNumber, std::move(botInterface));
        return;
    }
    _botInputDic[activityId] = BotInputData{
        activityId, ltStartCount, targetItemNumber == 0 ? kNoTarget : targetItemNumber, botInterface};
    _botInterfaces[activityId] = std::move(botInterface);
    UpdateBots(true, DateTime::Now());
}

// In seconds, since UpdateClientBots compares it with a difference of LastTime values. CreateBots
// copies it into the group, so a later config change does not reach groups that already exist.
float BotDataLogic::GetTimeInterval(std::int32_t activityId) const {
    const auto groups = GroupConfigs();
    auto it = groups.find(activityId);
    return it == groups.end() ? 5.0f : it->second.TimeInterval;
}

// Without a row for the activity the difficulty is a neutral-looking 1, the same start value
// ActivityBotDifficulty has.
float BotDataLogic::GetDifficultyU(std::int32_t ltStartCount, std::int32_t activityId) const {
    const auto groups = GroupConfigs();
    auto it = groups.find(activityId);
    if (it == groups.end()) return 1;
    return Model::DifficultyFromLists(&it->second.DifficultyFirstn, &it->second.DifficultyRandom,
                                      ltStartCount);
}

std::string BotDataLogic::GetLuaBotModel(std::int32_t activityId) const {
    const auto groups = GroupConfigs();
    auto it = groups.find(activityId);
    return it == groups.end() ? "0" : it->second.BotModel;
}

// Gives bots without a fake user an identity from the provider's list. An empty bot list also
// returns at once.
void BotDataLogic::DressBots(std::int32_t activityId, std::vector<BotData>& bots) {
    if (std::all_of(bots.begin(), bots.end(), [](const BotData& b) { return !b.FakeUserId.empty(); })) return;
    auto lookup = TileProvider::GetBotFakeUsersFunc();
    ActivityCore::FakeUserList users;
    for (const auto& user : lookup ? lookup(std::to_string(activityId)) : ActivityCore::FakeUserList{})
        if (user) users.push_back(user);
    using User = std::shared_ptr<const ActivityCore::IFakeUserInfo>;
    // Passes the ids handed out earlier by this component, so the pool can take them into account.
    const auto pool = Model::DisplayUserPool<User>(
        users, _oldFakeUserIds, [](const User& u) { return u->UserID(); },
        [](const User& u) { return u->UserName(); }, Model::SharedRandom());
    std::size_t next = 0;
    for (auto& bot : bots) {
        if (!bot.FakeUserId.empty()) continue;
        // Each pool entry serves one bot at most. With 5 bots and 3 users, the first three are
        // dressed and the last two keep the name they already had.
        if (next >= pool.size()) break;
        const auto& user = *pool[next++];
        bot.FakeUserId = user.UserID();
        bot.Name = user.UserName();
        bot.ClanId = user.ClanID();
        bot.ClanName = user.ClanName();
        bot.ClanIcon = user.ClanIcon();
        bot.IsSeasonVip = user.IsSeasonVip();
    }
    for (const auto& bot : bots)
        if (!bot.FakeUserId.empty()) _oldFakeUserIds.insert(bot.FakeUserId);
}

// Builds and stores a new group, replacing one already stored for the activity. Each failed check
// leaves the stored groups as they were.
void BotDataLogic::CreateBots(std::int32_t activityId, std::int32_t ltStartCount,
                              std::int32_t targetItemNumber, std::shared_ptr<IBotInterface> botInterface) {
    const auto groupConfigs = GroupConfigs();
    if (groupConfigs.empty()) {
        engine::Debug::LogError("缺少所有机器人的活动配置");
        return;
    }
    if (!groupConfigs.count(activityId)) {
        engine::Debug::LogError("缺少 " + std::to_string(activityId) + "活动的机器人配置");
        return;
    }
    const auto botConfigs = BotConfigs();
    if (botConfigs.empty()) {
        engine::Debug::LogError("缺少所有机器人配置");
        return;
    }
    const std::int32_t target = targetItemNumber == 0 ? kNoTarget : targetItemNumber;
    // Remembered before the bots are selected, so that if selection fails GetBots can try again
    // with the same input. The target is saved already translated from 0, and a second pass leaves
    // it unchanged.
    _botInputDic[activityId] = BotInputData{activityId, ltStartCount, target, botInterface};
    std::vector<BotConfig> candidates;
    for (const auto& [id, config] : botConfigs)
        if (config.ActivityId == activityId) candidates.push_back(config);
    if (candidates.empty() || !botInterface) return;
    const auto selected = botInterface->SelectBots(candidates);
    if (selected.empty()) {
        engine::Debug::LogError("活动为选择机器人配置");
        return;
    }
    // Registered only once there are bots to move.
    _botInterfaces[activityId] = botInterface;
    BotGroup group;
    auto& p = group.Parameter;
    p.ActivityId = activityId;
    p.LtStartCount = ltStartCount;
    p.TimeInterval = GetTimeInterval(activityId);
    // The baseline for the user's cost: with 120 here and a level cost of 150 later, the updates
    // count 30 as spent in this activity.
    p.ActivityStartCost = TileProvider::GetLevelCost();
    p.TargetItemNumber = target;
    p.LastTime = SecondsSinceDefault(DateTime::Now());
    p.Difficulty = GetDifficultyU(ltStartCount, activityId);
    // The timer leaves the group alone until SetActivated turns it on; forced updates do not wait
    // for that.
    p.IsActivated = false;
    p.BotModel = GetLuaBotModel(activityId);
    for (const auto& config : selected) {
        BotData bot;
        bot.BotUserId = config.BotUserId;
        group.Bots.push_back(bot);
    }
    std::vector<std::string> names = TileProvider::GetCmsNames();
    Model::Shuffle(names, Model::SharedRandom());
    // Comes before DressBots, which overwrites the name of each bot it finds a user for, so these
    // names remain for the others. With fewer names than bots, the last bots get none here.
    for (std::size_t i = 0; i < group.Bots.size() && i < names.size(); ++i) group.Bots[i].Name = names[i];
    DressBots(activityId, group.Bots);
    // Shuffling the indices gives each bot a different location from 0 to n-1. If slots becomes 2,
    // 0, 1, then bot 2 gets location 0, bot 0 gets 1 and bot 1 gets 2.
    std::vector<std::size_t> slots(group.Bots.size());
    for (std::size_t i = 0; i < slots.size(); ++i) slots[i] = i;
    Model::Shuffle(slots, Model::SharedRandom());
    for (std::size_t i = 0; i < slots.size(); ++i)
        group.Bots[slots[i]].Location = static_cast<std::int32_t>(i);
    // Read just before the write, so the other activities' groups go back as they stand now.
    BotGroups groups = LoadGroups();
    groups[activityId] = std::move(group);
    WriteGroups(std::move(groups));
}

// Returns copies. A group that is not stored is built from the input remembered for the activity;
// without such input, or if building fails, the list is empty.
std::vector<BotData> BotDataLogic::GetBots(std::int32_t activityId) {
    BotGroups groups = LoadGroups();
    if (auto it = groups.find(activityId); it != groups.end()) return it->second.Bots;
    auto request = _botInputDic.find(activityId);
    if (request == _botInputDic.end()) return {};
    const BotInputData input = request->second;
    CreateBots(input.activityId, input.ltStartCount, input.targetItemNumber, input.botInterface);
    groups = LoadGroups();
    if (auto it = groups.find(activityId); it != groups.end()) return it->second.Bots;
    return {};
}

void BotDataLogic::ClearBots(std::int32_t activityId) {
    BotGroups groups = LoadGroups();
    if (groups.empty()) return;
    groups.erase(activityId);
    // In place: nothing is told.
    ZurBotInterface::App::Instance().Data()->RawData().SetValue(
        {ZurBotInterface::Gen::ZurBotInterfaceData::BotGroupsKey},
        Logic::Object::Make<BotGroups>(std::move(groups)), nullptr);
    if (_botInterfaces.empty()) return;
    _botInterfaces.erase(activityId);
    // With the input gone, a later GetBots returns an empty list instead of building the group
    // again.
    _botInputDic.erase(activityId);
}

// Does nothing for an activity without a group. The map is written in place as in ClearBots, so
// observers are not told of the switch.
void BotDataLogic::SetActivated(std::int32_t activityId, bool isActivated) {
    BotGroups groups = LoadGroups();
    auto it = groups.find(activityId);
    if (it == groups.end()) return;
    it->second.Parameter.IsActivated = isActivated;
    ZurBotInterface::App::Instance().Data()->RawData().SetValue(
        {ZurBotInterface::Gen::ZurBotInterfaceData::BotGroupsKey},
        Logic::Object::Make<BotGroups>(std::move(groups)), nullptr);
}

// Groups whose activity has no registered interface are passed over and stay as stored.
void BotDataLogic::UpdateBots(bool isForce, const DateTime& dt) {
    if (_botInterfaces.empty()) return;
    BotGroups groups = LoadGroups();
    if (groups.empty()) return;
    bool changed = false;
    for (auto& [id, group] : groups) {
        auto it = _botInterfaces.find(id);
        if (it == _botInterfaces.end() || !it->second) continue;
        // The updates change the group in place, so the comparison below needs the state from
        // before.
        const BotGroup before = group;
        if (ActivityCore::PVP::PvpStrategyHelper::IsNewStrategyOpen(group.Parameter.BotModel))
            UpdateLuaBots(group, *it->second, isForce, dt);
        else
            UpdateClientBots(group, *it->second, isForce, dt);
        // A later LastTime alone counts as a change, so a pass in which no score moved is still
        // written.
        changed = changed || !SameBots(before, group);
    }
    if (changed) WriteGroups(std::move(groups));
}

// Advances the group in place by the built-in model; writing it back is left to UpdateBots.
bool BotDataLogic::UpdateClientBots(BotGroup& group, IBotInterface& botInterface, bool isForce,
                                    const DateTime& dt) {
    const auto configs = BotConfigs();
    if (configs.empty()) return false;
    auto& p = group.Parameter;
    const DateTime end = botInterface.GetLoopEndTime();
    // Scores stop at the loop's end. Once an update has reached it, d stays 0 and a positive
    // interval keeps the timer from updating again.
    const DateTime t = dt > end ? end : dt;
    const double s = SecondsSinceDefault(t);
    const double d = s - p.LastTime;
    const double i = p.TimeInterval;
    if (!isForce && !(p.IsActivated && d >= i)) return false;
    p.LastTime = s;
    const std::int32_t userCost = TileProvider::GetLevelCost() - p.ActivityStartCost;
    const float userScore = static_cast<float>(botInterface.GetUserItemNumber());
    // One read of the tuning for the whole group.
    const auto tuning = Model::DynamicParam::Of(TileProvider::GetDynamicParam(p.ActivityId));
    // Both are cut to whole seconds and kept from going negative. With d at 12.7 and an interval
    // of 5, time is 12, giving two steps of 5 and a rest of 2.
    const auto time = static_cast<std::int64_t>(std::trunc(std::max(d, 0.0)));
    const auto interval = static_cast<std::int64_t>(std::trunc(std::max(i, 0.0)));
    for (auto& bot : group.Bots) {
        auto config = configs.find(bot.BotUserId);
        if (config == configs.end()) continue;
        bot.LastItemNumber = bot.ItemNumber;
        float score = bot.ItemNumber;
        // A bot with a failure condition falls back to 0 when it gets that close to the target,
        // and does not advance in this pass. With target 100 and condition 5, a score of 96 is
        // reset while 94 moves on.
        if (bot.FailureCondition != 0 &&
            static_cast<float>(p.TargetItemNumber) - score <= bot.FailureCondition) {
            score = 0;
        } else {
            const Model::BotScoreModel model(
                {config->second.TargetCost, config->second.NormalV, config->second.QuickV,
                 config->second.VerySlowV, config->second.SlowV},
                p.Difficulty, tuning);
            const bool reached = model.UserReachedTarget(userCost);
            // An interval of 0 must not be divided by; the whole time is then taken as one rest.
            const std::int64_t steps = interval > 0 ? time / interval : 0;
            // The lead is judged again before each step. The score is compared with its fraction,
            // so 10.4 is ahead of a user at 10.
            for (std::int64_t k = 0; k < steps; ++k)
                score = model.Advance(score, static_cast<double>(interval), score > userScore, reached);
            const std::int64_t rest = interval > 0 ? time % interval : time;
            if (rest >= 1)
                score = model.Advance(score, static_cast<double>(rest), score > userScore, reached);
        }
        bot.ItemNumber = score;
        // Reaching the target exactly is not enough: with 100, a score of 100.5 sends the act and
        // 100 does not. It goes out before UpdateBots writes the groups, so it carries its own
        // copy of the bot with the new score.
        if (p.TargetItemNumber != 0 && score > static_cast<float>(p.TargetItemNumber)) {
            if (auto* bus = Zur::IZurActService::GetInstance())
                bus->Act(Zur::ZurActBotFinishRace{Logic::Object::Make<BotData>(bot)});
        }
    }
    return true;
}

// Sends the group's state to the external strategy. It changes no score itself; the strategy's
// scores arrive through OnBotSet.
bool BotDataLogic::UpdateLuaBots(BotGroup& group, IBotInterface& botInterface, bool isForce,
                                 const DateTime& dt) {
    auto& p = group.Parameter;
    Zur::IZurActService* bus = Zur::IZurActService::GetInstance();
    if (!bus) {
        // No strategy can answer: the built-in model moves the group on its own interval.
        if (!_loggedNoActBus) {
            _loggedNoActBus = true;
            Basic::Log::LogManager::LogFatal(
                "bot strategy " + p.BotModel + " has no act bus; the built-in model moves the bots",
                std::exception_ptr(), "Activity", "P2");
        }
        return UpdateClientBots(group, botInterface, isForce, dt);
    }
    const double s = SecondsSinceDefault(dt);
    if (!isForce && !(p.IsActivated && s - p.LastTime >= kLuaUpdateSeconds)) return false;
    // Turned back into a date before LastTime is overwritten, because the strategy is told when
    // the scores it receives were last computed. The group has one time, so all its bots report
    // the same one.
    const DateTime previous = DefaultDate().Add(
        DateTime::Duration(static_cast<std::int64_t>(p.LastTime * DateTime::TicksPerSecond)));
    p.LastTime = s;
    Zur::ZurActActivityBotUpdated act;
    act.activityName = p.ActivityName;
    act.activityId = p.ActivityId;
    act.startTime = Model::UnixSeconds(botInterface.GetLoopStartTime());
    act.endTime = Model::UnixSeconds(botInterface.GetLoopEndTime());
    act.userCupNumber = botInterface.GetUserItemNumber();
    act.userCupNumberMax = p.TargetItemNumber;
    act.userCost = TileProvider::GetLevelCost() - p.ActivityStartCost;
    for (const auto& bot : group.Bots)
        act.botInfos.push_back(Logic::Object::Make<Model::BotLuaInput>(
            Model::BotLuaInput{bot.BotUserId, bot.ItemNumber, Model::UnixSeconds(previous)}));
    act.currTime = Model::UnixSeconds(DateTime::Now());
    act.isForce = isForce;
    act.needStop = botInterface.NeedStop();
    RuvelCoroutine::WaitBlockForSeconds(bus->WaitForAct(std::move(act)), kLuaWaitSeconds, nullptr);
    return true;
}

// Called when the bot set changes. The activity id is read from the same data, so it must already
// be there when that change is told. Without an id, a set or a stored group nothing is written.
void BotDataLogic::OnBotSet(const RuvelData::DataContextPtr&, RuvelData::IDataObserver&,
                            const RuvelData::KeyPath&) {
    if (!_botUpdateData) return;
    const auto id = _botUpdateData->Get({BotUpdate::ZurActivityBotUpdateInterfaceData::ActivityIdKey});
    const auto* activityId = id.As<std::int32_t>();
    if (!activityId) return;
    const auto set = _botUpdateData->Get({BotUpdate::ZurActivityBotUpdateInterfaceData::BotSetKey});
    const auto* botSet = set.As<BotUpdate::BotSet>();
    BotGroups groups = LoadGroups();
    auto it = groups.find(*activityId);
    if (it == groups.end() || !botSet) return;
    // The timer's next interval counts from the answer, not from the request.
    it->second.Parameter.LastTime = SecondsSinceDefault(DateTime::Now());
    // Bots the set does not name keep their score.
    for (auto& bot : it->second.Bots)
        if (auto entry = botSet->find(bot.BotUserId); entry != botSet->end())
            bot.ItemNumber = entry->second.CupNumber;
    WriteGroups(std::move(groups));
}

}  // namespace ZurActivityBot
